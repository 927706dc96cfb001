#pragma once
// An object that explodes once, 20 s of game time after its first frame, and then deactivates.
#include <string>

#include "platform/core/component.hpp"

class TimerExplode : public pf::Component {
public:
    std::string Explosion;  // template created at the object's position and rotation
    float Timer = 0.0f;     // seconds left; set to 20 before the first frame
    bool OnceOff = false;   // not yet exploded

    void on_start() override;
    void on_frame() override;
};
