#pragma once
// An object that explodes once, 20 s of game time after its first frame, and then deactivates.
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class TimerExplode : public pf::Component {
public:
    pf::TemplateRef Explosion;  // created at the object's position and rotation
    float Timer = 0.0f;         // seconds left; set to 20 before the first frame
    bool OnceOff = false;       // not yet exploded

    static void describe(pf::TypeBuilder<TimerExplode>& t);
    void on_start() override;
    void on_frame() override;
};
