/*
 * Fires pooled rounds straight ahead from a frame timer for as long as a tagged object is held in
 * mytargetscud. The trigger callbacks set and clear that link, and on_frame only asks whether it
 * is there, never where it is. on_start reserves pool room at the same rate at which on_frame
 * shoots.
 */
#include "world/TurretfireAAAShip.hpp"

#include "contract/RoundPool.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/DestroyObjectTimer.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

void TurretfireAAAShip::describe(pf::TypeBuilder<TurretfireAAAShip>& t) {
    t.hears_triggers_of(tag::Scud);  // its range listens for the bomber's holder alone
    t.field("projectile", pf::field(&TurretfireAAAShip::projectile))
        .field("projectileSpeed", pf::field(&TurretfireAAAShip::projectileSpeed))
        .field("coolDown", pf::field(&TurretfireAAAShip::coolDown))
        .field("EmptyShellsON", pf::field(&TurretfireAAAShip::EmptyShellsON))
        .field("EmptyShells", pf::field(&TurretfireAAAShip::EmptyShells))
        .field("EmptyShellspawn", pf::field(&TurretfireAAAShip::EmptyShellspawn));
}

void TurretfireAAAShip::on_start() {
    auto& pool = game().system<RoundPool>();
    // The timer has to pass coolDown, not just reach it, so the real interval is a whole number of
    // fixed steps.
    const double interval = RoundPool::steps_past(0.0f, coolDown) * pf::Time::kFixedStep;
    DestroyObjectTimer::warm_for_rate(pool, projectile, interval);
    // One shell goes with each round, hence the same interval.
    if (EmptyShellsON) DestroyObjectTimer::warm_for_rate(pool, EmptyShells, interval);
}

void TurretfireAAAShip::on_frame() {
    // Counts without a target too, so a gun that has waited out its coolDown fires in the first
    // frame with one.
    timer += float(time().delta);
    if (!mytargetscud || timer <= coolDown) return;
    pf::log_info("FIRE");
    auto& pool = game().system<RoundPool>();
    const pf::Object& gun = object();
    if (pf::Object* round = pool.spawn(projectile, gun.position(), gun.rotation()))
        if (auto* body = round->get_component<pf::RigidBody>()) body->set_velocity(gun.forward() * projectileSpeed);
    // Reset before the shell is handled and even when the pool gave no round, so neither changes
    // the rate of fire.
    timer = 0.0f;
    if (!EmptyShellsON) return;
    const pf::Object* spawn = EmptyShellspawn.get();
    if (!spawn) return;
    // With the default speed of 60 the shell leaves at 60 / 30 = 2.
    if (pf::Object* shell = pool.spawn(EmptyShells, spawn->position(), spawn->rotation()))
        if (auto* body = shell->get_component<pf::RigidBody>())
            body->set_velocity(spawn->forward() * (projectileSpeed / kShellSpeedDivisor));
}

void TurretfireAAAShip::on_trigger_stay(pf::Collider& other) {
    if (other.object().compare_tag(tag::Scud)) mytargetscud = &other.object();
}

void TurretfireAAAShip::on_trigger_exit(pf::Collider& other) {
    // Only the held object's exit counts; another tagged object leaving changes nothing.
    if (mytargetscud && &other.object() == mytargetscud.get()) mytargetscud.reset();
}
