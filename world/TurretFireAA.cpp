/*
 * Fires pooled rounds from a gun, either steadily by a timer or in bursts from a routine.
 * on_trigger_stay decides which: it stores the player in mtp for on_physics_step, or, in rifle
 * mode, clears AK47 and starts RandomFire. AK47 is thus both the mode and the permission to start
 * a routine, and RandomFire gives it back when it ends. Fire, SecondBarrle and RandomFire all
 * launch through shoot, while stopped_ closes every path for good.
 */
#include "world/TurretFireAA.hpp"

#include "contract/RoundPool.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/DestroyObjectTimer.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/game.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

void TurretFireAA::describe(pf::TypeBuilder<TurretFireAA>& t) {
    t.hears_triggers_of(tag::Player);  // its range listens for the bomber alone
    t.method("Fire", &TurretFireAA::Fire)
        .method("SecondBarrle", &TurretFireAA::SecondBarrle)
        .method("Disarm", &TurretFireAA::Disarm)
        .method("DisarmNow", &TurretFireAA::DisarmNow)
        .method("StopC", &TurretFireAA::StopC)
        .method("FireAgain", &TurretFireAA::FireAgain);
    t.field("projectile", pf::field(&TurretFireAA::projectile))
        .field("projectileSpeed", pf::field(&TurretFireAA::projectileSpeed))
        .field("coolDown", pf::field(&TurretFireAA::coolDown))
        .field("StartDelay", pf::field(&TurretFireAA::StartDelay))
        .field("MissDistance", pf::field(&TurretFireAA::MissDistance))
        .field("twobarrell", pf::field(&TurretFireAA::twobarrell))
        .field("barrell2", pf::field(&TurretFireAA::barrell2))
        .field("FireShellSound", pf::field(&TurretFireAA::FireShellSound))
        .field("Soundlevel", pf::field(&TurretFireAA::Soundlevel))
        .field("PlaySound", pf::field(&TurretFireAA::PlaySound))
        .field("EmptyShellsON", pf::field(&TurretFireAA::EmptyShellsON))
        .field("MuzzleFlash", pf::field(&TurretFireAA::MuzzleFlash))
        .field("MuzzleFlash2", pf::field(&TurretFireAA::MuzzleFlash2))
        .field("ShellSpawn", pf::field(&TurretFireAA::ShellSpawn))
        .field("ShellSpawn2", pf::field(&TurretFireAA::ShellSpawn2))
        .field("AK47", pf::field(&TurretFireAA::AK47))
        .field("Armed", pf::field(&TurretFireAA::Armed));
}

void TurretFireAA::on_start() {
    // A gun entirely without spread cannot be had by setting 0, since that turns into 4.
    if (MissDistance == 0.0f) MissDistance = kDefaultMissDistance;
    warm_rounds();
}

namespace {
// Steady fire: a shot in the step the timer passes the cool-down (counted from 0 after a shot).
double steady_interval(float cool_down) { return RoundPool::steps_past(0.0f, cool_down) * pf::Time::kFixedStep; }
// Bursts of three shots, the next burst's first shot at least the shortest wait after the last.
constexpr double kBurstInterval =
    TurretFireAA::kBurstShotGap * (TurretFireAA::kBurstShots - 1) + TurretFireAA::kShortestWait;
}  // namespace

// Reads AK47 as it was set up, so it belongs before the first burst: on_trigger_stay clears the
// flag while a routine runs, and the burst rounds would then be left out.
std::size_t TurretFireAA::rounds_out_at_once(double life) const {
    std::size_t out = (twobarrell ? 2 : 1) * RoundPool::out_at_once(1.0 / steady_interval(coolDown), life);
    if (AK47) out += kBurstShots * RoundPool::out_at_once(1.0 / kBurstInterval, life);
    return out;
}

std::size_t TurretFireAA::sounds_at_once(double length) const {
    // sound_toggle plays on every second shot, hence the factor 2: one barrel sounds once in two
    // intervals, two barrels once in each.
    const double steady = (twobarrell ? 2.0 : 1.0) / (2.0 * steady_interval(coolDown));
    std::size_t out = RoundPool::out_at_once(steady, length);
    if (AK47) out += RoundPool::out_at_once(1.0 / kBurstInterval, length);
    return out;
}

void TurretFireAA::warm_rounds() {
    if (FireShellSound) game().system<pf::Audio>().warm_one_shots(sounds_at_once(FireShellSound->length));
    auto& pool = game().system<RoundPool>();
    // Room is reserved only when the projectile has a pooled life; without one there is no
    // duration to compute a count from.
    if (const auto life = DestroyObjectTimer::pooled_life(pool, projectile)) pool.warm_beside(projectile, rounds_out_at_once(*life));
    if (twobarrell) game().keep_call_room(1);  // the second barrel's shot waits half a cool-down after each shot
}

void TurretFireAA::on_physics_step() {
    if (!Armed) return;
    timer += float(time().delta);
    // The timer also runs while no bomber is inside, so a gun armed long enough fires in the first
    // step that finds mtp set. With coolDown 1 and StartDelay 0.5 the first shot needs more than
    // 1.5 s, later ones more than 1 s.
    if (mtp && !AK47 && !stopped_ && timer > coolDown + StartDelay) {
        Fire();
        timer = 0.0f;
    }
}

void TurretFireAA::on_trigger_stay(pf::Collider& other) {
    if (stopped_ || !other.object().compare_tag(tag::Player)) return;
    if (!AK47) {
        mtp = &other.object();
        return;
    }
    // Rifle mode: the bomber's presence starts a burst cycle (armed or not); the cycle's end sets
    // rifle mode again.
    AK47 = false;
    // AK47 is already false here, which keeps the following trigger steps from starting a second
    // routine beside this one.
    FireAgain();
}

void TurretFireAA::on_trigger_exit(pf::Collider& other) {
    // Leaving ends steady fire only; a running RandomFire does not look at mtp and continues.
    if (mtp && &other.object() == mtp.get()) mtp.reset();
}

bool TurretFireAA::shoot(const pf::Vec3& from, const pf::Object& axes) {
    pf::Object* round = game().system<RoundPool>().spawn(projectile, from, object().rotation());
    if (!round) return false;
    auto& r = random();
    // The spread is a speed, not an angle: with 4 sideways and 0.9 * 60 = 54 ahead, a round strays
    // by about 4 degrees at most on that axis.
    const float side = r.range(-MissDistance, MissDistance);
    const float up = r.range(-MissDistance, MissDistance);
    const float ahead = r.range(0.9f, 1.1f) * projectileSpeed;
    if (auto* body = round->get_component<pf::RigidBody>())
        body->set_velocity(axes.transform_direction({side, up, ahead}));
    return true;
}

void TurretFireAA::sound_toggle() {
    if (!FireShellSound) return;
    const bool was = PlaySound;
    PlaySound = !PlaySound;
    // Plays when the flag was false, so with the default true the first shot is silent and the
    // second heard. Both barrels share the flag.
    if (!was) pf::play_clip_at_point(game(), FireShellSound, object().position(), Soundlevel);
}

void TurretFireAA::flash_and_shell(pf::Animator* flash, pf::ParticleSystem* shells) {
    // Fire flips Shellcase before it shoots and SecondBarrle does not, so both barrels of one
    // cycle flash or stay dark together.
    if (!Shellcase) return;
    if (flash) flash->play(anim::MuzzleFlash);
    if (EmptyShellsON && shells) shells->emit(1);
}

void TurretFireAA::Fire() {
    Shellcase = !Shellcase;
    // The start delay counts once; from now on only coolDown separates the shots.
    StartDelay = 0.0f;
    // With coolDown 1 the second barrel follows 0.5 s later, midway between two shots of the
    // first.
    if (twobarrell) invoke(&TurretFireAA::SecondBarrle, coolDown * 0.5);
    shoot(object().position(), object());
    sound_toggle();
    flash_and_shell(MuzzleFlash.get(), ShellSpawn.get());
}

void TurretFireAA::SecondBarrle() {
    const pf::Object* barrel = barrell2.get();
    if (!barrel) {
        missing("barrell2");
        return;
    }
    shoot(barrel->position(), *barrel);
    sound_toggle();
    flash_and_shell(MuzzleFlash2.get(), ShellSpawn2.get());
}

void TurretFireAA::StopC() {
    stopped_ = true;
    AK47 = false;
    mtp.reset();
    // Without this a waiting RandomFire would shoot on and set AK47 again at its end.
    stop_all_routines();
    // A second barrel's shot may still be pending from the last Fire, and SecondBarrle itself does
    // not check stopped_.
    cancel_invoke(&TurretFireAA::SecondBarrle);
}

void TurretFireAA::FireAgain() {
    if (stopped_) return;
    start_routine(RandomFire());
}

pf::Routine TurretFireAA::RandomFire() {
    for (;;) {
        // Drawn anew in each cycle from 1, 2 and 3; a 3 makes this burst the last, so the number
        // of cycles has no fixed limit.
        const int bursts = random().range(1, 4);
        co_await pf::wait(double(random().range(kShortestWait, kLongestWait + 1)));
        for (int shot = 0; shot < kBurstShots; ++shot) {
            if (shot > 0) co_await pf::wait(kBurstShotGap);
            shoot(object().position(), object());
            // One sound stands for the whole burst, and PlaySound is left alone.
            if (shot == 0 && FireShellSound)
                pf::play_clip_at_point(game(), FireShellSound, object().position(), Soundlevel);
            flash_and_shell(MuzzleFlash.get(), ShellSpawn.get());
        }
        // Ending here skips the kNextCycle wait. A new routine started at once can therefore shoot
        // 0.2 + 2 = 2.2 s after this burst's first shot, against 3.2 s within one routine;
        // kBurstInterval uses the shorter time.
        if (bursts == 3) break;
        co_await pf::wait(kNextCycle);
    }
    AK47 = true;  // the next time the bomber is there starts a new cycle
}
