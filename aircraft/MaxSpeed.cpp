/*
 * Lets the speed exceed the cap between checks, then scales it back without changing direction.
 */
#include "aircraft/MaxSpeed.hpp"

#include "platform/core/game.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/fields/fields.hpp"

void MaxSpeed::describe(pf::TypeBuilder<MaxSpeed>& t) { t.field("maxSpeed", pf::field(&MaxSpeed::maxSpeed)); }

void MaxSpeed::on_create() { body_ = object().get_component<pf::RigidBody>(); }

void MaxSpeed::on_physics_step() {
    timer1 += time().delta;
    if (timer1 < kInterval) return;
    if (pf::RigidBody* rb = body_.get()) {
        const pf::Vec3 v = rb->velocity();
        const float s = pf::length(v);
        // With a cap of 20, (30, 0, 40) has length 50 and becomes (12, 0, 16).
        if (s > maxSpeed) rb->set_velocity(v * (maxSpeed / s));
    } else {
        missing("rigid body on \"" + object().name() + "\"");
    }
    timer1 = 0.0;
}
