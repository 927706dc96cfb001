#pragma once
// The gun of an enemy turret or a rifle soldier. While the sweep has it armed and the bomber is inside
// its trigger volume, it fires a round every coolDown seconds (after StartDelay before the first),
// each with a random spread sideways and up and 0.9 to 1.1 times projectileSpeed forward, from one or
// two barrels; every second shot is heard and shows the muzzle flash and a shell case. In rifle mode
// (AK47) the bomber's presence starts bursts instead: 1 to 3 cycles of three quick shots. StopC stops
// it for good (its soldier died).
#include <cstddef>

#include "platform/audio/audio_fields.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

namespace pf {
class Animator;
class ParticleSystem;
}  // namespace pf

class TurretFireAA : public pf::Component {
public:
    static constexpr float kDefaultMissDistance = 4.0f;  // a MissDistance of 0 means this
    static constexpr double kDisarmDelay = 38.0;         // from Disarm to DisarmNow
    static constexpr double kBurstShotGap = 0.1;         // seconds between a burst's three shots
    static constexpr int kBurstShots = 3;
    static constexpr double kNextCycle = 1.0;            // wait before the next burst cycle
    static constexpr int kShortestWait = 2, kLongestWait = 5;  // whole seconds before a burst cycle's shots

    // ---- settings (editor)
    pf::TemplateRef projectile;  // the round, with EnemieAA
    float projectileSpeed = 60.0f;
    float coolDown = 1.0f;       // seconds between shots
    float StartDelay = 0.0f;     // extra wait before the first shot
    float MissDistance = 0.0f;   // spread of the sideways and vertical speed
    bool twobarrell = false;
    pf::Handle<pf::Object> barrell2;
    const pf::AudioClip* FireShellSound = nullptr;
    float Soundlevel = 1.0f;
    bool PlaySound = true;
    bool EmptyShellsON = false;
    pf::Handle<pf::Animator> MuzzleFlash, MuzzleFlash2;
    pf::Handle<pf::ParticleSystem> ShellSpawn, ShellSpawn2;
    bool AK47 = false;  // rifle mode

    // ---- state
    float timer = 0.0f;
    pf::Handle<pf::Object> mtp;  // the bomber while inside the volume
    bool Armed = false;
    bool Shellcase = false;

    static void describe(pf::TypeBuilder<TurretFireAA>& t);

    void on_start() override;
    void on_physics_step() override;
    void on_trigger_stay(pf::Collider& other) override;
    void on_trigger_exit(pf::Collider& other) override;

    void Fire();
    void SecondBarrle();
    void Disarm() { invoke(&TurretFireAA::DisarmNow, kDisarmDelay); }
    void DisarmNow() { Armed = false; }
    // The soldier carrying it died: no more bursts and no more steady fire.
    void StopC();
    void FireAgain();

    bool stopped() const { return stopped_; }

    // Rounds of this gun out at once at most, with rounds that live `life` seconds: every barrel's
    // steady fire, and a rifle's bursts (which may come on top of it while it is armed).
    std::size_t rounds_out_at_once(double life) const;
    // Its shot sounds playing at once at most, with a clip of `length` seconds: every second shot of
    // steady fire, the first of each burst.
    std::size_t sounds_at_once(double length) const;

private:
    // At the level's start: the round pool gets room for this gun's rounds beside the other guns', and
    // the audio one-shot voices for its sounds.
    void warm_rounds();
    pf::Routine RandomFire();
    // One round from `from`, its velocity drawn in `axes`' frame; false when no round came.
    bool shoot(const pf::Vec3& from, const pf::Object& axes);
    void sound_toggle();
    void flash_and_shell(pf::Animator* flash, pf::ParticleSystem* shells);
    bool stopped_ = false;
};
