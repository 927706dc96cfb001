/*
 * Keeps one target, set and cleared by trigger contacts, and turns and fires at it from on_frame.
 * Fire sets the time of the next shot and hands the target on to the rocket it spawns.
 */
#include "world/SamTurret.hpp"

#include "contract/SceneContract.hpp"
#include "contract/SpawnTemplate.hpp"
#include "platform/core/game.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider.hpp"
#include "world/SAMrocket.hpp"

void SamTurret::describe(pf::TypeBuilder<SamTurret>& t) {
    t.hears_triggers_of(tag::Scud);  // its range listens for the bomber's holder alone
    t.method("Fire", &SamTurret::Fire);
    t.field("myProjectile", pf::field(&SamTurret::myProjectile))
        .field("reloadtime", pf::field(&SamTurret::reloadtime))
        .field("turnspeed", pf::field(&SamTurret::turnspeed))
        .field("muzzlePositions", pf::field(&SamTurret::muzzlePositions));
    world::describe_mount(t, &SamTurret::mount);
}

void SamTurret::on_trigger_enter(pf::Collider& other) {
    if (!other.object().compare_tag(tag::Scud)) return;
    // A newer arrival replaces the current target and restarts the wait. With reloadtime 4 the
    // first shot comes 2 s after entry, then one every 4 s.
    myTarget = &other.object();
    nextfiretime = time().time + reloadtime * 0.5;
}

void SamTurret::on_trigger_exit(pf::Collider& other) {
    // Only the current target's exit clears the handle; one replaced earlier may leave without
    // effect.
    if (myTarget && &other.object() == myTarget.get()) myTarget.reset();
}

void SamTurret::on_frame() {
    const pf::Object* target = myTarget.get();
    if (!target) return;
    mount.follow(target->position(), float(time().delta) * turnspeed);
    if (time().time + pf::Time::kTimeSlack >= nextfiretime) Fire();
}

void SamTurret::Fire() {
    // Set before the checks, so a shot that fails also waits a full reload instead of trying again
    // every frame.
    nextfiretime = time().time + reloadtime;
    if (muzzlePositions.size() < 2) {
        missing("two muzzlePositions");
        return;
    }
    const pf::Object* muzzle = muzzlePositions[std::size_t(random().range(0, 2))].get();
    if (!muzzle) return;
    pf::Object* rocket = contract::spawn_template(game(), myProjectile, muzzle->position(), muzzle->rotation());
    // A SAMrocket with an empty target explodes in its first frame, so the handle is set right
    // after the spawn.
    if (auto* r = rocket ? rocket->get_component<SAMrocket>() : nullptr) r->myTarget = myTarget;
}
