#pragma once
// A load the bomber drops under a parachute: a paratrooper, a medic, an engineer, a supply crate, or a
// load in bomb mode that sheds its chute 3 s after it is created. While it scans (ONCE) a short ray
// along the axis it hangs on looks for what lies below: plain ground collapses the canopy (and lands
// and releases a trooper), a landing zone rescues or captures its mission target, a supply object
// pays gold (troopers off the drop zone) or cash and supplies (crates on it). A blast stops the scan
// and, with ShootFire, burns the load.
#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/object.hpp"
#include "platform/core/types.hpp"

class Parashootcontrol : public pf::Component {
public:
    static constexpr float kScanLength = 9.0f;     // units of the down-ray
    static constexpr double kDetachAfter = 3.0;    // bomb mode sheds the chute this long after start
    static constexpr double kBounceAfter = 0.2;    // a trooper on the ground lands ...
    static constexpr double kReleaseAfter = 0.6;   // ... and is released
    static constexpr int kGoldMin = 1, kGoldEnd = 5;      // gold bars a trooper finds: 1..4
    static constexpr int kCashMin = 20, kCashEnd = 180;   // cash a crate delivers: 20..179

    // Which load this is (set on the load's template).
    bool Marrien = false;
    bool Medic = false;
    bool Macannic = false;
    bool Cargo = false;
    bool BOMBmode = false;   // sheds its chute in the air and falls free
    bool ShootFire = false;  // a blast sets it on fire (without it a blast only stops the scan)
    bool ONCE = false;       // the ground scan runs; set before the first frame

    pf::Handle<pf::Object> Parashoottop;     // the canopy (animator: "CalapsShoot", "Shrink")
    pf::Handle<pf::Object> Parashootbottom;  // the lower chute, on a breakable joint
    pf::Handle<pf::Object> MainBody;         // the trooper or crate body (animator: "Landtroop")
    pf::Handle<pf::Object> HipBone;          // the rag-doll's root body, kinematic until released
    pf::Handle<pf::Object> OnFire;           // may be empty; shown when the load burns
    pf::Handle<pf::Object> Body, Leg, Leg2;  // the burnt trooper's loose parts
    pf::LayerMask Maskedlayers = 0;          // what the ground ray tests
    pf::Handle<pf::Object> LevelControler;   // "LevelControl", found when a supply object is met

    static void describe(pf::TypeBuilder<Parashootcontrol>& t);
    void on_start() override;
    void on_physics_step() override;

    void Detachnow();
    void Bounce();
    void Disconect();
    // A blast caught the load: the scan stops; with ShootFire it burns. Returns whether the stage ran
    // (the first call on a load).
    bool CatchFire();

    bool burning = false;
    contract::StageLog stages;

private:
    void landed_on_ground();
    void landed_on_zone(pf::Object& zone);
    void landed_on_supplies(pf::Object& supplies);
    void canopy(std::string_view parameter);
    void show_on_big_channel(std::string_view text);
};
