#pragma once
// An enemy homing missile. Enabling it is its launch: engine on, counted as a missile fired at the
// player, launch smoke, the missile alarm on. Each step it speeds up and steers harder, towards a flare
// when there is one, else the bomber's aim point ("TargetPlayer"), re-picking every second step. It
// explodes once: at the end of its range, on the ground, on the bomber (a hit costs it health), when
// the player's rounds have taken its hit points, or in a blast; a nuclear blast breaks it apart. Each
// damage operation returns whether its stage ran, and `stages` keeps the last one.
#include <string_view>

#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

namespace pf {
class ParticleSystem;
}  // namespace pf

class AirStrike : public pf::Component {
public:
    static constexpr float kSpeedGain = 0.025f;    // speed added every step
    static constexpr float kTurnGain = 0.002f;     // steering rate added every step, up to kTurnMax
    static constexpr float kTurnMax = 1.0f;
    static constexpr float kRetargetSteps = 1.0f;  // re-pick when the step count exceeds this
    static constexpr double kRemoveDelay = 0.1, kRemoveDelayNuke = 0.03;
    static constexpr float kWreckSpeed = 6.0f;     // the falling wreck's speed along the missile's facing

    // Hit points a round of the player's takes, by its tag.
    struct RoundDamage {
        std::string_view tag;
        float damage;
    };
    static const RoundDamage kRoundDamage[3];

    // ---- settings (editor)
    float Health = 200.0f;
    float mySpeed = 5.0f;
    float myTurnSpeed = 0.0f;
    bool myTurnSpeedset = true;  // the steering rate still grows
    float myRange = 400.0f;
    pf::TemplateRef explosion, Fallexp, HitBits, LaunchSmoke;
    pf::Handle<pf::Object> LaunchSmockPos, LaunchSmokeAttach, EnginStart;
    bool ParentLaunchSmoke = false;
    pf::Handle<pf::ParticleSystem> MissileParticals1;  // the trail, left behind at the end

    // ---- state
    float HitAmout = 0.0f;  // the last hit's damage
    float myDist = 0.0f;
    float timer = 0.0f;
    pf::Handle<pf::Object> myTarget;
    pf::Handle<pf::Object> ALARM;  // "GLASS"
    bool onoff = true;      // live
    bool OnlyOnce = true;   // can still be shot down
    bool OnlyOnce2 = true;  // launch not yet counted
    bool OnlyOnce3 = true;  // not yet exploded

    static void describe(pf::TypeBuilder<AirStrike>& t);

    void on_enable() override;
    void on_physics_step() override;
    void on_collision_enter(const pf::Collision& c) override;
    void on_trigger_enter(pf::Collider& other) override;

    bool Explode();
    bool ExplodeNuke();
    void RemoveMissile();

    contract::StageLog stages;

private:
    void end_flight();  // the trail left behind, not live, the alarm off
};
