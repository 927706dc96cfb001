#pragma once
// A falling piece of an aircraft: after `timeLeft` it stops colliding (its collider a trigger) and is
// removed `destroyTime` later; on the ground it explodes and is deactivated.
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class PlaneCrash : public pf::Component {
public:
    pf::TemplateRef Explosion2, Explosion22;  // created where it meets the ground
    float timeLeft = 5.0f;                    // seconds until it sinks through what it lies on
    float destroyTime = 0.0f;                 // seconds from then until it is removed

    void on_frame() override;
    void on_trigger_enter(pf::Collider& other) override;

    static void describe(pf::TypeBuilder<PlaneCrash>& t);

private:
    bool sinking_ = false;
};
