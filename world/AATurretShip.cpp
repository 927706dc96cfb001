/*
 * Tracks the Player object with a gun mount: entering the trigger stores a handle, each physics
 * step turns the mount part of the way, and leaving clears it.
 */
#include "world/AATurretShip.hpp"

#include "contract/SceneContract.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider.hpp"

void AATurretShip::describe(pf::TypeBuilder<AATurretShip>& t) {
    t.hears_triggers_of(tag::Player);  // its range listens for the bomber alone
    t.field("turnspeed", pf::field(&AATurretShip::turnspeed));
    world::describe_mount(t, &AATurretShip::mount);
}

void AATurretShip::on_physics_step() {
    const pf::Object* target = myTarget.get();
    // With no target the mount keeps its last direction.
    if (!target) return;
    mount.follow(target->position(), float(time().delta) * turnspeed);
}

void AATurretShip::on_trigger_enter(pf::Collider& other) {
    if (other.object().compare_tag(tag::Player)) myTarget = &other.object();
}

void AATurretShip::on_trigger_exit(pf::Collider& other) {
    if (myTarget && &other.object() == myTarget.get()) myTarget.reset();
}
