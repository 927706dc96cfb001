/*
 * Runs one life of a reusable round: on_enable restores what the previous life changed and
 * schedules DisableObj, and a contact may end the life sooner. ONCE ties them together, since a
 * rolling round ignores further contacts, water included, until its timer runs out.
 */
#include "aircraft/BulletBounce.hpp"

#include "aircraft/AAfireControl.hpp"
#include "contract/RoundPool.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"

void BulletBounce::describe(pf::TypeBuilder<BulletBounce>& t) {
    t.field("DeleteTime", pf::field(&BulletBounce::DeleteTime));
    t.field("HitsWater", pf::field(&BulletBounce::HitsWater));
    t.method("DisableObj", &BulletBounce::DisableObj);
}

void BulletBounce::on_create() {
    // Read once at creation, before a roll can overwrite it with kRollingDrag.
    if (auto* body = object().get_component<pf::RigidBody>()) drag_ = body->drag();
}

void BulletBounce::on_enable() {
    // A new life: the template's drag, a live scanner, and the end of this life drawn anew.
    ONCE = true;
    if (auto* body = object().get_component<pf::RigidBody>()) {
        body->set_drag(drag_);
        body->set_angular_velocity(pf::Vec3(0.0f));
    }
    // A round that rolled had its scanner disabled; without this it would stay harmless in its
    // next life.
    if (auto* scanner = object().get_component_in_children<AAfireControl>(true)) {
        scanner->object().set_active(true);
        scanner->set_enabled(true);
    }
    // A contact can switch the round off with its timer still pending, and that old call would cut
    // the new life short.
    cancel_invoke(&BulletBounce::DisableObj);
    invoke(&BulletBounce::DisableObj, random().range(kShortestLife, DeleteTime));
}

void BulletBounce::DisableObj() { object().set_active(false); }

void BulletBounce::on_collision_enter(const pf::Collision& c) {
    if (!ONCE || !c.other) return;
    const pf::Object& other = c.other->object();
    if (other.compare_tag(tag::Ground)) {
        ONCE = false;
        if (random().range(1, kRollOneIn + 1) == 2) {
            // Rolls on, slowed, and hits nothing more.
            if (auto* body = object().get_component<pf::RigidBody>()) body->set_drag(kRollingDrag);
            if (auto* scanner = object().get_component_in_children<AAfireControl>(true)) scanner->set_enabled(false);
        } else {
            object().set_active(false);
        }
    } else if (other.compare_tag(tag::WaterRiver)) {
        // With nothing picked there is no splash, but the round still goes off.
        if (const pf::TemplateRef* t = random().pick(HitsWater))
            game().system<RoundPool>().spawn(*t, object().position(), pf::kIdentity);
        object().set_active(false);
    }
}
