#pragma once
// An enemy gun or missile-site turret. The sweep arms it; WaitMove seconds later it turns its base
// (yaw) and tilts its barrel (at half the rate) towards "TargetPlayer" until DisarmTime after the
// arming. The player's rounds entering its trigger volume cost hit points by calibre, blasts destroy
// it; at 0 it explodes once. A captured building makes it friendly: it stops aiming. Its volume is
// also its range: once the aim point has left it, the turret aims no more. Missile sites read ARMED.
// Every damage operation returns whether its stage ran, and `stages` keeps the last one.
#include <string_view>
#include <vector>

#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class TurretControl : public pf::Component {
public:
    static constexpr float kDefaultWaitMove = 6.0f;     // a WaitMove of 0 means this
    static constexpr float kDefaultDisarmTime = 24.0f;  // a DisarmTime of 0 means this
    static constexpr float kTotalDestroy = 1000.0f;     // what TotalDestroySam takes
    static constexpr float kTiltRate = 0.5f;            // the tilt turns at half the base's rate
    static constexpr float kRemoveDelay = 0.1f;         // seconds from the explosion to the removal

    // Hit points the player's rounds take, by the round's tag.
    struct RoundDamage {
        std::string_view tag;
        float damage;
    };
    static const RoundDamage kRoundDamage[3];

    // ---- settings (editor)
    float TurretHealth = 30.0f;
    std::vector<pf::TemplateRef> TurretExplode;  // one is picked at random on destruction
    float turnspeed = 60.0f;                     // degrees per second
    pf::Handle<pf::Object> BASEturn, aimtilt;    // turns about the vertical; tilts the barrel
    float WaitMove = 0.0f, DisarmTime = 0.0f;
    pf::Handle<pf::Object> SteamPoint;    // with SteamCont: leaks at destruction (optional)
    pf::Handle<pf::Object> CapturePoint;  // with LEVELtargets: its building (optional)

    // ---- state
    pf::Handle<pf::Object> myTarget;  // "TargetPlayer" until it leaves the volume
    pf::Vec3 LNPosition{0.0f}, LNPosition2{0.0f};
    pf::Quat LookAtrotation1{1.0f, 0.0f, 0.0f, 0.0f}, LookAtrotation2{1.0f, 0.0f, 0.0f, 0.0f};
    bool OnlyOnce = true;  // not yet destroyed
    bool ARMED = false, MOVE = false, FRENDLY = false;

    static void describe(pf::TypeBuilder<TurretControl>& t);

    void on_create() override;
    void on_enable() override;
    void on_physics_step() override;
    void on_trigger_enter(pf::Collider& other) override;
    void on_trigger_exit(pf::Collider& other) override;

    // The sweep reached the site.
    void ArmSystem();
    void Waitmove() { MOVE = true; }
    void DisarmSystem() { ARMED = MOVE = false; }
    // A blast: 1000 hit points off, then the destruction check.
    bool TotalDestroySam();
    // Explodes once when the hit points are gone; true when it did now.
    bool CheckDestroyed();
    void RemoveTurret();

    contract::StageLog stages;
};
