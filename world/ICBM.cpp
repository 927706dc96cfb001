/*
 * Flies a launched rocket in physics steps and blows it up once. on_create looks up the target;
 * each step gains speed, moves, checks the range and then turns. Both the range and a contact lead
 * to Explode, whose onoff gate lets the first one through.
 */
#include "world/ICBM.hpp"

#include "contract/SceneContract.hpp"
#include "contract/SpawnTemplate.hpp"
#include "platform/core/game.hpp"
#include "platform/core/math.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"

void ICBM::describe(pf::TypeBuilder<ICBM>& t) {
    t.method("Detachparticals", &ICBM::Detachparticals).method("RemoveRocket", &ICBM::RemoveRocket);
    t.field("explosion", pf::field(&ICBM::explosion))
        .field("myRange", pf::field(&ICBM::myRange))
        .field("mySpeed", pf::field(&ICBM::mySpeed))
        .field("myTurnSpeed", pf::field(&ICBM::myTurnSpeed));
}

void ICBM::on_create() { myTarget = find(obj::BomBerHolder); }

void ICBM::on_physics_step() {
    // From 0 the speed passes 25 after about 250 steps, by which time myTurnSpeed has grown by
    // about 0.5; then both stay fixed.
    if (mySpeed <= kTopSpeed) {
        mySpeed += kSpeedGain;
        myTurnSpeed += kTurnGain;
    }
    const float dt = float(time().delta);
    pf::Object& self = object();
    const float step = dt * mySpeed;
    self.translate(pf::kForward * step);
    myDist += step;
    if (myDist >= myRange && onoff) Explode();
    if (const pf::Object* target = myTarget.get()) {
        const pf::Vec3 to = target->position() - self.position();
        // At zero distance there is no direction to look along, so the facing is kept.
        if (pf::dot(to, to) > 0.0f)
            self.set_rotation(pf::nlerp(self.rotation(), pf::look_rotation(to), dt * myTurnSpeed));
    }
}

void ICBM::on_collision_enter(const pf::Collision& c) {
    if (onoff && c.other && c.other->object().compare_tag(tag::Scud)) Explode();
}

void ICBM::Explode() {
    if (!onoff) return;
    onoff = false;
    if (auto* box = object().get_component<pf::BoxCollider>()) box->set_enabled(false);  // as AirStrike
    contract::spawn_template(game(), explosion, object().position());
    // The rocket flies on during this 0.1 s; onoff keeps the range test from exploding it again.
    invoke(&ICBM::RemoveRocket, kRemoveDelay);
}

void ICBM::RemoveRocket() { game().destroy(&object()); }
