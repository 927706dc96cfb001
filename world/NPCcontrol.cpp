/*
 * Moves, frightens, burns, poisons and kills one person or animal. on_create thins the population
 * and draws a look, on_enable collects the run points, and on_physics_step steers toward the
 * nearest one, with look_ahead finding obstacles and people in the way. Panic, fire and poison are
 * chains of invokes that change shared flags (RUN, SHIT, SpeedBoost, NoObsticals, ASonoff), which
 * the next movement tick reads. DEADman ends the movement by clearing OnlyOnce2, and later invokes
 * make the body heavy and then freeze it.
 */
#include "world/NPCcontrol.hpp"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "contract/CasualtyCounts.hpp"
#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "contract/SpawnTemplate.hpp"
#include "contract/SplatPool.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_fields.hpp"
#include "platform/core/game.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/renderer.hpp"
#include "platform/fields/fields.hpp"
#include "platform/store/prefs.hpp"
#include "world/HightHit.hpp"
#include "world/NamedComponents.hpp"

namespace {

// Tick and look-ahead.
constexpr float kTickDue = 0.015f;       // tt above this runs one movement tick
constexpr float kTickClock = 0.02f;      // t2 gained per tick
constexpr float kRepickDue = 1.2f;       // t2 above this re-picks the target
constexpr float kPanicReach = 8.0f;      // the forward ray spreads panic this far
constexpr float kObstacleReach = 4.5f;   // and sees obstacles this near
constexpr float kHumanStride = 2.25f, kPigStride = 1.7f;
constexpr float kWideSpread = 400.0f;    // offset spread while turning away from an obstacle
constexpr float kLOS1 = 95.0f, kLOS2 = 50.0f;

// Obstacles that turn a person away.
constexpr std::array<std::string_view, 6> kObstacleTags{tag::CAR,       tag::WALL,       tag::Metalsurface,
                                                        tag::SimpleObj, tag::DoorWindow, tag::CARpart};

// A pace band: gain while at or below `low`, then lose while above `high`.
struct Pace {
    // Speeds above low and up to high are left alone, which keeps a steady runner from gaining and
    // losing in turn.
    float low, high, gain, loss;
};
constexpr Pace kPanicPace{4.5f, 5.7f, 0.01f, 0.08f};
// A runner at 4.0 loses 0.08 a tick and is down to 3.2 in about ten ticks; a slower one gains
// until just above 3.1.
constexpr Pace kRunPace{3.1f, 3.2f, 0.01f, 0.08f};

void pace(float& speed, const Pace& p) {
    if (speed <= p.low) speed += p.gain;
    if (speed > p.high) speed -= p.loss;
}

bool has_tag(const pf::Object& o, std::string_view t) { return pf::tag_text(o.tag()) == t; }

// Every rigid body under `root` (itself included), with the box collider on the same object.
template <class F>
void each_body(pf::Object& root, F&& f) {
    // The root is visited as well as the limbs, and the box is null where a body has no box
    // collider on its own object, so f must test it.
    if (auto* body = root.get_component<pf::RigidBody>()) f(*body, root.get_component<pf::BoxCollider>());
    for (pf::Object* c : root.children())
        if (c) each_body(*c, f);
}

}  // namespace

void NPCcontrol::describe(pf::TypeBuilder<NPCcontrol>& t) {
    t.method("GetOutofCar", &NPCcontrol::GetOutofCar).method("DropNow", &NPCcontrol::DropNow);
    t.field("MissileStinger", pf::field(&NPCcontrol::MissileStinger))
        .field("AK", pf::field(&NPCcontrol::AK))
        .field("Torso", pf::field(&NPCcontrol::Torso))
        .field("LeftLeg", pf::field(&NPCcontrol::LeftLeg))
        .field("RightLeg", pf::field(&NPCcontrol::RightLeg))
        .field("LeftArm", pf::field(&NPCcontrol::LeftArm))
        .field("RightArm", pf::field(&NPCcontrol::RightArm))
        .field("ExtraCollider1", pf::field(&NPCcontrol::ExtraCollider1))
        .field("ExtraCollider2", pf::field(&NPCcontrol::ExtraCollider2))
        .field("BODYpart", pf::field(&NPCcontrol::BODYpart))
        .field("SkinMeshBody", pf::field(&NPCcontrol::SkinMeshBody))
        .field("Part1", pf::field(&NPCcontrol::Part1))
        .field("Part2", pf::field(&NPCcontrol::Part2))
        .field("Part3", pf::field(&NPCcontrol::Part3))
        .field("FireBit", pf::field(&NPCcontrol::FireBit))
        .field("HeightOB", pf::field(&NPCcontrol::HeightOB))
        .field("TargetSystem", pf::field(&NPCcontrol::TargetSystem))
        .field("DeathSound", pf::field(&NPCcontrol::DeathSound))
        .field("ShittingSound", pf::field(&NPCcontrol::ShittingSound))
        .field("CloseGunfire", pf::field(&NPCcontrol::CloseGunfire))
        .field("Soundlevel", pf::field(&NPCcontrol::Soundlevel))
        .field("CustomAnimation", pf::field(&NPCcontrol::CustomAnimation))
        .field("CustomStartanimation", pf::field(&NPCcontrol::CustomStartanimation))
        .field("CustomStartanimation1", pf::field(&NPCcontrol::CustomStartanimation1))
        .field("CustomStartanimation2", pf::field(&NPCcontrol::CustomStartanimation2))
        .field("CustomStartanimation3", pf::field(&NPCcontrol::CustomStartanimation3))
        .field("CantJump", pf::field(&NPCcontrol::CantJump))
        .field("LOS1", pf::field(&NPCcontrol::LOS1))
        .field("LOS2", pf::field(&NPCcontrol::LOS2));
    t.field("Civl", pf::field(&NPCcontrol::Civl))
        .field("Milit", pf::field(&NPCcontrol::Milit))
        .field("Chicken", pf::field(&NPCcontrol::Chicken))
        .field("Pig", pf::field(&NPCcontrol::Pig))
        .field("Human", pf::field(&NPCcontrol::Human))
        .field("MissileArmed2", pf::field(&NPCcontrol::MissileArmed2))
        .field("AK47", pf::field(&NPCcontrol::AK47))
        .field("NoSpecialCount", pf::field(&NPCcontrol::NoSpecialCount))
        .field("AnimatorPeople", pf::field(&NPCcontrol::AnimatorPeople))
        .field("DropObject", pf::field(&NPCcontrol::DropObject))
        .field("Min", pf::field(&NPCcontrol::Min))
        .field("Max", pf::field(&NPCcontrol::Max))
        .field("mySpeed", pf::field(&NPCcontrol::mySpeed))
        .field("myTurnSpeed", pf::field(&NPCcontrol::myTurnSpeed))
        .field("turnspeed", pf::field(&NPCcontrol::turnspeed))
        .field("waitTime", pf::field(&NPCcontrol::waitTime))
        .field("Maskedlayers", pf::field(&NPCcontrol::Maskedlayers))
        .field("NoObsticals", pf::field(&NPCcontrol::NoObsticals))
        .field("DontMove", pf::field(&NPCcontrol::DontMove))
        .field("NeverMove", pf::field(&NPCcontrol::NeverMove))
        .field("MoveSlowWounded", pf::field(&NPCcontrol::MoveSlowWounded))
        .field("MoveSlowDead", pf::field(&NPCcontrol::MoveSlowDead));
}

// Null both without a linked object and without an animator on it, so callers must test it. It is
// looked up on each call, as the linked object may go at any time.
pf::Animator* NPCcontrol::animator() const {
    pf::Object* a = AnimatorPeople.get();
    return a ? a->get_component<pf::Animator>() : nullptr;
}

void NPCcontrol::set_anim(const char* name, bool on) {
    if (pf::Animator* a = animator()) a->set_bool(name, on);
}

// Reads PartsNo, so it has to follow each new draw. gore later puts the result on the body, and
// does so for 1 and 2 only.
void NPCcontrol::set_body_mesh() {
    // A chicken keeps its one body.
    if (!Chicken) BodyPartMesh = PartsNo == 1.0f ? Part1 : PartsNo == 2.0f ? Part2 : Part3;
}

void NPCcontrol::play(const std::vector<const pf::AudioClip*>& clips, float volume) {
    if (clips.empty()) return;  // no clip, no draw
    if (const pf::AudioClip* const* clip = random().pick(clips))
        pf::play_clip_at_point(game(), *clip, object().position(), volume);
}

// Searches from the person down, so once DEADman has detached the shadow it is no longer reached
// from here; Shaddow keeps the link from then on.
pf::Component* NPCcontrol::shadow() const { return world::named_component_in_children(object(), "FlyShaddow"); }

void NPCcontrol::on_create() {
    // Thinning: the reduced population keeps about half, and each survivor counts double. A mission
    // target is never thinned, so a person-target mission can still be completed.
    MAXSpawnNo = float(random().range(1, 3));
    // With the reduced population a draw of 1 stays and counts double, a draw of 2 is removed, and
    // a mission target that draws 2 stays with the single count.
    if (::prefs::read(prefs(), keys::MAXUNITS) == flag::MAXUNITSOFF) {
        const bool target = world::named_component(object(), "LEVELtargets") != nullptr;
        if (MAXSpawnNo == 1.0f) {
            DoubleSCount = true;
        } else if (!target) {
            // Disabling the component does not stop direct calls from other objects, so the damage
            // and panic methods test this flag and leave before acting on a removed person.
            removed_by_thinning_ = true;
            OnlyOnce2 = false;  // nothing of this person runs any more
            set_enabled(false);
            game().destroy(&object());
            return;
        }
    }
    RUNTHIS1 = RUNTHIS2 = true;
    SkipOnce = ToxicBool = true;
    SpeedBoost = false;
    // Each person's own tick rate. At 0.006 a step, tt passes 0.015 on the third step; over the
    // whole range a tick comes every two to four steps, so the people of a group tick on different
    // steps.
    TimerCount = random().range(0.005f, 0.01f);
    PartsNo = float(random().range(1, 4));
    set_body_mesh();
    if (CustomAnimation) {
        // All three names must be set for a draw; with one missing, the editor's
        // CustomStartanimation is used as it is.
        if (!CustomStartanimation1.empty() && !CustomStartanimation2.empty() && !CustomStartanimation3.empty()) {
            const int pick = random().range(1, 5);  // 4 keeps the editor's state
            if (pick == 1) CustomStartanimation = CustomStartanimation1;
            if (pick == 2) CustomStartanimation = CustomStartanimation2;
            if (pick == 3) CustomStartanimation = CustomStartanimation3;
        }
        if (pf::Animator* a = animator()) {
            a->play(CustomStartanimation);
            a->speed = random().range(0.7f, 1.1f);
        }
    }
    if (pf::Object* p = find(obj::TargetPlayer)) myTargetplayer = p;
}

// Runs at each enabling, so the look is drawn anew over the one from on_create and the run points
// are collected again.
void NPCcontrol::on_enable() {
    if (removed_by_thinning_) return;
    ToxicBool = true;
    SpeedBoost = false;
    PartsNo = float(random().range(1, 4));
    set_body_mesh();
    // Ragdoll asleep until StartHide stands the person on its own body.
    each_body(object(), [](pf::RigidBody& b, pf::BoxCollider* box) {
        b.set_kinematic(true);
        b.set_use_gravity(false);
        if (box) box->set_trigger(true);
    });
    RUN = true;
    std::vector<pf::Object*> points;
    find_all_with_tag(tag::RunPoints, points);
    myTarget.assign(points.begin(), points.end());
    // Scales stride and turning alike, so a person with a low draw is slower at both.
    RandomAnimSpeed = random().range(Min, Max);
    set_anim("Running", true);
    invoke(&NPCcontrol::StartHide, 0.2);
    if (CustomAnimation)
        if (pf::Animator* a = animator()) a->play(CustomStartanimation);
}

// Only the person's own box and body become solid and subject to gravity. The limb bodies stay
// kinematic with trigger boxes until DEADman frees them.
void NPCcontrol::StartHide() {
    if (auto* box = object().get_component<pf::BoxCollider>()) box->set_trigger(false);
    if (auto* body = object().get_component<pf::RigidBody>()) {
        body->set_use_gravity(true);
        body->set_kinematic(false);
    }
}

void NPCcontrol::on_start() {
    if (removed_by_thinning_) return;
    invoke(&NPCcontrol::CheckShaddows, 0.5);
    SoundOF1 = true;
    if (pf::Object* h = HeightOB.get())
        if (auto* hit = h->get_component<HightHit>()) hit->set_enabled(false);
    pick_target();
    // Whole units from -155 to 154 and -322 to 321 (drawn as floats so the draw is one of the steering's).
    LOOKoffset = {std::floor(random().range(-155.0f, 154.999f)), 0.0f, std::floor(random().range(-322.0f, 321.999f))};
}

// Linear search for the nearest run point; on a tie the earlier one stays. With no point left
// myTargetgo is empty, and the person keeps its heading.
void NPCcontrol::pick_target() {
    // A target destroyed since reads as gone; the nearest one still here is picked.
    myTargetgo.reset();
    const pf::Vec3 at = object().position();
    float best = 0.0f;
    for (const auto& h : myTarget) {
        pf::Object* p = h.get();
        // A point whose destruction has been requested can still resolve, so it is passed over
        // explicitly.
        if (!p || p->destroy_requested()) continue;
        const float d = pf::distance(at, p->position());
        // best means nothing until a first point is taken, hence the test for an empty myTargetgo.
        if (!myTargetgo || d < best) {
            myTargetgo = p;
            best = d;
        }
    }
}

void NPCcontrol::on_physics_step() {
    // For the dead and the thinned the step ends here, whatever flags late invokes still set.
    if (!OnlyOnce2) return;
    tt += TimerCount;
    if (tt <= kTickDue) return;
    tt = 0.0f;
    t2 += kTickClock;
    // This is the current delta, not the time since the last tick. Real speed thus also depends on
    // TimerCount and kTickDue: changing either changes how fast people move.
    const float dt = float(time().delta);
    pf::Object& self = object();

    if (MissileArmed2) {
        if (pf::Object* aim = myTargetplayer.get()) {
            // The look rotation is worked out again only when the aim point has moved.
            if (aim->position() != LNPosition) {
                LNPosition = aim->position();
                LookAtrotation1 = pf::look_rotation(LNPosition - self.position());
            }
            // The dot of two unit quaternions nears 1 as they line up, so a soldier already on
            // target is not turned further.
            if (pf::quat_dot(self.rotation(), LookAtrotation1) <= 0.999999f) {
                self.set_rotation(pf::rotate_towards(self.rotation(), LookAtrotation1, turnspeed * dt));
                pf::Vec3 e = self.euler();
                self.set_euler({0.0f, e.y, 0.0f});  // yaw only
            }
        }
    }
    if (MoveSlowWounded) {
        // Takes about 0.03 a tick until the speed is just below zero; from 1.5 that is about 50
        // ticks.
        if (mySpeed >= 0.0f) mySpeed -= 0.03005f;
        self.translate(pf::kForward * (dt * mySpeed * random().range(Min, Max)));
    }
    // A climb ends running and panic but sets WALK, so the gait test further down still passes.
    // MoveSlowWounded, set by look_ahead when the climb began, has had its one tick above and is
    // cleared here.
    if (ClimbFenceWall) {
        RUN = SHIT = false;
        WALK = true;
        MoveSlowWounded = false;
        if (mySpeed >= 1.0f) mySpeed *= 0.98f;
    }
    if (MoveSlowDead) {
        SHIT = false;
        cancel_invoke();
        stop_all_routines();
        mySpeed = 0.0f;
        if (auto* a = self.get_component_in_children<pf::Animator>()) a->set_enabled(false);
    }
    // Aiming and the wounded drift above also work for those who stand still. From here on only
    // someone free to move and in one of the three gaits continues.
    if (NeverMove || DontMove || !(RUN || WALK || SHIT)) return;

    if (t2 > kRepickDue) {
        // Re-picks alternate between two phases. While SkipOnce is true, turning settles and no
        // ray is cast; while it is false, look_ahead casts its ray each tick.
        SkipOnce = !SkipOnce;
        pick_target();
        // Aiming beside the point instead of at it spreads out people who share a target. The
        // offset can reach 400 units while LOS1 and LOS2 are widened for an obstacle.
        LOOKoffset = {random().range(-LOS1, LOS1), 0.0f, random().range(-LOS2, LOS1)};
        if (SkipOnce) {
            // Fits the legs to the pace: a panic speed of 4.5 plays at 1.5, a run at 3.1 between
            // about 1.4 and 1.6.
            if (pf::Animator* a = animator()) a->speed = SHIT ? mySpeed / 3.0f : mySpeed / random().range(1.9f, 2.2f);
            // Allows one obstacle test, which the first look_ahead of the next phase uses up.
            OverAllonce = true;
        }
        // Restarting near the limit of 1.2 instead of at 0 makes the next re-pick due about 5 to
        // 20 ticks later.
        t2 = random().range(0.8f, 1.1f);
    }

    pf::Object* target = myTargetgo.get();
    // The target may have been marked for destruction since the last re-pick; the person then
    // keeps its heading until the next one.
    if (target && target->destroy_requested()) target = nullptr;
    const float blend = dt * myTurnSpeed * RandomAnimSpeed;
    // The turn toward (or away from) the target is made with the stride below, in one move.
    bool turns = false;
    pf::Quat turned = pf::kIdentity;
    // True steers toward the target, false away from it. look_ahead clears it for a climb and
    // StopAndClimbOver sets it again.
    if (NoObsticals) {
        const float swim_cap = SpeedBoost ? 4.2f : 2.2f;
        if (SWIM) {
            // With low and high equal there is no steady band: near 2.2 the speed gains 0.01 a
            // tick, loses 0.08 once past the cap, and climbs again.
            pace(mySpeed, {swim_cap, swim_cap, 0.01f, 0.08f});
        } else if (SpeedBoost) {
            // The boost only adds, up to about 6.5, or 8.3 for a pig. When it ends during a panic,
            // kPanicPace takes 0.08 a tick off, so 6.5 is back to 5.7 in about ten ticks.
            if (mySpeed <= (Pig ? 8.3f : 6.5f)) mySpeed += 0.05f;
        } else {
            pace(mySpeed, SHIT ? kPanicPace : kRunPace);
        }
        if (SkipOnce) {
            // Turning settles here: from 0.30 it rises to about 0.40, from 0.80 it falls to about
            // 0.42, and in between the two steps cancel out.
            if (myTurnSpeed <= 0.42f) myTurnSpeed += 0.004f;
            if (myTurnSpeed >= 0.4f) myTurnSpeed -= 0.004f;
        }
        if (target) {
            const pf::Quat want = pf::look_rotation(target->position() + LOOKoffset - self.position());
            turned = pf::slerp_unclamped(self.rotation(), want, blend);
            turns = true;
        }
    } else {
        if (mySpeed >= 2.0f) mySpeed -= 0.04f;
        if (!SkipOnce && myTurnSpeed <= 0.77f) myTurnSpeed += 0.03f;
        // The losses add up: at 8.5 a tick takes 0.04, 0.01 and 0.03, together 0.08. Below 6 it
        // takes 0.04, and under 2 nothing.
        if (mySpeed >= 6.0f) {
            mySpeed -= 0.01f;
            if (mySpeed >= 8.0f) mySpeed -= 0.03f;
        }
        if (mySpeed >= 0.0f && target) {
            // The difference is taken the other way round from the branch above, so the person
            // faces away from the point.
            const pf::Quat want = pf::look_rotation(self.position() - target->position() + LOOKoffset);
            turned = pf::slerp_unclamped(self.rotation(), want, blend);
            turns = true;
        }
    }
    if (SkipOnce && NoObsticalsNear) {
        // Brakes for the turn. A runner below 3.1 also gains 0.01 from kRunPace in the same tick,
        // so the net loss is 0.055.
        if (mySpeed >= 0.4f) mySpeed -= 0.065f;
        if (myTurnSpeed <= 0.87f) myTurnSpeed += 0.03f;
    }
    float stride = 0.0f;
    if (Human) stride += kHumanStride;
    if (Pig) stride += kPigStride;
    // With neither Human nor Pig set there is no stride, and the animal only turns on the spot.
    // For a human at 3.1, with a delta of 0.02 and RandomAnimSpeed 1, the step is 0.02 times 3.1
    // times 2.25, or 0.1395 units.
    if (stride > 0.0f) {
        const pf::Vec3 step = pf::kForward * (dt * mySpeed * stride * RandomAnimSpeed);
        if (turns)
            self.turn_and_translate(turned, step);
        else
            self.translate(step);
    } else if (turns) {
        self.set_rotation(turned);
    }

    if (!SkipOnce) look_ahead();
}

void NPCcontrol::look_ahead() {
    pf::Object& self = object();
    pf::RaycastHit hit;
    // The ray starts at the person's own position, so self is left out of the hits. Triggers are
    // ignored, which also hides a corpse whose box DisableColiders has made a trigger.
    const bool seen = game().system<pf::Physics>().raycast(self.position(), self.forward(), kPanicReach, Maskedlayers,
                                                          hit, pf::QueryTriggers::Ignore, &self);
    pf::Object* other = seen ? hit.object() : nullptr;
    if (other && has_tag(*other, tag::NPC)) {
        // A crowd carries no NPCcontrol: it spreads no panic.
        if (auto* them = other->get_component<NPCcontrol>(); them && them != this) {
            if (ASonoff) {
                them->ASonoff = false;
                ShittingMan();
            } else {
                // ShittingMan lifts DontMove only for chickens, so it is lifted here first;
                // otherwise a standing person would panic without moving.
                them->DontMove = false;
                them->ShittingMan();
            }
        }
    }
    if (!OverAllonce) return;
    // Used up even when nothing is hit or the hit is too far off, so the next test waits for the
    // next full cycle.
    OverAllonce = false;
    if (!other || hit.distance > kObstacleReach) return;
    bool obstacle = false;
    for (std::string_view t : kObstacleTags) obstacle = obstacle || has_tag(*other, t);
    if (obstacle) {
        set_anim("Obstical", true);
        // The wider offsets take effect at the next re-pick, and StopAndTurnCloseEnd puts the
        // usual ones back.
        LOS1 = LOS2 = kWideSpread;
        if (NoObsticals) StopAndTurnClose();
    } else if (!Pig && has_tag(*other, tag::FenceHedge)) {
        pf::Animator* a = animator();
        // CantJump stays set through the climb and for 4 s after it, so the fence just crossed
        // cannot start another climb at once.
        if (!CantJump && a && a->enabled()) {
            set_anim("Climb", true);
            NoObsticals = SHIT = SpeedBoost = false;
            MoveSlowWounded = true;
            StopAndClimb();
        }
    } else if (Pig && (has_tag(*other, tag::FenceHedge) || other->tag() == pf::kUntagged)) {
        if (NoObsticalsNear && NoObsticals) StopAndTurnClose();
    }
}

// Turns on the braking and sharper turning in on_physics_step for six times waitTime; with a
// waitTime of 0.5 that is 3 s.
void NPCcontrol::StopAndTurnClose() {
    NoObsticalsNear = true;
    invoke(&NPCcontrol::StopAndTurnCloseEnd, double(waitTime) * 6.0);
}

void NPCcontrol::StopAndTurnCloseEnd() {
    NoObsticals = true;
    NoObsticalsNear = false;
    // From the first turn on, these constants replace the editor's LOS1 and LOS2.
    LOS1 = kLOS1;
    LOS2 = kLOS2;
    set_anim("Obstical", false);
    set_anim("Running", true);
}

void NPCcontrol::StopAndClimb() {
    ClimbFenceWall = CantJump = true;
    invoke(&NPCcontrol::StopAndClimbOver, 1.0);
}

// SHIT takes the place of the RUN that the climb cleared, so the person leaves the fence at the
// panic pace.
void NPCcontrol::StopAndClimbOver() {
    ClimbFenceWall = false;
    SHIT = true;
    set_anim("Climb", false);
    NoObsticals = true;
    set_anim("Running", true);
    invoke(&NPCcontrol::StopAndClimbEnd, 4.0);
}

void NPCcontrol::StopAndClimbEnd() { CantJump = false; }

void NPCcontrol::drop() {
    pf::Object* load = DropObject.get();
    // Having a parent is the sign that the load is still held, so a second drop, say from fire and
    // then from death, does nothing.
    if (!load || !load->parent()) return;
    load->detach();
    if (auto* body = load->get_component<pf::RigidBody>()) {
        body->set_kinematic(false);
        body->set_use_gravity(true);
    }
    // The load's box may sit on a child of it (a rifle's, off its gun's range layer).
    if (auto* box = load->get_component_in_children<pf::BoxCollider>()) {
        box->set_enabled(true);
        box->set_trigger(false);
    }
}

void NPCcontrol::DropNow() {
    if (!MissileArmed2) drop();
}

void NPCcontrol::SwimmingTime() { set_anim("Dive", true); }

// Death runs once, gated by OnlyOnce2: load and colliders first, then the count, the gore and the
// ragdoll. Livestock leaves halfway, with its own count and without gore. A repeated call still
// sets DontMove and NeverMove but returns false before anything is counted.
bool NPCcontrol::DEADman() {
    DontMove = true;
    if (pf::Component* sh = shadow()) {
        sh->object().detach();
        Shaddow = &sh->object();
    }
    NeverMove = true;
    if (!OnlyOnce2 || removed_by_thinning_) return stages.note(false, "DEADman");
    pf::Object& self = object();
    drop();
    if (pf::Animator* a = animator()) a->set_enabled(false);
    // The living person is hit as one box, the dead one as separate limb boxes, so the two sets
    // change over here.
    if (auto* box = self.get_component<pf::BoxCollider>()) box->set_enabled(false);
    for (const auto* part : {&Torso, &LeftLeg, &RightLeg, &LeftArm, &RightArm, &ExtraCollider1, &ExtraCollider2})
        if (pf::Object* o = part->get())
            if (auto* box = o->get_component<pf::BoxCollider>()) box->set_enabled(true);
    // The limbs have 16 s to fall and settle before they are frozen.
    invoke(&NPCcontrol::DisableColiders, 16.0);
    if (PlaySound) play(DeathSound, Soundlevel);

    pf::Object* level = find(obj::LevelControl);
    // Without a level object or its counter, the death goes on uncounted.
    contract::CasualtyCounts* counts = level ? level->get_component<contract::CasualtyCounts>() : nullptr;
    pf::Object* drone = find(obj::Text_drone);
    auto drone_line = [drone](std::string_view line) {
        if (drone) world::call_named(*drone, "DronePopuptext", line);
    };

    if (Chicken || Pig) {
        contract::Casualty c;
        c.livestock = 1;
        // The second point (thinning's double count) only comes with the first, the 1-in-5 draw.
        if (random().range(1, 6) == 2) c.points = DoubleSCount ? 2 : 1;
        if (counts) counts->count_casualty(c);
        drone_line("LiveStockKilled");
        if (auto* body = self.get_component<pf::RigidBody>()) {
            body->set_kinematic(true);
            body->set_use_gravity(false);
        }
        OnlyOnce2 = false;
        invoke(&NPCcontrol::CheckHight, 1.0);
        if (Chicken) {
            drone_line("LiveStockKilled");
            contract::spawn_template(game(), res::BloodSplats_Chicken, self.position(), self.rotation());
            // The chicken leaves at once and the splat stays behind.
            self.set_active(false);
            if (counts) counts->count_casualty({0, 0, 1, 0, false});
            if (pf::Object* line = TargetSystem.get())
                if (pf::Component* spawn = world::named_component(*line, "SpawnLine")) spawn->set_enabled(false);
        }
        return stages.note(true, "DEADman");
    }

    // A person who is a mission target marks it done.
    world::call_named(self, "LEVELtargets", "SaveObjectDetails");
    // NoSpecialCount wins over the double count. Points are added per side, so someone flagged
    // both Civl and Milit who counts double scores 2 + 2 = 4.
    const int points = NoSpecialCount ? 0 : (DoubleSCount ? 2 : 1);
    contract::Casualty c;
    c.update_stats = true;
    if (Civl) {
        c.civilians = 1;
        c.points += points;
    }
    if (Milit) {
        c.soldiers = 1;
        c.points += points;
    }
    if (counts) counts->count_casualty(c);

    gore();

    // Ragdoll: the limbs fall, the root stays.
    each_body(self, [](pf::RigidBody& b, pf::BoxCollider* box) {
        b.set_kinematic(false);
        b.set_use_gravity(true);
        if (box) box->set_trigger(false);
    });
    // The walk above also freed the root, so it is pinned again afterwards; done before the walk,
    // this would be undone.
    if (auto* body = self.get_component<pf::RigidBody>()) {
        body->set_kinematic(true);
        body->set_use_gravity(false);
    }
    if (Civl) drone_line("CivilianKilled");
    if (Milit) drone_line("SoldierKilled");
    invoke(&NPCcontrol::CheckHight, 1.0);
    invoke(&NPCcontrol::GetHeavy, 4.0);
    // Ends the movement ticks and makes a later DEADman return false. The invokes scheduled above
    // do not depend on it.
    OnlyOnce2 = false;
    // The rifle's bursts stop (the gun's own component; a soldier without one has nothing to stop).
    if (AK47)
        if (pf::Object* rifle = AK.get()) world::call_named(*rifle, "TurretFireAA", "StopC");
    return stages.note(true, "DEADman");
}

// PartsNo 1 or 2, two draws in three, throws the parts, leaves the splat and swaps the body mesh.
// PartsNo 3 skips all that and gives only the last burst, which needs a name in Part3.
void NPCcontrol::gore() {
    pf::Object& self = object();
    const pf::Vec3 at = self.position();
    const pf::Quat turned = self.rotation();
    const std::string_view burst = ToxicDeath ? res::ToxicPop : res::BloodSplats_V2;
    if (PartsNo == 1.0f || PartsNo == 2.0f) {
        const float x = float(random().range(-360, 360)), y = float(random().range(-360, 360)),
                    z = float(random().range(-360, 360));
        // One spin serves both parts, but each part is drawn separately, so the same template can
        // come twice.
        const pf::Quat spin = pf::quat_from_euler({x, y, z});
        if (!BODYpart.empty() && BPchance == 1.0f)
            for (int i = 0; i < 2; ++i)
                if (const pf::TemplateRef* part = random().pick(BODYpart)) contract::spawn_template(game(), *part, at, spin);
        if (!ToxicDeath) {
            pf::Object* level = find(obj::LevelControl);
            if (auto* pool = level ? level->get_component<contract::SplatPool>() : nullptr) pool->blood_splat_at(self);
        } else {
            contract::spawn_template(game(), res::ToxicPop, at, turned);
        }
        if (pf::Object* skin = SkinMeshBody.get())
            if (auto* r = skin->get_component<pf::MeshRenderer>(); r && !BodyPartMesh.empty()) r->set_mesh(BodyPartMesh);
    }
    if (!Part3.empty()) contract::spawn_template(game(), burst, at, turned);
}

// arm_for_height reads the height at this moment, so the 1 s delay set in DEADman helps decide
// which band a falling body is in.
void NPCcontrol::CheckHight() {
    if (pf::Object* h = HeightOB.get())
        if (auto* hit = h->get_component<HightHit>()) hit->arm_for_height();
}

// Runs half a second after the start, so a DontMove set in the meantime counts too.
// ShittingManDontDrop switches the shadow on again.
void NPCcontrol::CheckShaddows() {
    if (DontMove)
        if (pf::Component* sh = shadow()) sh->set_enabled(false);
}

void NPCcontrol::GetHeavy() {
    // From 4 s after death each body weighs 90, so the same push moves it less; DisableColiders
    // later raises this to 200.
    each_body(object(), [](pf::RigidBody& b, pf::BoxCollider*) { b.set_mass(90.0f); });
}

// Turns the corpse into scenery: no gravity, no motion, no limb boxes, and this component switched
// off.
void NPCcontrol::DisableColiders() {
    each_body(object(), [](pf::RigidBody& b, pf::BoxCollider* box) {
        b.set_mass(200.0f);
        b.set_use_gravity(false);
        b.set_kinematic(true);
        if (box) box->set_enabled(false);
    });
    if (auto* box = object().get_component<pf::BoxCollider>()) {
        // Must follow the walk, which has just switched off the root's box too. As a trigger it
        // can still be detected but blocks nothing.
        box->set_enabled(true);
        box->set_trigger(true);
    }
    set_enabled(false);
}

// Works on the dead as well: a corpse still gets a flame, while the screams need OnlyOnce2. Each
// call adds another flame.
bool NPCcontrol::ManOnFire() {
    if (removed_by_thinning_) return stages.note(false, "ManOnFire");
    pf::Object& self = object();
    if (OnlyOnce2 && SoundOF1 && !ShittingSound.empty()) {
        if (self.active()) DelayPanic();
        // Cleared so that a second fire brings no second chain of screams.
        SoundOF1 = false;
    }
    if (pf::Object* fire = contract::spawn_template(game(), res::CatchFire, self.position(), self.rotation())) {
        fire->set_parent(&self, true);
        CatchFire = fire;
    }
    if (self.active() && OnFireonoff) ManOnFireBegin();
    if (DropObject) {
        // Cleared before the drop, so a pending FireStinger finds the soldier disarmed.
        MissileArmed2 = false;
        drop();
    }
    return stages.note(true, "ManOnFire");
}

// Screams: 1 in 2 a quieter one, 1 in 3 a full one, 1 in 4 one at full or half volume, with pauses.
void NPCcontrol::DelayPanic() {
    // The three stages draw independently, and a stage without a scream goes on to the next at
    // once. All three stay silent in 1/2 times 2/3 times 3/4, a quarter of the cases.
    if (random().range(1, 3) == 1) {
        play(ShittingSound, Soundlevel / 1.5f);
        invoke(&NPCcontrol::DelayPanicSecond, double(random().range(0.5f, 5.0f)));
    } else {
        DelayPanicSecond();
    }
}

void NPCcontrol::DelayPanicSecond() {
    if (random().range(1, 4) == 1) {
        play(ShittingSound, Soundlevel);
        invoke(&NPCcontrol::DelayPanicThird, double(random().range(0.5f, 5.0f)));
    } else {
        DelayPanicThird();
    }
}

void NPCcontrol::DelayPanicThird() {
    if (random().range(1, 5) == 1) play(ShittingSound, Soundlevel / float(random().range(1, 3)));
}

// The burning run: a moment's shock, the sprint, then one or two burning bits dropped on the way.
void NPCcontrol::ManOnFireBegin() {
    // Held until ManOnFireSecondBit, 2 to 6.8 s later, so another fire in the meantime adds a
    // flame but no second run.
    OnFireonoff = false;
    invoke(&NPCcontrol::ManOnFireRun, double(random().range(0.0f, 0.8f)));
}

void NPCcontrol::ManOnFireRun() {
    // A false ASonoff means a sprint is under way; a second one would leave two chains switching
    // the same flags.
    if (object().active() && ASonoff) Addspeed();
    if (Civl) set_anim("Onfire", true);
    if (Pig && !Chicken) {
        set_anim("Running", false);
        set_anim("Onfire", true);
    }
    if (Chicken) set_anim("Shitting", true);
    invoke(&NPCcontrol::ManOnFireFirstBit, double(random().range(1, 4)));
}

void NPCcontrol::ManOnFireFirstBit() {
    // A bit falls here in 1 run of 3 and in the next stage in 1 of 4, so half the runs (2/3 times
    // 3/4) leave none.
    if (random().range(1, 4) == 1) contract::spawn_template(game(), FireBit, object().position(), object().rotation());
    invoke(&NPCcontrol::ManOnFireSecondBit, double(random().range(1, 4)));
}

void NPCcontrol::ManOnFireSecondBit() {
    if (random().range(1, 5) == 1) contract::spawn_template(game(), FireBit, object().position(), object().rotation());
    OnFireonoff = true;
}

// RUNTHIS2 lets one call through, and AddspeedEnd opens it again when a sprint is over. A call
// during a sprint still passes the gate once but starts no new sprint.
bool NPCcontrol::ShittingMan() {
    if (removed_by_thinning_ || !RUNTHIS2) return stages.note(false, "ShittingMan");
    if (Chicken) {
        set_anim("Shitting", true);
        DontMove = false;
        if (pf::Component* sh = shadow()) sh->set_enabled(true);
    }
    if (DropObject) {
        // Disarms even when the launcher stays in hand: only 1 in 4 drops it, yet a pending
        // FireStinger no longer fires.
        MissileArmed2 = false;
        if (random().range(1, 5) == 4) drop();
    }
    if (object().active() && ASonoff) Addspeed();
    if (Civl)
        for (const char* a : {"Panic", "Climb", "Running", "Onfire"}) set_anim(a, false);
    RUNTHIS2 = false;
    return stages.note(true, "ShittingMan");
}

// Has its own gate, RUNTHIS1, so a person can react both to this and to ShittingMan within one
// sprint. The load stays in hand, and someone held by DontMove is set free.
bool NPCcontrol::ShittingManDontDrop() {
    if (removed_by_thinning_ || !RUNTHIS1) return stages.note(false, "ShittingManDontDrop");
    DontMove = false;
    if (pf::Component* sh = shadow()) sh->set_enabled(true);
    if (!NeverMove) {
        if (object().active() && ASonoff) Addspeed();
        if (Chicken) set_anim("Shitting", true);
        for (const char* a : {"Panic", "Climb", "Running", "Onfire"}) set_anim(a, false);
    }
    // Drawn even for someone who never moves; 1 civilian in 9 cries out, up to a second later.
    if (Civl && random().range(1, 10) == 2) invoke(&NPCcontrol::CloseCall, double(random().range(0.0f, 1.0f)));
    RUNTHIS1 = false;
    return stages.note(true, "ShittingManDontDrop");
}

void NPCcontrol::CloseCall() { play(CloseGunfire, Soundlevel); }

// Poison takes hold once; ToxicBool opens again when the person is next enabled.
bool NPCcontrol::ToxicSpillEnable() {
    if (removed_by_thinning_ || !ToxicBool) return stages.note(false, "ToxicSpillEnable");
    ToxicBool = false;
    StopToxic2();
    return stages.note(true, "ToxicSpillEnable");
}

// Poisoning: the person runs, shows the burning struggle, and dies 3 to 8.5 s later.
void NPCcontrol::StopToxic2() {
    Addspeed();
    pf::Object& self = object();
    if (pf::Object* spill = contract::spawn_template(game(), res::ToxicSpill, self.position(), self.rotation()))
        spill->set_parent(&self, true);
    invoke(&NPCcontrol::StopToxicSymptoms, double(random().range(0.0f, 1.5f)));
}

void NPCcontrol::StopToxicSymptoms() {
    double wait = 0.0;
    // A chicken has no struggle: its wait stays 0, so it dies when the symptoms begin, 0 to 1.5 s
    // after the spill.
    if (!Chicken) {
        set_anim("Onfire", true);
        wait = double(random().range(3, 8));
    }
    invoke(&NPCcontrol::StopToxicDeath, wait);
}

void NPCcontrol::StopToxicDeath() {
    drop();
    // Both are set before DEADman, which reads PlaySound for the cry and, through gore, ToxicDeath
    // for the burst. Someone who died in the meantime is not counted twice, as DEADman stops at
    // its own gate.
    ToxicDeath = PlaySound = true;
    DEADman();
}

void NPCcontrol::ArmStinger() {
    // The upper bound of a whole-number draw is left out, so the shot comes after 9 to 28 s.
    if (MissileArmed2 && DropObject) invoke(&NPCcontrol::FireStinger, double(random().range(9, 29)));
}

void NPCcontrol::FireStinger() {
    pf::Object* missile = MissileStinger.get();
    pf::Object* launcher = DropObject.get();
    // Not once the soldier has panicked, burned or let go of the launcher.
    if (!MissileArmed2 || !missile || !launcher || !launcher->parent()) return;
    missile->set_active(true);
    invoke(&NPCcontrol::RemovePar, 2.0);
}

void NPCcontrol::RemovePar() {
    pf::Object* missile = MissileStinger.get();
    // Two seconds have passed since the launch and the missile may be gone, so the handle is
    // tested again.
    if (!missile) return;
    missile->detach();
    if (auto* box = missile->get_component<pf::BoxCollider>()) box->set_enabled(true);
}

// The panic sprint: a burst, the panic pace, a slow-down, then ready to panic again.
void NPCcontrol::Addspeed() {
    RUN = false;
    SHIT = true;
    // Marks the sprint as under way. With a waitTime of 0.5 its stages take 0 to 0.7 s, 3 to 4 s
    // and 3 s, so AddspeedEnd sets this again after 6 to 7.7 s.
    ASonoff = false;
    SpeedBoost = true;
    set_anim("Running", false);
    invoke(&NPCcontrol::AddspeedPanic, double(random().range(0.0f, 0.7f)));
}

void NPCcontrol::AddspeedPanic() {
    set_anim("Shitting", true);
    invoke(&NPCcontrol::AddspeedSlow, double(waitTime) * double(random().range(6, 9)));
}

void NPCcontrol::AddspeedSlow() {
    set_anim("Running", false);
    // SHIT stays set, so the speed now falls back to the panic pace and not yet to the plain run.
    SpeedBoost = false;
    invoke(&NPCcontrol::AddspeedEnd, double(waitTime) * 6.0);
}

// Closes the sprint and opens the gates of ShittingMan and ShittingManDontDrop, so the person can
// be frightened anew.
void NPCcontrol::AddspeedEnd() {
    RUN = true;
    SHIT = false;
    set_anim("Running", true);
    set_anim("Shitting", false);
    ASonoff = true;
    RUNTHIS1 = RUNTHIS2 = true;
}
