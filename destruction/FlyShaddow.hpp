#pragma once
// The shadow under a person, a boat or a flying thing, kept on the surface below it.
// Declared only: people switch it on and off and detach it at death (they find it by name), a sinking
// boat and a frozen vehicle switch it off; keeping it on the surface comes with the component's own
// work.
#include "platform/core/component.hpp"

class FlyShaddow : public pf::Component {};
