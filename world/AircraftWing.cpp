/*
 * Reacts to what the wing touches. A tree is felled and the wing stays as it is; ground contact
 * turns the wing into a loose falling body, and a routine started there later stops it for good.
 * Other tags are ignored.
 */
#include "world/AircraftWing.hpp"

#include "contract/SceneContract.hpp"
#include "destruction/PartOps.hpp"
#include "destruction/TreeExplodeControl.hpp"
#include "platform/fields/fields.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace {
constexpr pf::Vec3 kGroundPush{0.0f, 0.0f, 13.0f};  // a wing that comes off on its own slides on
constexpr double kFreezeDelay = 3.0;
}  // namespace

void AircraftWing::describe(pf::TypeBuilder<AircraftWing>& t) {
    t.field("MainAircraft", pf::field(&AircraftWing::MainAircraft))
        .field("WingSmoke", pf::field(&AircraftWing::WingSmoke))
        .field("physicMaterial", pf::field(&AircraftWing::physicMaterial));
}

void AircraftWing::on_create() { destruction::hide(WingSmoke); }

void AircraftWing::on_trigger_enter(pf::Collider& other) {
    pf::Object& o = other.object();
    if (o.compare_tag(tag::Tree)) {
        if (auto* tree = o.get_component<TreeExplodeControl>()) tree->DestroyTreePlane();
        return;
    }
    if (!o.compare_tag(tag::Ground)) return;
    pf::Object& self = object();
    // Detached before it falls, so that the aircraft's further movement no longer carries the wing
    // along.
    self.detach();
    pf::RigidBody* body = destruction::fall(&self);
    if (auto* c = self.get_component<pf::Collider>()) c->set_material(physicMaterial);
    self.set_tag(tag::CAR);
    destruction::show(WingSmoke);
    start_routine(FreezInPlace());
    // The push is a fixed vector, not turned by the wing's rotation.
    if (body && !ImpactAlready) body->set_velocity(kGroundPush);
}

pf::Routine AircraftWing::FreezInPlace() {
    co_await pf::wait(kFreezeDelay);
    pf::Object& self = object();
    if (auto* mesh = self.get_component<pf::MeshCollider>()) mesh->set_enabled(false);
    if (auto* box = self.get_component<pf::BoxCollider>()) box->set_enabled(false);
    if (auto* body = self.get_component<pf::RigidBody>()) {
        // With its colliders off, a body still under gravity would sink through the ground, so it
        // is made kinematic as well.
        body->set_kinematic(true);
        body->set_use_gravity(false);
    }
}
