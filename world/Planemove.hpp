#pragma once
// A non-hostile aircraft on a root tagged "Plane" (trigger collider, kinematic body without gravity):
// it flies towards the nearest object tagged `CrashZone` (exit points), may wait parked and take off
// when the bomber's sweep passes, and is brought down by gun rounds or blasts. A downed aircraft burns,
// spins and falls, then breaks up once, on the ground or in the air, throwing its parts, explosion and
// debris and counting casualties, the aircraft and the cost. The blast's damage operation returns
// whether its stage ran, and `stages` keeps the last one.
#include <string>
#include <vector>

#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

namespace pf {
struct AudioClip;
}  // namespace pf

class Planemove : public pf::Component {
public:
    using Link = pf::Handle<pf::Object>;

    // ---- flight settings (template)
    float mySpeed = 0.0f;     // current speed, units per second; the template value is the cruise speed
    float PlaneHealth = 0.0f; // hit points
    float timeUpdate = 1.0f;  // seconds until the next choice of target
    std::string CrashZone = "PlaneDelete";  // tag steered towards; "CrashPoint" once crashing
    bool TakeOff = false;         // rolls straight ahead without steering until lift-off
    bool EnginsOff = false;       // parked: does not move until its take-off starts
    bool FighterTakeOff = false;  // Engin1 and Engin2 stay hidden until the take-off
    bool SlowStart = false;       // speed and turn rate ramping up (the take-off sets it)
    float RotateMinMax1 = 0.0f, RotateMinMax2 = 0.0f;  // crash spin bounds, degrees per step; 0: 0.2 and 0.3

    // ---- kind (each tested on its own)
    bool Plane1 = false;       // airliner or cargo plane
    bool Plane1small = false;  // with Plane1: a small plane
    bool Fighter1 = false;
    bool Drone1 = false;

    // ---- parts (template); PlanHolder, the wings, PlaneBody, Cockpit and Tail are required
    Link PlanHolder;          // the intact body, hidden at the break-up
    Link Wing1, Wing2;        // each with a rigid body and AircraftWing
    Link PlaneBody, Cockpit, Tail;  // break-up pieces with rigid bodies, hidden until then
    Link Engin1, Engin2, Engin3, Engin4;             // optional, optionally with PlaneEngin
    Link CrashSmoke1, CrashSmoke2, CrashSmoke3, CrashSmoke4;  // optional, hidden in the template

    // ---- sounds, effects, news (template)
    float Soundlevel = 1.0f;
    std::vector<const pf::AudioClip*> playsound;   // crash start
    std::vector<const pf::AudioClip*> playsound2;  // break-up
    std::vector<pf::TemplateRef> CrashDebry1, PlaneExplode, PlaneExplodeWATER;
    std::string AlertText;  // a drone-view line when created; empty for none
    bool RecordNews = false;
    std::string TypeOfplaneNews;  // "PLANE", "DRONE", "CHOPPERBUSINESS" or "CHINOCK"

    // ---- run-time state
    Link myTarget;
    std::vector<pf::Object*> Target;  // the candidates of the last choice (only valid during it)
    pf::Vec3 LOOKoffset{0.0f};
    float Rotate1 = 0.0f, Rotate2 = 0.0f;
    bool crashing = false;
    float mySpeedOrg = 0.0f, turnspeedOrg = 0.0f;
    float turnspeed = 0.2f;
    pf::Vec3 previous{0.0f};
    float VELx = 0.0f, VELy = 0.0f, VELz = 0.0f;
    float Ammount = 0.0f;  // drawn at a ground break-up
    Link Levelcontrol, DronText;
    bool OnceSS = true;      // take-off not yet started
    bool OnlyOnce2 = true;   // crash not yet started
    bool OnlyOnce3 = true;   // break-up timer not yet started
    bool OnlyOnce4 = true;   // no break-up yet
    bool OnlyOnce = true;    // break-up effects not yet played

    // ---- engine calls
    void on_create() override;
    void on_physics_step() override;
    void on_trigger_enter(pf::Collider& other) override;
    void on_trigger_stay(pf::Collider& other) override;

    // ---- operations
    // The blast's: starts the crash once (the caller then sets PlaneHealth to 0).
    bool Crashthisplane();
    void StartTakeoff();
    void StartLiftOff();
    // The air break-up, run by the break-up timer; nothing once the aircraft has broken up.
    void PlaneDestroy();

    // The first required link the aircraft lacks ("PlanHolder", "Wing1", "Wing1.AircraftWing", ...),
    // or empty when it has them all. Content checks every aircraft template with it.
    std::string missing_link() const;

    static void describe(pf::TypeBuilder<Planemove>& t);

    contract::StageLog stages;

    enum class Path { Ground, Air };

private:
    void choose_target(bool first);
    void start_crash(bool blast);
    void ground_break_up(bool water);
    void play_break_up_sound();
    void count(Path path);
    void free_parts();
    pf::Routine TotalDestroyDelay();
    pf::Routine DebryTime(bool water);
    bool take_off_due_ = false;
};
