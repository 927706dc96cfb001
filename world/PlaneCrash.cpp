/*
 * Times a crashed piece until it drops through whatever it lies on, and blows it up when its
 * trigger meets the ground. The sinking_ flag lets the timed stage run once, although timeLeft
 * keeps counting down afterwards.
 */
#include "world/PlaneCrash.hpp"

#include "contract/SceneContract.hpp"
#include "contract/SpawnTemplate.hpp"
#include "platform/core/game.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider.hpp"

void PlaneCrash::describe(pf::TypeBuilder<PlaneCrash>& t) {
    t.field("Explosion2", pf::field(&PlaneCrash::Explosion2))
        .field("Explosion22", pf::field(&PlaneCrash::Explosion22))
        .field("timeLeft", pf::field(&PlaneCrash::timeLeft))
        .field("destroyTime", pf::field(&PlaneCrash::destroyTime));
}

void PlaneCrash::on_frame() {
    timeLeft -= float(time().delta);
    if (timeLeft >= 0.0f || sinking_) return;
    sinking_ = true;
    // As a trigger the collider no longer holds the piece up, so it sinks during the destroyTime
    // seconds before removal.
    if (auto* c = object().get_component<pf::Collider>()) c->set_trigger(true);
    game().destroy(&object(), destroyTime);
}

void PlaneCrash::on_trigger_enter(pf::Collider& other) {
    if (!other.object().compare_tag(tag::Ground)) return;
    pf::Object& self = object();
    contract::spawn_template(game(), Explosion2, self.position(), self.rotation());
    contract::spawn_template(game(), Explosion22, self.position(), self.rotation());
    self.set_active(false);
}
