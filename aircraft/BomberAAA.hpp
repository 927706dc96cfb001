#pragma once
// The guns and missile launcher of "Bombdrop": the next aimed touch fires the chosen gun or, while a
// missile kind is armed, launches a missile.
// Declared with only the switches the weapons bay sets; aiming, firing and the launch itself come
// with the guns' own work.
#include "platform/core/component.hpp"

class BomberAAA : public pf::Component {
public:
    bool AirStrike = false;      // the next aimed touch launches a missile instead of firing a gun
    bool Guidedmissile = false;  // ... and that missile is the player-guided one
};
