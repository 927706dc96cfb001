#pragma once
// On a body part of a person: when the person died high up, the part leaves a blood splat where it first
// lands on the ground (small from 4 to 7 units up, big above). Disabled until the death's height check
// arms it.
#include "platform/core/component.hpp"

class HightHit : public pf::Component {
public:
    bool Detect = false;  // armed
    bool BPS = false;     // small splat ("BloodSplatHTS")
    bool BPB = false;     // big splat ("BloodSplatHTB")

    // Arms the part for the height it is at now; lower than 4 leaves it off.
    void arm_for_height();

    void on_collision_enter(const pf::Collision& c) override;
    void on_trigger_enter(pf::Collider& other) override;

private:
    void landed(const pf::Object& other);
};
