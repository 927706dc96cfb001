/*
 * Moves and spins the crash model by a little more each physics step, from random spin values
 * drawn in on_start.
 */
#include "aircraft/CrashControl.hpp"

#include "platform/core/game.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/fields/fields.hpp"

void CrashControl::describe(pf::TypeBuilder<CrashControl>& t) {
    t.field("mySpeed", pf::field(&CrashControl::mySpeed));
}

void CrashControl::on_start() {
    V3 = {0.0f, random().range(-0.05f, 0.05f), 0.0f};
    Ran1 = random().range(-0.015f, 0.015f);
}

void CrashControl::on_physics_step() {
    const float dt = static_cast<float>(time().delta);
    object().translate(pf::Vec3(0.0f, -mySpeed * dt, 0.0f), pf::Space::Self);
    mySpeed += kSpeedGain;
    // While braking, a step nets 0.014 - 1.614 = -1.6, so 8.0 becomes 6.4, then 4.8. Below 0 just
    // the gain acts.
    if (SlowDown && mySpeed >= 0.0f) mySpeed -= kBrake;
    // Leaves before the spin code, so the last angular velocity set is not changed here.
    if (SlowDown) return;
    V3.x += Ran1 / 21.0f;
    V3.y += Ran1 / 19.0f;
    V3.z += -Ran1 / 32.0f;
    if (auto* body = object().get_component<pf::RigidBody>()) body->set_angular_velocity(V3);
    else missing("rigid body on the crash model");
}
