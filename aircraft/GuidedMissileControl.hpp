#pragma once
// The self-propelled weapons: the air-strike missile (flies to the touched point), the player-guided
// missile (steered through its own camera by the player's touch) and the drone (dropped from the bay,
// then flown like a guided missile at half speed). Each is a template carrying this component with its
// kind flag set.
//
// While one flies the bomber slows to speed 1 and the view is the weapon's: first the drop camera
// looking down from the bay, then, once the weapon is powered (2 s; a drone 3.15 s), its own forward
// camera with the distance display. It explodes on contact or after flying its range, creating the
// payload chosen in the menu (MissilePayload.hpp); the bomber's speed, its main view and its guns come
// back then, or earlier if the player leaves the view with EXIT (ExitView).
#include <string>
#include <vector>

#include "aircraft/MissilePayload.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

namespace pf {
struct AudioClip;
class AudioSource;
class ParticleSystem;
class Text;
}  // namespace pf

class GuidedMissileControl : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;

    // ---- timings and rates
    static constexpr double kDetectorDelay = 12.0;     // the impact detector switches on
    static constexpr double kColliderDelay = 2.0;      // the weapon's box collider switches on
    static constexpr double kBeepDelay = 4.0;          // beeps may start
    static constexpr double kArmingWait = 1.0;         // every weapon: from launch to its target fixed
    static constexpr double kEngineWait = 1.0;         // a missile: from then to powered flight
    static constexpr double kDroneWait = 2.15;         // a drone: from then to powered flight
    static constexpr float kDroneDrag = 10.0f;         // a powered drone's drag
    static constexpr float kLaunchSpeed = 1.0f;        // the bomber's speed while a weapon flies
    static constexpr float kSpeedStep = 0.05f;         // speed added each powered step ...
    static constexpr float kSpeedLimit = 25.0f;        // ... while at most this
    static constexpr float kTurnStep = 0.004f;
    static constexpr float kTurnRate = 0.6f;           // the turn rate from the first powered step
    static constexpr float kDroneSpeedFactor = 0.5f;
    static constexpr float kDroneTurnFactor = 1.3f;
    static constexpr float kTimerssStep = 0.1f;        // per step with a forward hit ...
    static constexpr float kTimerssShow = 0.5f;        // ... the display updates once above this
    static constexpr float kPointerBelowPixels = 20.0f;  // the steering ray passes this far below the finger
    static constexpr float kBeepPerUnit = 1.0f / 70.0f;  // beep pause per shown unit of distance
    static constexpr double kBeepPause = 0.1;
    static constexpr double kRemoveDelay = 0.1;        // the weapon object goes this long after exploding
    static constexpr std::size_t kAngleTextRoom = 160;  // three vectors of seven-digit parts

    // ---- kind (editor flags)
    bool NormalMissile = false;
    bool GuidedMissile = false;
    bool UserGuided = false;  // steered by the player's touch
    bool Drone = false;

    // ---- targets
    pf::Vec3 myTarget{0.0f};     // set by the launcher: the touched point
    pf::Vec3 FinalTarget{0.0f};  // the steering target
    pf::Vec3 DisTarget{0.0f};    // the point straight ahead
    pf::Vec3 Intelvector{0.0f};  // from the weapon to DisTarget

    // ---- flight
    float myRange = 400.0f;   // distance flown after which it explodes
    float myDist = 0.0f;      // distance flown
    float mySpeed = 5.0f;     // speed (grows while powered)
    float myTurnSpeed = 0.0001f;
    bool turnAdd = true;
    bool onoff = true;        // live: explodes once
    bool Armed = false;       // flying under power
    bool TurnActive = false;  // steering on
    bool AlreadyExit = false;  // the player has left the weapon's view
    bool DroneActivate = false;  // a drone is under control
    bool HitWater = false;
    std::uint32_t Maskedlayers = 0xFFFFFFFFu;  // layers of the forward and steering rays

    // ---- payload selection (read from the store before the first frame)
    float DroneSelect = 0.0f, NORMALmissileSelect = 0.0f, GUIDEDmissileSelect = 0.0f;

    // ---- parts
    ObjectLink MissileCam;    // the forward camera (its display is a child)
    ObjectLink DroneDropCam;  // looks down from the bay until the weapon is powered
    pf::Handle<pf::ParticleSystem> MissileParticals1, MissileParticals2;  // exhaust; a lens flare on the second
    ObjectLink DroneBody, MissileBodyHR, EngineStart;
    pf::TemplateRef ScorchMark, Detector;
    ObjectLink ImpactDetector;  // holds the ImpactDetector volume; hidden until kDetectorDelay

    // ---- display
    pf::Handle<pf::Text> Distance, AngleOfAttack;
    float Timerss = 0.0f;
    float dist = 0.0f;  // the last shown distance

    // ---- sound
    float Soundlevel = 1.0f;
    std::vector<const pf::AudioClip*> MissileReleace, MissileEngage, MissileBeeps;
    bool beepingOn = false;
    bool checkBeepingOn = false;

    // ---- found by name before the first frame
    ObjectLink Bomber;             // "Bombdrop"
    ObjectLink BomberMain;         // "BOMBERPLANE"
    ObjectLink BomberFlyTooPoint;  // "FlyAimPoint"
    ObjectLink CloudsSide;         // "CloudsUpper (SIDE)"
    ObjectLink CloudsSideSat;      // "CloudsUpper(SideSat)"

    static void describe(pf::TypeBuilder<GuidedMissileControl>& t);

    void on_start() override;
    void on_physics_step() override;
    void on_collision_enter(const pf::Collision& c) override;

    // ---- buttons
    void ExitView();    // leave the weapon's view; the weapon flies on to its last target
    void FindTarget();  // steer at the launcher's target again

    void ActivateDetector();
    void Explode();

    weapons::MissileKind kind() const;
    // The payload this weapon creates now ("" for none).
    std::string_view payload() const;
    // The text the distance display shows for a raw distance d: round-half-even(d x 10) x 0.2.
    static float shown_distance(float d);

private:
    pf::Routine ColliderOn();
    pf::Routine WeaponArmed();
    pf::Routine BeepDelay();
    pf::Routine EnableAlarm();
    void steering_input();
    void flight();
    void update_display(const pf::Vec3& ahead);
    void set_box_collider(bool on);
    void set_clouds(bool on);
    void restore_bomber();
    void play_random(const std::vector<const pf::AudioClip*>& clips);
    void set_exhaust_flare(bool on);
    static void show(const ObjectLink& link, bool on);

    pf::Handle<pf::AudioSource> voice_;  // the weapon's own source, if any
    pf::Vec2 last_pointer_{0.0f};  // the pointer's last place off the UI
    bool pointer_known_ = false;
};
