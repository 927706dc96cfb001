#pragma once
// A person or farm animal on an object tagged "NPC": it runs towards the nearest "RunPoints" object
// with a wide random offset, steers away from obstacles, spreads panic to the people it runs into, and
// dies once (ragdoll, counts, drone line). Every damage operation returns whether its stage ran, and
// `stages` keeps the last one.
#include <cstdint>
#include <string>
#include <vector>

#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

namespace pf {
class Animator;
class AudioClip;
}  // namespace pf

class NPCcontrol : public pf::Component {
public:
    // ---- kind (editor)
    bool Civl = false;    // civilian casualty; the sweep reads it
    bool Milit = false;   // military casualty (both flags count twice)
    bool Chicken = false, Pig = false;  // livestock; Pig also picks the pig's walking factor
    bool Human = false;   // walking factor 2.25 (a pig 1.7; both apply when both are set)
    bool MissileArmed2 = false;  // holds a ready missile: turns to face the player
    bool AK47 = false;
    bool NoSpecialCount = false;  // the death adds no promotion points

    // ---- links (editor)
    pf::Handle<pf::Object> AnimatorPeople;  // carries the body's animator
    pf::Handle<pf::Object> DropObject;      // carried in the hands while it has a parent
    pf::Handle<pf::Object> MissileStinger;  // an armed soldier's missile, inactive on the launcher until fired
    pf::Handle<pf::Object> AK;              // the rifle child whose gun fires the bursts
    // Ragdoll parts: box collider (off while alive) and rigid body each.
    pf::Handle<pf::Object> Torso, LeftLeg, RightLeg, LeftArm, RightArm, ExtraCollider1, ExtraCollider2;
    std::vector<pf::TemplateRef> BODYpart;  // loose parts a gory death throws (two, each drawn)
    pf::Handle<pf::Object> SkinMeshBody;    // carries the body's mesh renderer
    std::string Part1, Part2, Part3;        // dismembered body meshes, by mesh name
    pf::TemplateRef FireBit;                // a small fire dropped while burning
    pf::Handle<pf::Object> HeightOB;        // a body part with HightHit
    pf::Handle<pf::Object> TargetSystem;    // the target line pointing at this person (its SpawnLine)
    std::vector<const pf::AudioClip*> DeathSound, ShittingSound, CloseGunfire;  // empty: silent
    float Soundlevel = 1.0f;                // volume of every sound the person plays
    bool CustomAnimation = false;           // start the body in a state of its own
    std::string CustomStartanimation, CustomStartanimation1, CustomStartanimation2, CustomStartanimation3;

    // ---- movement settings (editor)
    float Min = 0.9f, Max = 1.1f;   // range of RandomAnimSpeed
    float mySpeed = 3.0f;           // current speed
    float myTurnSpeed = 0.1f;       // steering rate factor
    float turnspeed = 90.0f;        // an armed soldier's aim, degrees per second
    float LOS1 = 95.0f, LOS2 = 50.0f;  // spread of the re-pick offset
    float waitTime = 1.0f;          // time unit of the panic sprint and the turn-away
    std::uint32_t Maskedlayers = 0xFFFFFFFFu;  // what the forward ray sees
    bool NoObsticals = true;        // steer towards the run target (false: away from it)
    bool MoveSlowWounded = false, MoveSlowDead = false, CantJump = false;
    bool NeverMove = false;

    // ---- reaction state (others write some of it)
    bool PlaySound = false;  // set first: the death is audible
    float BPchance = 1.0f;   // loose body parts only while 1
    bool DontMove = false;
    bool OnlyOnce2 = true;   // alive
    bool RUNTHIS1 = true, RUNTHIS2 = true;  // the two panic reactions may still run
    bool ToxicBool = true;   // poisoning may still start
    bool OnFireonoff = true; // no burning run under way
    bool ASonoff = true;     // a panic reaction may start the sprint
    bool SWIM = false, SpeedBoost = false, RUN = false, WALK = false, SHIT = false;
    bool DoubleSCount = false;  // the death counts double towards promotion (set by thinning)
    float MAXSpawnNo = 1.0f;    // the thinning draw, 1 or 2
    float PartsNo = 1.0f;       // gore choice, 1..3
    std::string BodyPartMesh;   // the body mesh that PartsNo chose
    bool SoundOF1 = false;      // the fire scream may still start (set before the first frame)
    bool ToxicDeath = false;    // the death was by poison: poison bursts replace blood
    pf::Handle<pf::Object> CatchFire;  // the last fire effect on the person
    pf::Handle<pf::Object> Shaddow;    // the shadow, detached at death

    // ---- movement state
    bool ClimbFenceWall = false, NoObsticalsNear = false;
    bool OverAllonce = true;   // the obstacle look-ahead is due
    bool SkipOnce = true;      // phase flag, flips at every re-pick
    float tt = 0.0f, t2 = 0.0f, TimerCount = 0.0075f;
    float RandomAnimSpeed = 1.0f;
    pf::Vec3 LOOKoffset{0.0f};
    std::vector<pf::Handle<pf::Object>> myTarget;  // every "RunPoints" object
    pf::Handle<pf::Object> myTargetgo;              // the chosen run target
    pf::Handle<pf::Object> myTargetplayer;          // "TargetPlayer"
    pf::Vec3 LNPosition{0.0f};
    pf::Quat LookAtrotation1{1.0f, 0.0f, 0.0f, 0.0f};

    // ---- engine calls
    void on_create() override;
    void on_enable() override;
    void on_start() override;
    void on_physics_step() override;

    // ---- operations other components call
    bool DEADman();
    bool ManOnFire();
    bool ShittingMan();
    bool ShittingManDontDrop();
    bool ToxicSpillEnable();
    void ArmStinger();
    void DropNow();
    void GetOutofCar() { mySpeed = 4.0f; }
    void SwimmingTime();

    // ---- timed steps
    void StartHide();
    void GetHeavy();
    void DisableColiders();
    void AddspeedPanic();   // the panic sprint's second stage
    void AddspeedSlow();    // third stage
    void AddspeedEnd();     // the person can panic again
    void StopAndTurnCloseEnd();
    void StopAndClimbOver();
    void StopAndClimbEnd();
    void CheckHight();
    void CheckShaddows();
    void CloseCall();
    void DelayPanic();       // the screams, three stages
    void DelayPanicSecond();
    void DelayPanicThird();
    void ManOnFireBegin();   // the burning run, four stages
    void ManOnFireRun();
    void ManOnFireFirstBit();
    void ManOnFireSecondBit();
    void StopToxic2();       // poisoning: panic, symptoms, death
    void StopToxicSymptoms();
    void StopToxicDeath();
    void FireStinger();
    void RemovePar();

    // Picks the nearest "RunPoints" object still in the scene (ties keep the first).
    void pick_target();
    pf::Animator* animator() const;

    static void describe(pf::TypeBuilder<NPCcontrol>& t);

    contract::StageLog stages;

private:
    void Addspeed();
    void StopAndTurnClose();
    void StopAndClimb();
    void drop();
    void set_anim(const char* name, bool on);
    void set_body_mesh();
    void play(const std::vector<const pf::AudioClip*>& clips, float volume);
    pf::Component* shadow() const;
    void gore();
    void look_ahead();
    bool removed_by_thinning_ = false;
};
