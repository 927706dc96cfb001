/*
 * Kills an animal once: NatureDie attaches the effect, starts the animation, hands the body to
 * physics and schedules DIEnow, which deactivates the object instead of destroying it. Once is the
 * gate, so a second hit returns false and restarts nothing.
 */
#include "world/FlamingoDie.hpp"

#include "contract/SceneContract.hpp"
#include "contract/SpawnTemplate.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/game.hpp"
#include "platform/fields/fields.hpp"
#include "platform/physics/rigidbody.hpp"
#include "world/NamedComponents.hpp"

void FlamingoDie::describe(pf::TypeBuilder<FlamingoDie>& t) {
    t.method("DIEnow", &FlamingoDie::DIEnow);
}

void FlamingoDie::on_start() { Anim = object().get_component<pf::Animator>(); }

bool FlamingoDie::NatureDie() {
    if (!Once) return stages.note(false, "NatureDie");
    pf::Object& self = object();
    // Parented below, so the effect follows the falling body and vanishes with it in DIEnow.
    if (pf::Object* eaten = contract::spawn_template(game(), res::EATEN, self.position(), self.rotation()))
        eaten->set_parent(&self, true);
    pf::Animator* anim = Anim.get();
    // Anim is set in on_start, so a kill that comes earlier looks the animator up here.
    if (!anim) anim = self.get_component<pf::Animator>();
    if (anim) anim->set_bool("FlamingoDie", true);
    if (auto* body = self.get_component<pf::RigidBody>()) {
        body->set_kinematic(false);
        body->set_use_gravity(true);
    }
    // The tumble belongs to the blast effects; an animal without one only falls.
    if (pf::Component* spin = world::named_component(self, "BlastRotation")) {
        spin->set_enabled(true);
        spin->call_method("BlastBird");
    }
    invoke(&FlamingoDie::DIEnow, 6.0);
    Once = false;
    return stages.note(true, "NatureDie");
}

void FlamingoDie::DIEnow() { object().set_active(false); }
