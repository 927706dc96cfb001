/*
 * Breaks an aircraft part once, along one of two paths. Contacts wear Planehealth down until
 * break_by_collisions runs, while a nuclear damage trigger goes straight to break_by_nuke. Both
 * are gated by oneclone, which each path clears before it does anything else. Either way the part
 * asks for its own destruction and throws its pieces through throw_piece, with speeds along its
 * right axis.
 */
#include "world/DeleteObjectWhileMoving.hpp"

#include "contract/SceneContract.hpp"
#include "contract/SpawnTemplate.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"
#include "world/AircraftMotion.hpp"
#include "world/Planemove.hpp"

namespace {

// Creates the template and sets its body moving (a template without a body just stands there).
void throw_piece(pf::Game& g, const pf::TemplateRef& t, const pf::Vec3& at, const pf::Quat& rotation,
                 const pf::Vec3& velocity) {
    pf::Object* o = contract::spawn_template(g, t, at, rotation);
    // When no object comes back this piece is skipped and the caller carries on with the others.
    if (!o) return;
    if (auto* b = o->get_component<pf::RigidBody>()) b->set_velocity(velocity);
}

}  // namespace

void DeleteObjectWhileMoving::describe(pf::TypeBuilder<DeleteObjectWhileMoving>& t) {
    t.field("Planehealth", pf::field(&DeleteObjectWhileMoving::Planehealth))
        .field("Srapnal", pf::field(&DeleteObjectWhileMoving::Srapnal))
        .field("Srapnal2", pf::field(&DeleteObjectWhileMoving::Srapnal2))
        .field("Explode", pf::field(&DeleteObjectWhileMoving::Explode))
        .field("SrapnalSpeed", pf::field(&DeleteObjectWhileMoving::SrapnalSpeed))
        .field("humanSpeed", pf::field(&DeleteObjectWhileMoving::humanSpeed))
        .field("choppercrash", pf::field(&DeleteObjectWhileMoving::choppercrash));
}

void DeleteObjectWhileMoving::on_collision_enter(const pf::Collision& c) {
    if (c.other && c.other->object().compare_tag(tag::AAplane)) Planehealth -= 1.0f;
    // The test is below zero, not at zero: from the default 10, ten counted contacts leave 0, and
    // the eleventh gives -1 and breaks the part.
    if (Planehealth < 0.0f && oneclone) break_by_collisions();
}

void DeleteObjectWhileMoving::on_trigger_enter(pf::Collider& other) {
    if (other.object().compare_tag(tag::Nukedamage) && oneclone) break_by_nuke();
}

void DeleteObjectWhileMoving::break_by_collisions() {
    // Cleared first, so a further contact or trigger finds the part already broken and throws no
    // second set of pieces.
    oneclone = false;
    pf::Object& self = object();
    if (auto* c = self.get_component<pf::Collider>()) c->set_enabled(false);
    game().destroy(&self);
    const pf::Vec3 at = self.position(), right = self.right();
    throw_piece(game(), Srapnal, at, contract::kNoRotation, right * SrapnalSpeed);
    throw_piece(game(), Srapnal2, at, contract::kNoRotation, right * SrapnalSpeed);
    // The explosion piece rests, or flies on with the aircraft above (none above: it rests).
    pf::Vec3 velocity{0.0f};
    // Without choppercrash, or with no Planemove above, velocity stays zero. With a mySpeed of 20
    // the piece leaves at 20 along the right axis.
    if (choppercrash)
        if (const auto* plane = self.get_component_in_parent<Planemove>()) velocity = right * plane->mySpeed;
    if (const pf::TemplateRef* e = world_air::pick_of(random(), Explode))
        throw_piece(game(), *e, at, self.rotation(), velocity);
    pf::log_info("plane destroyed");
}

void DeleteObjectWhileMoving::break_by_nuke() {
    oneclone = false;
    pf::Object& self = object();
    game().destroy(&self);
    const pf::Vec3 at = self.position(), right = self.right();
    throw_piece(game(), Srapnal, at, self.rotation(), right * SrapnalSpeed);
    // A null pick leaves out the explosion piece only; the shrapnel is still thrown.
    if (const pf::TemplateRef* e = world_air::pick_of(random(), Explode))
        throw_piece(game(), *e, at, self.rotation(), right * humanSpeed);
    throw_piece(game(), Srapnal2, at, contract::kNoRotation, right * SrapnalSpeed);
    pf::log_info("plane destroyed");
}
