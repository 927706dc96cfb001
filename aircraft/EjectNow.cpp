/*
 * Creates the ejection object at this object's position and gives its rigid body a velocity,
 * reporting a missing template or body.
 */
#include "aircraft/EjectNow.hpp"

#include "platform/core/game.hpp"
#include "platform/physics/rigidbody.hpp"

void EjectNow::describe(pf::TypeBuilder<EjectNow>& t) {
    t.field("PlayerEject", pf::field(&EjectNow::PlayerEject));
    t.method("EjectNowQuick", &EjectNow::EjectNowQuick);
}

void EjectNow::EjectNowQuick() {
    // The turn is a fixed rotation that takes nothing from this object's own, while the throw
    // below follows its forward axis.
    pf::Object* seat = PlayerEject.instantiate(game(), object().position(), pf::quat_from_euler({kTurnX, 0.0f, 0.0f}));
    if (!seat) {
        missing("ejection template (PlayerEject)");
        return;
    }
    if (auto* body = seat->get_component<pf::RigidBody>()) body->set_velocity(object().forward() * kThrowSpeed);
    else missing("rigid body on the ejection object");
}
