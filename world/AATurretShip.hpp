#pragma once
// A ship's gun mount: while the bomber (a collider tagged "Player") is inside its trigger volume, the
// mount turns towards it each step, by step time × turnspeed of the way.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"
#include "world/PanTilt.hpp"

class AATurretShip : public pf::Component {
public:
    float turnspeed = 2.0f;
    pf::Handle<pf::Object> myTarget;
    world::PanTilt mount;  // basepan, basetilt, aimpan, aimtilt

    static void describe(pf::TypeBuilder<AATurretShip>& t);
    void on_physics_step() override;
    void on_trigger_enter(pf::Collider& other) override;
    void on_trigger_exit(pf::Collider& other) override;
};
