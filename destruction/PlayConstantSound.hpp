#pragma once
// A looping sound that an object keeps playing (the bomber's engine drone on "Bombdrop").
// Declared with nothing but its type, which the largest nuclear weapon's ending finds to disable it;
// its sound comes with the component's own work.
#include "platform/core/component.hpp"

class PlayConstantSound : public pf::Component {};
