#pragma once
// The self-propelled weapons: the air-strike missile, the player-guided missile and the drone, each a
// template carrying this component with its kind flag set.
// Declared with only the kind flags that the weapon templates set and the target the guns' launch
// hands over; flight, steering, views and payloads come with the component's own work.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

class GuidedMissileControl : public pf::Component {
public:
    bool NormalMissile = false;
    bool GuidedMissile = false;
    bool UserGuided = false;
    bool Drone = false;
    pf::Vec3 myTarget{0.0f};  // the touched point the missile flies at
};
