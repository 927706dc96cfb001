#pragma once
// A helicopter on a root tagged "Plane" (trigger collider): it flies towards the nearest object tagged
// `CrashZone` like the other non-hostile aircraft, or stands (GROUNDED). Rounds and blasts bring it
// down: it catches fire, its wreck (`PlanHolder`, with ChopperCrash) spins faster each step and falls,
// and the helicopter with whatever of the wreck is still attached goes 10 s after the crash started.
// The blast's damage operation returns whether its stage ran, and `stages` keeps the last one.
#include <string>
#include <vector>

#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/types.hpp"

namespace pf {
struct AudioClip;
}  // namespace pf

class ChopperMove : public pf::Component {
public:
    using Link = pf::Handle<pf::Object>;

    // ---- settings (template)
    float mySpeed = 0.0f;    // units per second
    float turnspeed = 0.0f;  // turn rate; 0 means mySpeed / 14
    float PlaneHealth = 0.0f;
    float timeUpdate = 1.0f;                // seconds until the next choice of target
    std::string CrashZone = "PlaneDelete";  // "CrashPoint" once crashing
    bool GROUNDED = false;                  // stands still and never steers
    Link PlanHolder;                        // the wreck: rigid body, box collider, ChopperCrash (disabled)
    Link Fire1, Fire2, Fire3;               // optional fires, hidden until the crash
    float Soundlevel = 1.0f;
    std::vector<const pf::AudioClip*> playsound;  // crash clips
    bool RecordNews = false;
    std::string TypeOfplaneNews;

    // ---- run-time state
    std::vector<pf::Object*> Target;  // the candidates of the last choice (only valid during it)
    Link myTarget;
    pf::Vec3 LOOKoffset{0.0f};
    bool crashing = false;
    bool OnlyOnce2 = true;  // crash not yet started
    bool Onoff1 = true;     // removal timer not yet started
    pf::Vec3 V3{0.0f};      // the wreck's spin, radians per second
    float Ran1 = 0.0f;      // spin growth per step
    pf::Vec3 previous{0.0f};
    float VELx = 0.0f, VELy = 0.0f, VELz = 0.0f;

    void on_create() override;
    void on_start() override;
    void on_physics_step() override;
    void on_trigger_enter(pf::Collider& other) override;
    void on_trigger_stay(pf::Collider& other) override;

    // The blast's, after it set PlaneHealth to 0 or lowered it by 1110: at 0 or below the crash starts
    // by the blast path.
    bool CheckChopperHealth();

    // The first required part the helicopter lacks ("PlanHolder", "PlanHolder.ChopperCrash", ...), or
    // empty. Content checks every helicopter template with it.
    std::string missing_link() const;

    static void describe(pf::TypeBuilder<ChopperMove>& t);

    contract::StageLog stages;

private:
    void choose_target();
    void start_crash(bool blast);
    pf::Routine AlwaysDes();
    pf::Routine DebryTime();
};
