/*
 * Flies a homing missile from launch to removal. Enabling it counts it with the level, starts its
 * smoke and raises the alarm; each physics step then speeds it up, moves it and turns it towards a
 * flare or the player's target object. Rounds that use up its health, a trigger contact with the
 * ground or the player, and reaching its range all end in Explode. ExplodeNuke is the other
 * ending, and OnlyOnce3 lets only one of the two run. Both go through end_flight and leave the
 * removal to a delayed call.
 */
#include "world/AirStrike.hpp"

#include "world/NamedComponents.hpp"
#include "contract/EnemyMissileCount.hpp"
#include "contract/SceneContract.hpp"
#include "contract/SpawnTemplate.hpp"
#include "platform/core/game.hpp"
#include "platform/core/time.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"

const AirStrike::RoundDamage AirStrike::kRoundDamage[3] = {
    {tag::AAsmall, 2.0f},
    {tag::AAmedium, 20.0f},
    {tag::AAbig, 220.0f},
};

void AirStrike::describe(pf::TypeBuilder<AirStrike>& t) {
    t.method("RemoveMissile", &AirStrike::RemoveMissile);
    t.field("Health", pf::field(&AirStrike::Health))
        .field("mySpeed", pf::field(&AirStrike::mySpeed))
        .field("myTurnSpeed", pf::field(&AirStrike::myTurnSpeed))
        .field("myTurnSpeedset", pf::field(&AirStrike::myTurnSpeedset))
        .field("myRange", pf::field(&AirStrike::myRange))
        .field("explosion", pf::field(&AirStrike::explosion))
        .field("Fallexp", pf::field(&AirStrike::Fallexp))
        .field("HitBits", pf::field(&AirStrike::HitBits))
        .field("LaunchSmoke", pf::field(&AirStrike::LaunchSmoke))
        .field("LaunchSmockPos", pf::field(&AirStrike::LaunchSmockPos))
        .field("LaunchSmokeAttach", pf::field(&AirStrike::LaunchSmokeAttach))
        .field("ParentLaunchSmoke", pf::field(&AirStrike::ParentLaunchSmoke))
        .field("EnginStart", pf::field(&AirStrike::EnginStart))
        .field("MissileParticals1", pf::field(&AirStrike::MissileParticals1));
}

void AirStrike::on_enable() {
    // Without a target the missile flies straight on until the step counter next picks one.
    myTarget.reset();
    OnlyOnce = OnlyOnce2 = OnlyOnce3 = true;
    if (pf::Object* engine = EnginStart.get()) engine->set_active(true);
    if (pf::Object* level = find(obj::LevelControl))
        if (auto* count = level->get_component<contract::EnemyMissileCount>()) count->count_enemy_missile();
    if (LaunchSmoke) {
        // Without a launch position the smoke appears at the missile itself.
        const pf::Object* at = LaunchSmockPos.get();
        pf::Object* smoke = contract::spawn_template(game(), LaunchSmoke, at ? at->position() : object().position());
        if (smoke && ParentLaunchSmoke)
            if (pf::Object* attach = LaunchSmokeAttach.get()) smoke->set_parent(attach);
    }
    OnlyOnce2 = false;
    // Kept for end_flight, which switches the same alarm off again.
    ALARM = find(obj::GLASS);
    if (ALARM) world::call_named(*ALARM, "MissileDetect", "AlertON");
}

void AirStrike::on_physics_step() {
    timer += 1.0f;
    // Counts physics steps, not seconds. A flare takes precedence over the player whenever one
    // exists, and the choice holds until the next count, so a new flare draws the missile away
    // only then.
    if (timer > kRetargetSteps) {
        pf::Object* flare = find_with_tag(tag::Flares);
        myTarget = flare ? flare : find(obj::TargetPlayer);
        timer = 0.0f;
    }
    mySpeed += kSpeedGain;
    if (myTurnSpeedset) {
        myTurnSpeed += kTurnGain;
        if (myTurnSpeed >= kTurnMax) {
            myTurnSpeed = kTurnMax;
            myTurnSpeedset = false;
        }
    }
    const float dt = float(time().delta);
    pf::Object& self = object();
    const float step = dt * mySpeed;
    self.translate(pf::kForward * step);
    // Adds up the path flown, so curves use up range too. Once end_flight has cleared onoff, the
    // range no longer triggers anything.
    myDist += step;
    if (myDist >= myRange && onoff) Explode();
    // A target destroyed since reads as absent.
    if (const pf::Object* target = myTarget.get(); target && !target->destroy_requested()) {
        // A zero offset has no direction to look along, so the turn is skipped. Otherwise it
        // covers dt times myTurnSpeed of the way: 0.02 s at a turn speed of 2 gives 4 percent per
        // step.
        const pf::Vec3 to = target->position() - self.position();
        if (pf::dot(to, to) > 0.0f)
            self.set_rotation(pf::nlerp(self.rotation(), pf::look_rotation(to), dt * myTurnSpeed));
    }
}

void AirStrike::on_collision_enter(const pf::Collision& c) {
    if (!OnlyOnce || !enabled() || !c.other) return;
    const std::string& t = c.other->object().tag_name();
    for (const RoundDamage& r : kRoundDamage)
        if (t == r.tag) {
            // Zero counts as shot down: a missile with a Health of 40 goes from 20 to 0 on the
            // second medium round and explodes. Clearing OnlyOnce makes later rounds count for
            // nothing.
            HitAmout = r.damage;
            Health -= r.damage;
            if (Health <= 0.0f) {
                Explode();
                OnlyOnce = false;
            }
            return;
        }
}

void AirStrike::on_trigger_enter(pf::Collider& other) {
    // A missile still parked on its launcher (not enabled) is not in flight.
    if (!onoff || !enabled()) return;
    pf::Object& hit = other.object();
    if (hit.compare_tag(tag::Ground)) {
        Explode();
    } else if (hit.compare_tag(tag::Player)) {
        // If the component is not found this is reported, but the missile still explodes.
        if (!world::call_named_in_children(hit, "PlayerHealthFuel", "TakeHit")) missing("PlayerHealthFuel on the hit \"Player\"");
        contract::spawn_template(game(), HitBits, other.object().position());
        Explode();
    }
}

void AirStrike::end_flight() {
    if (pf::ParticleSystem* trail = MissileParticals1.get()) {
        // Detached so that the trail is no longer part of the missile when RemoveMissile destroys
        // it. Its scale is set afterwards, when no parent's scale applies to it any more.
        trail->object().detach();
        trail->object().set_local_scale(pf::Vec3(1.0f));
        trail->stop();
    }
    onoff = false;
    // What is left of it until it is removed touches nothing (it would shove the bomber it just hit).
    if (auto* box = object().get_component<pf::BoxCollider>()) box->set_enabled(false);
    if (ALARM) world::call_named(*ALARM, "MissileDetect", "AlertOFF");
}

bool AirStrike::Explode() {
    if (!OnlyOnce3) return stages.note(false, "Explode");
    // Shared with ExplodeNuke, so whichever runs first makes the other return false, and a second
    // contact before the removal spawns no second explosion.
    OnlyOnce3 = false;
    contract::spawn_template(game(), explosion, object().position());
    end_flight();
    invoke(&AirStrike::RemoveMissile, kRemoveDelay);
    return stages.note(true, "Explode");
}

bool AirStrike::ExplodeNuke() {
    if (!OnlyOnce3) return stages.note(false, "ExplodeNuke");
    OnlyOnce3 = false;
    pf::Object& self = object();
    // The wreck takes over the missile's position and heading and flies on along it. If there is
    // no wreck or it has no body, the ending still runs in full.
    if (pf::Object* wreck = contract::spawn_template(game(), Fallexp, self.position(), self.rotation()))
        if (auto* body = wreck->get_component<pf::RigidBody>()) body->set_velocity(self.forward() * kWreckSpeed);
    end_flight();
    invoke(&AirStrike::RemoveMissile, kRemoveDelayNuke);
    return stages.note(true, "ExplodeNuke");
}

void AirStrike::RemoveMissile() { game().destroy(&object()); }
