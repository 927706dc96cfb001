/*
 * Aims a turret's base and barrel at its target in physics steps and counts down its hit points
 * until it explodes. ArmSystem opens a time window: Waitmove sets MOVE after WaitMove seconds and
 * DisarmSystem clears both flags after DisarmTime, and aiming runs only in between. Damage from
 * rounds entering the trigger and from TotalDestroySam ends in CheckDestroyed, where OnlyOnce lets
 * the explosion happen a single time. on_enable renews that latch and the target link, but not
 * TurretHealth.
 */
#include "world/TurretControl.hpp"

#include <cmath>

#include "world/NamedComponents.hpp"
#include "contract/SceneContract.hpp"
#include "contract/SpawnTemplate.hpp"
#include "platform/core/game.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider.hpp"

// With the default 30 hit points, two AAbig rounds (30 - 40 = -10), six AAmedium or fifteen
// AAsmall bring the turret down.
const TurretControl::RoundDamage TurretControl::kRoundDamage[3] = {
    {tag::AAbig, 20.0f},
    {tag::AAmedium, 5.0f},
    {tag::AAsmall, 2.0f},
};

namespace {

// The absolute value matters because a quaternion and its negative are the same rotation; the
// limit is an angle of about 0.16 degrees.
constexpr float kFacing = 0.999999f;    // a rotation this close (|dot|) already faces its goal
// Squared, so the distance itself is 0.00001 units.
constexpr float kMovedSq = 1e-10f;      // the aim point moved when it went at least this far (squared)

// Turns `part` towards the rotation that looks from it at `aim` (kept in last/look while the aim
// point stands still) by at most `degrees`.
void turn_towards(pf::Object& part, const pf::Vec3& aim, pf::Vec3& last, pf::Quat& look, float degrees) {
    // Compared with the point last used, not with the previous step's, so slow drift adds up until
    // it triggers a new look rotation.
    const pf::Vec3 d = aim - last;
    if (pf::dot(d, d) >= kMovedSq) {
        last = aim;
        look = pf::look_rotation(aim - part.position());
    }
    if (std::abs(pf::quat_dot(part.rotation(), look)) > kFacing) return;
    part.set_rotation(pf::rotate_towards(part.rotation(), look, degrees));
}

}  // namespace

void TurretControl::describe(pf::TypeBuilder<TurretControl>& t) {
    t.method("ArmSystem", &TurretControl::ArmSystem)
        .method("Waitmove", &TurretControl::Waitmove)
        .method("DisarmSystem", &TurretControl::DisarmSystem)
        .method("RemoveTurret", &TurretControl::RemoveTurret);
    t.field("TurretHealth", pf::field(&TurretControl::TurretHealth))
        .field("TurretExplode", pf::field(&TurretControl::TurretExplode))
        .field("turnspeed", pf::field(&TurretControl::turnspeed))
        .field("BASEturn", pf::field(&TurretControl::BASEturn))
        .field("aimtilt", pf::field(&TurretControl::aimtilt))
        .field("WaitMove", pf::field(&TurretControl::WaitMove))
        .field("DisarmTime", pf::field(&TurretControl::DisarmTime))
        .field("SteamPoint", pf::field(&TurretControl::SteamPoint))
        .field("CapturePoint", pf::field(&TurretControl::CapturePoint));
}

void TurretControl::on_create() {
    // FRENDLY, ARMED and MOVE start false with the component (a capture may already have come).
    if (WaitMove == 0.0f) WaitMove = kDefaultWaitMove;
    if (DisarmTime == 0.0f) DisarmTime = kDefaultDisarmTime;
}

void TurretControl::on_enable() {
    myTarget = find(obj::TargetPlayer);
    OnlyOnce = true;
}

void TurretControl::ArmSystem() {
    ARMED = true;
    // Both delays count from the arming: with the defaults the turret aims from second 6 to second
    // 24, which is 18 seconds.
    invoke(&TurretControl::Waitmove, WaitMove);
    invoke(&TurretControl::DisarmSystem, DisarmTime);
}

void TurretControl::on_physics_step() {
    if (!ARMED || !MOVE || FRENDLY) return;
    pf::Object* target = myTarget.get();
    if (!target) return;
    const pf::Vec3 aim = target->position();
    // At 60 degrees per second and a step of 0.02 s the base may turn 1.2 degrees and the barrel
    // 0.6.
    const float step = float(time().delta) * turnspeed;
    pf::Object* base = BASEturn.get();
    if (base) {
        turn_towards(*base, aim, LNPosition, LookAtrotation1, step);
        base->set_euler({0.0f, base->euler().y, 0.0f});  // yaw only
    }
    // The base goes first, so that the barrel takes the yaw the base has reached in this same
    // step; without a base it keeps its own yaw.
    if (pf::Object* tilt = aimtilt.get()) {
        turn_towards(*tilt, aim, LNPosition2, LookAtrotation2, step * kTiltRate);
        const pf::Vec3 e = tilt->euler();
        tilt->set_euler({e.x, base ? base->euler().y : e.y, 0.0f});  // its pitch on the base's yaw
    }
}

void TurretControl::on_trigger_enter(pf::Collider& other) {
    const std::string& t = other.object().tag_name();
    for (const RoundDamage& r : kRoundDamage)
        if (t == r.tag) {
            TurretHealth -= r.damage;
            stages.note(CheckDestroyed(), "Destroyed");
            return;
        }
}

void TurretControl::on_trigger_exit(pf::Collider& other) {
    // The aim point left the range: no more aiming until the turret is enabled again.
    if (myTarget && &other.object() == myTarget.get()) myTarget.reset();
}

bool TurretControl::TotalDestroySam() {
    // Takes the default 30 hit points to -970; a second blast gets false, because the latch is
    // spent by then.
    TurretHealth -= kTotalDestroy;
    return stages.note(CheckDestroyed(), "TotalDestroySam");
}

bool TurretControl::CheckDestroyed() {
    if (!OnlyOnce || TurretHealth > 0.0f) return false;
    // Cleared before anything is spawned or called, so a further hit during the explosion or in
    // the 0.1 s before the removal cannot explode it again.
    OnlyOnce = false;
    if (!TurretExplode.empty()) {
        // The upper bound is excluded, so the index stays within the list; the empty check above
        // keeps the draw from having no values.
        const auto& pick = TurretExplode[std::size_t(random().range(0, int(TurretExplode.size())))];
        contract::spawn_template(game(), pick, object().position(), object().rotation());
    }
    // An unset link is skipped silently; a link that is set but whose call fails is reported.
    if (pf::Object* steam = SteamPoint.get(); steam && !world::call_named(*steam, "SteamCont", "LeakSteam"))
        missing("SteamCont on SteamPoint");
    if (pf::Object* capture = CapturePoint.get(); capture && !world::call_named(*capture, "LEVELtargets", "Destroyedsoreset"))
        missing("LEVELtargets on CapturePoint");
    invoke(&TurretControl::RemoveTurret, kRemoveDelay);
    return true;
}

void TurretControl::RemoveTurret() { game().destroy(&object()); }
