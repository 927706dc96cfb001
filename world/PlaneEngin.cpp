/*
 * Lights, dims and breaks off an aircraft engine. The crash code calls CatchFireSmoke when the
 * aircraft starts to go down and StopFireSmoke when its parts come free, while trigger contacts
 * can detach the engine on their own. OnceOff limits the gun-round break-off to one time; the
 * ground branch does not test it.
 */
#include "world/PlaneEngin.hpp"

#include "contract/SceneContract.hpp"
#include "destruction/PartOps.hpp"
#include "destruction/RoundTags.hpp"
#include "platform/fields/fields.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/light.hpp"

namespace {

// The burning-out look: emission rates, then 0.2 s later bigger, longer-lived, rising puffs.
constexpr float kSmokeRate = 10.0f, kFireRate = 4.0f;
constexpr double kPuffDelay = 0.2;
// A negative gravity modifier makes the puffs drift upwards.
constexpr float kSmokeSize = 7.0f, kSmokeLifeLo = 8.0f, kSmokeLifeHi = 15.0f, kSmokeGravity = -0.06f;
constexpr float kFireSize = 3.0f, kFireLifeLo = 1.0f, kFireLifeHi = 2.0f, kFireGravity = -0.15f;
constexpr float kFlareDimmed = 0.01f;
constexpr pf::Vec3 kBreakOffVelocity{0.0f, 0.0f, 11.0f};

// Gives null for an empty handle as well as for an object without a particle system, so the
// callers need a single test and an engine may lack either effect.
pf::ParticleSystem* particles(const pf::Handle<pf::Object>& o) {
    pf::Object* p = o.get();
    return p ? p->get_component<pf::ParticleSystem>() : nullptr;
}

}  // namespace

void PlaneEngin::describe(pf::TypeBuilder<PlaneEngin>& t) {
    t.method("CatchFireSmoke", &PlaneEngin::CatchFireSmoke)
        .method("StopFireSmoke", &PlaneEngin::StopFireSmoke)
        .method("StartSmoke", &PlaneEngin::StartSmoke)
        .method("StopSmoke", &PlaneEngin::StopSmoke);
    t.field("Smoke", pf::field(&PlaneEngin::Smoke))
        .field("Fire", pf::field(&PlaneEngin::Fire))
        .field("CancleV", pf::field(&PlaneEngin::CancleV));
}

void PlaneEngin::on_start() {
    OnceOff = true;
    destruction::hide(Smoke);
    destruction::hide(Fire);
}

void PlaneEngin::CatchFireSmoke() {
    destruction::show(Smoke);
    destruction::show(Fire);
}

void PlaneEngin::StopFireSmoke() {
    // The flare sits on the Fire object and is optional; it is dimmed at once, while the larger
    // puffs wait for the routine.
    if (pf::Object* f = Fire.get())
        if (auto* flare = f->get_component<pf::LensFlare>()) flare->brightness = kFlareDimmed;
    if (auto* s = particles(Smoke)) s->emission_rate = kSmokeRate;
    if (auto* f = particles(Fire)) f->emission_rate = kFireRate;
    start_routine(FireSmokePuff());
}

pf::Routine PlaneEngin::FireSmokePuff() {
    // The effects are looked up again after the wait, because either object may have gone in the
    // meantime.
    co_await pf::wait(kPuffDelay);
    if (auto* s = particles(Smoke)) {
        s->start_size = kSmokeSize;
        s->start_lifetime = pf::MinMax(kSmokeLifeLo, kSmokeLifeHi);
        s->gravity_modifier = kSmokeGravity;
    }
    if (auto* f = particles(Fire)) {
        f->start_size = kFireSize;
        f->start_lifetime = pf::MinMax(kFireLifeLo, kFireLifeHi);
        f->gravity_modifier = kFireGravity;
    }
}

void PlaneEngin::StartSmoke() {
    destruction::show(Smoke);
    if (auto* s = particles(Smoke)) s->play();
}

void PlaneEngin::StopSmoke() {
    // Cuts only the emission and leaves the object shown, unlike hiding it.
    if (auto* s = particles(Smoke)) s->emission_rate = 0.0f;
}

void PlaneEngin::on_trigger_enter(pf::Collider& other) {
    pf::Object& self = object();
    if (other.object().compare_tag(tag::Ground)) {
        self.detach();
        // A solid capsule lets the engine come to rest on the ground instead of passing through
        // it.
        if (auto* capsule = self.get_component<pf::CapsuleCollider>()) capsule->set_trigger(false);
        destruction::fall(&self);
    }
    if (OnceOff && destruction::is_gun_round(other)) {
        self.detach();
        // Cleared on the first round, so later hits neither push the engine again nor relight it.
        OnceOff = false;
        if (auto* capsule = self.get_component<pf::CapsuleCollider>()) {
            capsule->set_trigger(false);
            capsule->set_material(res::PhysicMaterials_Crash);
        }
        if (auto* box = self.get_component<pf::BoxCollider>()) {
            box->set_trigger(false);
            box->set_material(res::PhysicMaterials_Crash);
        }
        // The push needs the body that fall() returns; without one, or with CancleV set, the
        // engine drops with no added velocity but still burns.
        if (pf::RigidBody* body = destruction::fall(&self); body && !CancleV) body->set_velocity(kBreakOffVelocity);
        CatchFireSmoke();
    }
}
