#pragma once
// A vehicle windscreen. Blasts only test for its presence before throwing glass; declared here with
// nothing else, its own behaviour comes with the component's own work.
#include "platform/core/component.hpp"

class WindscreenControl : public pf::Component {};
