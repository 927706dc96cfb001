#pragma once
// The shadow under a person or flying thing, kept on the ground below it.
// Declared only: people switch it on and off and detach it at death (they find it by name); keeping it
// on the ground comes with the component's own work.
#include "platform/core/component.hpp"

class FlyShaddow : public pf::Component {};
