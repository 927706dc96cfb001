#pragma once
// A breakable part of an aircraft: enough collisions with "AAplane" pieces, or a nuclear damage
// volume, break it into shrapnel and an explosion piece thrown along its right axis.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class DeleteObjectWhileMoving : public pf::Component {
public:
    float Planehealth = 10.0f;     // collisions it takes; it breaks once below 0
    bool oneclone = true;          // not yet broken
    pf::TemplateRef Srapnal, Srapnal2;    // rigid-body shrapnel
    std::vector<pf::TemplateRef> Explode; // rigid-body explosion pieces, one drawn
    float SrapnalSpeed = 0.0f;     // shrapnel speed, units per second
    float humanSpeed = 0.0f;       // the explosion piece's speed at a nuclear break
    bool choppercrash = false;     // the explosion piece takes the speed of the aircraft above it

    void on_collision_enter(const pf::Collision& c) override;
    void on_trigger_enter(pf::Collider& other) override;

    static void describe(pf::TypeBuilder<DeleteObjectWhileMoving>& t);

private:
    void break_by_collisions();
    void break_by_nuke();
};
