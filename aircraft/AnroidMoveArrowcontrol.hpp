#pragma once
// The bomber's flight controller on "BOMBERPLANE".
// Declared with only what the sweep and the largest nuke's ending use (both stop the bomber) and the
// guns (they hold fire while a steering zone is touched); flight, steering, borders, boost and pause
// come with the component's own work.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"

namespace pf {
class RigidBody;
}  // namespace pf

class AnroidMoveArrowcontrol : public pf::Component {
public:
    float speed = 0.0f;            // common factor of every force the controller applies; 0 stops the bomber
    pf::Handle<pf::RigidBody> RD;  // own rigid body
    bool HaltFire = false;         // a steering zone is being touched: the guns hold fire
};
