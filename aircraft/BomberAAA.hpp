#pragma once
// The bomber's three guns and its missile launcher, on "Bombdrop". A touch held on the ground spots
// (colliders tagged "AAtarget") swings the main camera toward the aim, pushes the bomber sideways and
// fires the selected gun at the touched point at the gun's own rate; while a missile kind is armed
// (AirStrike) the touch launches one missile there instead. Each gun has four ammunition types with
// stocks kept in LevelPointControl; every shot lowers the stock, raises the gun's total and reports
// through the gun's channel of UpdateStats (the flag set just before the call and cleared just after).
//
// Rounds come from the round pool (RoundPool), so spent rounds are used again. When the level starts,
// the guns warm the pool with the rounds and hit effects they can have out at once, so that firing
// takes free ones and builds none.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class LevelPointControl;
enum class HudText : std::uint8_t;

namespace pf {
struct AudioClip;
class Camera;
class ParticleSystem;
class RigidBody;
}  // namespace pf

class BomberAAA : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;

    static constexpr double kStartDelay = 0.3;      // guns chosen this long after the first frame
    static constexpr double kAirStrikeWindow = 4.0;  // AirStrikeCall's missile mode
    // Gun aim: this far above the touch, in pixels of a 1080-pixel-tall screen (scaled to the screen's
    // height, so the aim is the same at any window size).
    static constexpr float kAimAbovePixels = 100.0f;
    static constexpr float kCameraFollow = 0.5f;     // camera swing toward the aim, per second
    static constexpr float kCameraSettle = 0.02f;    // ... then toward "ReferancePoint2", per degree and second
    static constexpr float kPushPerTurn = 22000.0f;  // sideways push per unit of the camera's turn (quaternion y)
    static constexpr float kPushLeftTurn = -0.11f;   // at or below this turn ...
    static constexpr float kPushLeft = -2420.0f;     // ... the push is this
    static constexpr int kGatlingSoundEvery = 4;     // the gatling sounds every 4th shot
    inline static const pf::Vec3 kMissileOffset{0.0f, -0.9f, -4.0f};

    // ---- links (found when created, or set in the scene)
    ObjectLink MainMomber;               // "BOMBERPLANE"
    pf::Handle<pf::RigidBody> RD;        // its rigid body
    pf::Handle<pf::Camera> MCam;         // the camera of "Main Camera"
    ObjectLink ReferancePoint2;          // "ReferancePoint2": where the camera settles
    ObjectLink RefrancePoint;            // turned toward the target
    std::uint32_t Maskedlayers = 0xFFFFFFFFu;  // layers of the aiming ray
    ObjectLink GunPos1, GunPos2, GunPosCentre;  // left, right and centre muzzles
    ObjectLink DropPoint;                // where missiles leave
    ObjectLink LevelControl;             // "LevelControl"

    // ---- aim
    pf::Vec3 myTarget{0.0f};  // the last aimed point
    float AimError = 0.0f;
    bool Targetobj = false;   // the guns have a target and keep pointing at it
    bool AutoAming = true;    // a touch is aiming in this step

    // ---- selection
    bool Gun = false, CentreGun = false, ValcenGun = false;  // 50 cal, gatling, cannon
    bool AirStrike = false;      // the next aimed touch launches a missile
    bool Guidedmissile = false;  // ... the player-guided kind
    float WeaponSelect = 0, AmmoSelectGatling = 0, AmmoSelectAA = 0, AmmoSelectValcan = 0;
    bool GatlingtypeStandard = false, GatlingTYPE1 = false, GatlingTYPE2 = false, GatlingTYPE3 = false;
    bool AAtypeStandard = false, AATYPE1 = false, AATYPE2 = false, AATYPE3 = false;
    bool ValctypeStandard = false, ValcTYPE1 = false, ValcTYPE2 = false, ValcTYPE3 = false;
    ObjectLink GatlingtypeStandardGBJ, GatlingTYPE1GBJ, GatlingTYPE2GBJ, GatlingTYPE3GBJ;
    ObjectLink AAtypeStandardGBJ, AATYPE1GBJ, AATYPE2GBJ, AATYPE3GBJ;
    ObjectLink ValctypeStandardGBJ, ValcTYPE1GBJ, ValcTYPE2GBJ, ValcTYPE3GBJ;
    ObjectLink GatlingGun, FiftymmGun, BigFookenGun;  // the gun models

    // ---- firing
    float projectileSpeed = 150.0f;
    float coolDown = 0.2f;
    float timer = 0.0f;
    int AAAammo = 1;  // the guns fire only while it is at least 1
    pf::TemplateRef projectileGatling, projectileGatlingT1, projectileGatlingT2, projectileGatlingT3;
    std::vector<pf::TemplateRef> projectileAA;  // one drawn per side muzzle
    pf::TemplateRef projectileAAT1, projectileAAT2, projectileAAT3, projectileAAhidden;
    pf::TemplateRef projectileValcan, projectileValcanT1, projectileValcanT2, projectileValcanT3;
    pf::Handle<pf::ParticleSystem> Emmiter1L, Emmiter2R, EmmiterCenter;
    float Soundlevel = 1.0f;
    std::vector<const pf::AudioClip*> playsoundminigun, playsound, playsoundVulcungun;
    float Secondfire = 0;  // the gatling's shots since its last sound

    // ---- missiles
    std::vector<pf::TemplateRef> Missile, Missile2guided;  // air-strike and guided missiles
    ObjectLink AirStrikeButton;

    static void describe(pf::TypeBuilder<BomberAAA>& t);

    void on_create() override;
    void on_start() override;
    void on_physics_step() override;

    // ---- buttons
    void SwithAAweapons();           // next gun
    void SwithAAammoTypesGatling();  // next ammunition type of a gun
    void SwithAAammoTypesAA();
    void SwithAAammoTypesValcan();
    void AirStrikeCall();            // missile mode for 4 s

    // ---- called by other components
    void CheckAAweapons();  // applies WeaponSelect without advancing it
    void BackToGuns();      // a missile or drone ended: AirStrike off, the guns again
    void DelayStart();

    // ---- fire operations
    void FireCenter();        // the gatling
    void Fire();              // the 50 cal guns
    void FireCenterValcen();  // the cannon

    // ---- the guns as data
    struct AmmoType {
        bool BomberAAA::*flag;
        bool LevelPointControl::*level_flag;  // the same-named flag of the level state
        float LevelPointControl::*stock;
        ObjectLink BomberAAA::*indicator;
        float timer_after_shot;  // the value the cool-down timer takes after a shot
        pf::TemplateRef BomberAAA::*round;  // null: a random element of projectileAA per side muzzle
    };
    enum class Muzzles { Centre, CentreAndSides };
    enum class Sound { EveryFourth, EveryShot };
    struct GunSpec {
        std::string_view name;
        int select;  // WeaponSelect value
        bool BomberAAA::*flag;
        ObjectLink BomberAAA::*model;
        float BomberAAA::*ammo_select;
        std::array<AmmoType, 4> types;  // standard, type 1, type 2, type 3
        float stock_per_shot;
        Muzzles muzzles;
        float speed_divisor;  // round speed = projectileSpeed / this
        std::vector<const pf::AudioClip*> BomberAAA::*clips;
        Sound sound;
        bool LevelPointControl::*channel;  // UpdateStats channel
        float LevelPointControl::*total;
        HudText stock_text;  // the head-up display text of the selected type's stock
    };
    enum GunIndex : std::size_t { kGatling = 0, kFiftyCal = 1, kCannon = 2 };
    static const std::array<GunSpec, 3> kGuns;

    // The selected ammunition type of a gun (its first set flag), or null.
    const AmmoType* selected_type(const GunSpec& gun) const;

    // Seconds from one shot of an ammunition type to the next while the touch is held: the cool-down
    // timer restarts at the type's value and grows by one physics step a step until above coolDown.
    double shot_interval(const AmmoType& type) const;
    // The round templates one shot of a gun and type fires, with how many of each it can fire (the
    // 50 cal's side muzzles may both draw the same template of projectileAA).
    struct ShotRounds {
        const pf::TemplateRef* round;
        int per_shot;
    };
    void shot_rounds(const GunSpec& gun, const AmmoType& type, std::vector<ShotRounds>& out) const;
    // Warms the round pool before play. Every ammunition type with stock can have as many rounds in
    // flight as it fires in its rounds' longest life, and as many of each hit effect its rounds hand
    // out as it fires in the effect's life, never more than its stock fires; only one type fires at a
    // time, so each template gets the most that one type needs. The sounds of the shots get as many
    // one-shot voices as the gun that needs most can have playing at once. Runs when the level starts.
    void warm_rounds();

private:
    void apply_weapon_select();
    void follow_stock(const GunSpec& selected);
    void switch_ammo(const GunSpec& gun);
    void fire(const GunSpec& gun);
    void round(const pf::TemplateRef& templ, const ObjectLink& muzzle, float speed);
    void report(bool LevelPointControl::*channel);
    void launch_missile();
    void aim();
    // Where in the view a pointer at `pixel` aims the guns (as Camera::view_point_to_ray takes it).
    pf::Vec2 aim_point(const pf::Vec2& pixel, const pf::Vec2& screen) const;
    void swing_camera();
    pf::Routine ResetAirStrike();
    LevelPointControl* level();
};
