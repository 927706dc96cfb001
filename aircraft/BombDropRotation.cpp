/*
 * Draws a random angular velocity at start and writes it to the rigid body on each physics step
 * until the delayed spin() call clears Spins.
 */
#include "aircraft/BombDropRotation.hpp"

#include "platform/core/game.hpp"
#include "platform/physics/rigidbody.hpp"

void BombDropRotation::describe(pf::TypeBuilder<BombDropRotation>& t) { t.method("spin", &BombDropRotation::spin); }

void BombDropRotation::on_start() {
    const float x = random().range(-0.3f, 1.0f);
    const float y = random().range(-0.3f, 1.0f);
    // An integer draw over [-1, 0): the upper bound is excluded, so the roll is always -1.
    const float z = static_cast<float>(random().range(-1, 0));
    V3 = {x, y, z};
    Spins = true;
    invoke(&BombDropRotation::spin, kSpinTime);
}

void BombDropRotation::on_physics_step() {
    if (!Spins) return;
    // Replaces whatever rotation the body had gained since the last step.
    if (auto* body = object().get_component<pf::RigidBody>()) body->set_angular_velocity(V3);
    else missing("rigid body on the bomb");
}

void BombDropRotation::spin() { Spins = false; }
