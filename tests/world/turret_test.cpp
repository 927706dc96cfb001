// Enemy gun sites: damage by calibre, the arming window and aiming, the range, and the guns' fire.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "air_defence_game.hpp"
#include "aircraft/PlayerHealthFuel.hpp"
#include "content/air_defence_objects.hpp"
#include "content/test_hooks.hpp"
#include "contract/RoundPool.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/DestroyObjectTimer.hpp"
#include "destruction/SteamCont.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/rigidbody.hpp"
#include "world/EnemieAA.hpp"
#include "world/TurretControl.hpp"
#include "world/TurretFireAA.hpp"

namespace {

namespace ad = content::air_defence_names;

// Places the game's own turret, unrotated, so its yaw starts at 0 and its values come from the
// content and not from the test.
pf::Object* turret_at(pf::Game& g, const pf::Vec3& at) {
    pf::Object* o = g.instantiate(ad::AAturret, at, pf::kIdentity);
    return o;
}

TEST(Turrets, RoundsTakeHitPointsByCalibreAndTheTurretExplodesOnce) {
    struct Case {
        std::string_view tag;
        // With 30 hit points the counts fit 15, 5 and 2 points a round: 30 / 15 = 2, 30 / 5 = 6
        // and 30 / 2 = 15. A 0 stands for a round that never destroys the turret; 40 of them are
        // tried.
        int rounds_to_kill;
    } cases[] = {{tag::AAbig, 2}, {tag::AAmedium, 6}, {tag::AAsmall, 15}, {tag::Untagged, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag));
        airdef::Game g;
        // A handle, because the site is deleted during the test: it turns empty then, which is
        // what the removal check reads. The plain turret pointer must not be used after that
        // point.
        pf::Handle<pf::Object> site = turret_at(g.game, {0, 0, 200});
        auto* turret = site->get_component<TurretControl>();
        ASSERT_EQ(turret->TurretHealth, 30.0f);
        pf::Object* steam = g.game.create_object("Steam");
        auto* vents = steam->add_component<SteamCont>();
        turret->SteamPoint = steam;
        pf::Collider& round = g.tagged(c.tag);
        const int shots = c.rounds_to_kill ? c.rounds_to_kill : 40;
        // Stops one short of the count, so the next call decides the case. OnlyOnce stays true
        // while the turret stands and turns false when it is destroyed.
        for (int i = 1; i < shots; ++i) turret->on_trigger_enter(round);
        EXPECT_TRUE(turret->OnlyOnce) << "one round short";
        turret->on_trigger_enter(round);
        if (!c.rounds_to_kill) {
            EXPECT_TRUE(turret->OnlyOnce) << "untagged rounds do nothing";
            continue;
        }
        EXPECT_FALSE(turret->OnlyOnce);
        EXPECT_EQ(g.roots(ad::TurretExplosion), 1u);
        EXPECT_EQ(vents->leaks, 1);
        // The turret still exists for 0.1 s after its destruction, so rounds and blasts can still
        // reach it. Neither may add an explosion or a steam leak.
        turret->on_trigger_enter(round);
        EXPECT_FALSE(turret->TotalDestroySam()) << "destroyed once";
        EXPECT_EQ(g.roots(ad::TurretExplosion), 1u);
        EXPECT_EQ(vents->leaks, 1);
        // A little more than the 0.1 s delay, to leave room for whole game steps.
        g.run_for(0.14);
        EXPECT_FALSE(site) << "removed 0.1 s later";
        // The count is raised by the explosion object and not by the turret, so it needs some more
        // time after the turret has gone.
        g.run_for(0.2);
        EXPECT_FLOAT_EQ(g.level().TurretDestroyed, 1.0f) << "the explosion counts a turret";
    }
}

TEST(Turrets, ABlastDestroysOnceThroughTotalDestroySam) {
    airdef::Game g;
    auto* turret = turret_at(g.game, {0, 0, 200})->get_component<TurretControl>();
    // Far more hit points than any calibre takes at once: a blast destroys the turret whatever it
    // has left.
    turret->TurretHealth = 900.0f;
    EXPECT_TRUE(turret->TotalDestroySam());
    EXPECT_FALSE(turret->TotalDestroySam());
    EXPECT_STREQ(turret->stages.last_stage, "TotalDestroySam");
    EXPECT_EQ(g.roots(ad::TurretExplosion), 1u);
}

// Yaw of a rotation in degrees, 0..360.
float yaw(const pf::Object& o) {
    // The angle may come back negative or as a full turn. The loop lifts it to 0 or more and fmod
    // folds it below 360, so -90 becomes 270 and 360 becomes 0.
    float y = o.euler().y;
    while (y < 0) y += 360.0f;
    return std::fmod(y, 360.0f);
}

TEST(Turrets, AimOnlyFromWaitMoveToDisarmTimeYawOnTheBaseAndTheTiltAtHalfRate) {
    airdef::Game g;
    // The bomber is held still, so the aim point moves when the test moves it and the expected
    // angles stay fixed.
    content::hold_bomber(g.game);
    const pf::Vec3 aim = g.object(obj::TargetPlayer)->position();
    // The turret stands 60 units towards +x from the aim point and has to face -x, which is a yaw
    // of 270. The short way there is 90 degrees backwards from 0.
    pf::Object* site = turret_at(g.game, {aim.x + 60.0f, 0.0f, aim.z});  // the aim point is due west, above
    auto* turret = site->get_component<TurretControl>();
    pf::Object* base = turret->BASEturn.get();
    pf::Object* tilt = turret->aimtilt.get();
    ASSERT_TRUE(base && tilt);
    turret->ArmSystem();
    EXPECT_TRUE(turret->ARMED);
    // Just short of the 6 s between arming and aiming. The run times below add up from the call of
    // ArmSystem.
    g.run_for(5.9);
    EXPECT_FALSE(turret->MOVE);
    EXPECT_NEAR(yaw(*base), 0.0f, 1e-3) << "no aiming before 6 s";
    g.run_for(0.5);
    EXPECT_TRUE(turret->MOVE);
    // 0.4 s of turning at 45 degrees a second, the tilt at half that.
    const float turned = yaw(*base);
    // About 0.4 s at 45 degrees a second is 18 degrees, giving a yaw near 342. The limit of 337.5
    // leaves room for a few steps and also shows that the base turns the short way, down from 360.
    EXPECT_GT(turned, 360.0f - 45.0f * 0.5f);
    EXPECT_NEAR(base->euler().x, 0.0f, 1e-3);
    EXPECT_NEAR(base->euler().z, 0.0f, 1e-3);
    EXPECT_NEAR(tilt->euler().z, 0.0f, 1e-3);
    EXPECT_NEAR(yaw(*tilt), yaw(*base), 1e-2) << "the tilt takes the base's yaw";
    // Ample time: the base needs 2 s for its 90 degrees, and the tilt, at 22.5 degrees a second,
    // at most 4 s for any height.
    g.run_for(8.0);
    EXPECT_NEAR(yaw(*base), 270.0f, 0.5f) << "faces the aim point";
    const pf::Vec3 to = g.object(obj::TargetPlayer)->position() - tilt->position();
    // The angle above the horizon from the tilt to the aim point, turned from radians into
    // degrees.
    const float raised = std::atan2(to.y, std::hypot(to.x, to.z)) * 57.29578f;
    // Raising the barrel is a negative rotation about x, which reads as 360 minus the angle: a
    // barrel raised by 20 degrees shows 340.
    EXPECT_NEAR(360.0f - tilt->euler().x, raised, 0.5f) << "the barrel is raised towards it";
    // Friendly: it stops turning at once.
    g.object(obj::BOMBERPLANE)->set_position(g.object(obj::BOMBERPLANE)->position() + pf::Vec3(0, 0, 40));
    turret->FRENDLY = true;
    // The bomber has just been moved, so the turret has a new direction to turn to. Without that
    // move a turret already on its target would hold still anyway and the check would prove
    // nothing.
    const float held = yaw(*base);
    g.run_for(1.0);
    EXPECT_FLOAT_EQ(yaw(*base), held);
    turret->FRENDLY = false;
    g.run_for(1.0);
    EXPECT_NE(yaw(*base), held);
    // So far 6.4 + 8 + 1 + 1 = 16.4 s have passed since arming, so this runs 7.7 s more and ends
    // at 24.1 s, just past the end of the window.
    g.run_for(24.0 - 6.4 - 10.0 + 0.1);
    EXPECT_FALSE(turret->ARMED);
    EXPECT_FALSE(turret->MOVE);
    const float asleep = yaw(*base);
    // The aim point is moved once more, so a turret that was still aiming would have to turn.
    g.object(obj::BOMBERPLANE)->set_position(g.object(obj::BOMBERPLANE)->position() + pf::Vec3(0, 0, -80));
    g.run_for(2.0);
    EXPECT_FLOAT_EQ(yaw(*base), asleep) << "asleep after 24 s";
}

TEST(Turrets, TheAimPointLeavingTheRangeEndsAimingUntilEnabledAgain) {
    airdef::Game g;
    auto* turret = turret_at(g.game, {0, 0, 200})->get_component<TurretControl>();
    pf::Object* aim = g.object(obj::TargetPlayer);
    ASSERT_EQ(turret->myTarget.get(), aim);
    auto* collider = aim->get_component<pf::Collider>();
    ASSERT_NE(collider, nullptr) << "the aim point has a collider";
    // The aim point has no tag, so the turret cannot know it by one when it leaves. That is why
    // the test passes the aim point's own collider, and another object's collider before it.
    EXPECT_TRUE(aim->compare_tag(tag::Untagged));
    turret->on_trigger_exit(g.tagged(tag::Player));
    EXPECT_EQ(turret->myTarget.get(), aim) << "something else left";
    turret->on_trigger_exit(*collider);
    EXPECT_EQ(turret->myTarget.get(), nullptr);
    // Enabling looks up the aim point again; the lost target does not come back by itself.
    turret->set_enabled(false);
    turret->set_enabled(true);
    EXPECT_EQ(turret->myTarget.get(), aim);
}

// A gun on its own, aimed along +z, with a round whose shots are logged.
struct Gun {
    // The game time at which each round was switched on. A pooled round is logged again at every
    // reuse, so the number of entries is the number of shots and not of objects.
    std::vector<double> shots;
    std::size_t warmed = 0;  // rounds the gun's first frame built for the pool (enabled once as built)
    TurretFireAA* fire = nullptr;
    pf::Object* object = nullptr;
};
// Makes a gun with its own kind of round and runs one frame. setup is called before that frame,
// because the gun sizes its pool from its fire rate, barrels and rifle mode then; a value changed
// later would not change the number of rounds built.
Gun gun(airdef::Game& g, const std::function<void(TurretFireAA&)>& setup, float round_life = 0.3f) {
    Gun out;
    static int made = 0;
    // A new name for every gun keeps its rounds apart from those of other guns in the pool. The
    // common prefix lets a test find them among all bodies.
    const std::string round = "TestRound" + std::to_string(++made);
    auto* log = &out.shots;
    g.game.register_template(round, [log, round, round_life](pf::Game& gm, pf::Object* parent) {
        pf::Object* o = gm.create_object(round, parent);
        o->add_component<pf::RigidBody>()->set_use_gravity(false);
        o->add_component<airdef::EnableLog>()->times = log;
        // round_life decides how long a round stays out, and with that how many the pool has to
        // hold.
        o->add_component<DestroyObjectTimer>()->DeleteTime = round_life;
        return o;
    });
    out.object = g.game.create_object("TurretFireAA");
    out.object->set_position({500, 0, 0});
    pf::Object* flash = g.game.create_object("Flash", out.object);
    flash->set_active(false);
    out.fire = out.object->add_component<TurretFireAA>();
    out.fire->projectile = {round};
    out.fire->MuzzleFlash = out.object->add_component<pf::Animator>();
    out.fire->MuzzleFlash->set_controller("EnemyMuzzleFlash");
    if (setup) setup(*out.fire);
    g.game.step_frame();
    // The rounds built for the pool are enabled once and so get logged. They are counted
    // separately and the log is cleared, so that shots holds just what is fired afterwards.
    out.warmed = out.shots.size();
    out.shots.clear();
    return out;
}

TEST(TurretGuns, CadenceBarrelsAndStartDelayWhileArmedWithTheBomberInRange) {
    struct Case {
        const char* what;
        float cool_down, start_delay;
        bool two_barrels, armed, bomber;
        // A shot falls every 1.02 s: at 1.02, 2.04, 3.06 and 4.08 s, with the fifth at 5.10 s too
        // late. Two barrels double the 4 to 8. With a delay of 2 s there are shots near 3.02 and
        // 4.04 s, so 2.
        int shots_in_5s;
    } cases[] = {
        {"one barrel, 1 s", 1.0f, 0.0f, false, true, true, 4},
        {"two barrels, 1 s", 1.0f, 0.0f, true, true, true, 8},
        {"start delay 2 s", 1.0f, 2.0f, false, true, true, 2},
        {"unarmed", 1.0f, 0.0f, false, false, true, 0},
        {"no bomber in range", 1.0f, 0.0f, false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        airdef::Game g;
        Gun gn = gun(g, [&](TurretFireAA& f) {
            f.coolDown = c.cool_down;
            f.StartDelay = c.start_delay;
            f.twobarrell = c.two_barrels;
            // The second barrel is there in every case, so twobarrell alone decides whether it
            // fires.
            f.barrell2 = g.game.create_object("Barrel2", &f.object());
        });
        gn.fire->Armed = c.armed;
        // One call is enough to bring the bomber into range for the whole 5 s.
        if (c.bomber) gn.fire->on_trigger_stay(*g.object(obj::BOMBERPLANE)->get_component<pf::Collider>());
        g.run_for(5.0);
        EXPECT_EQ(int(gn.shots.size()), c.shots_in_5s);
        EXPECT_EQ(gn.fire->MissDistance, TurretFireAA::kDefaultMissDistance) << "0 means 4";
        // The spacing is checked for one barrel, since with two the second barrel's shots fall
        // between those of the first. The check on shots_in_5s keeps the log from being read while
        // empty.
        if (c.shots_in_5s && !c.two_barrels && c.start_delay == 0.0f) {
            EXPECT_NEAR(gn.shots[1] - gn.shots[0], 1.02, 0.021);
        }
    }
}

TEST(TurretGuns, RoundsSpreadInTheGunsAxesAndEveryOtherShotFlashes) {
    airdef::Game g;
    Gun gn = gun(g, [](TurretFireAA& f) { f.projectileSpeed = 100.0f; });
    // Turned away from the world's z axis, so that a spread worked out in world axes would not fit
    // the limits below.
    gn.object->set_euler({0, 90, 0});  // facing +x
    std::vector<pf::Object*> rounds;
    for (int i = 0; i < 6; ++i) {
        // Fire() is called directly, without arming, range or cool-down. No game step runs in
        // between, so all six rounds are still out and keep their starting speed.
        gn.fire->Fire();
        EXPECT_EQ(gn.fire->MuzzleFlash->is_in_state(anim::MuzzleFlash), i % 2 == 0) << "shot " << i;
        // Put back to idle after each shot, or the flash of one shot would be taken for that of
        // the next.
        gn.fire->MuzzleFlash->play("Idle");
    }
    std::vector<pf::RigidBody*> bodies;
    g.game.find_all_of_type(bodies);
    int checked = 0;
    for (pf::RigidBody* b : bodies) {
        if (b->object().name().rfind("TestRound", 0) != 0) continue;
        const pf::Vec3 v = b->velocity();
        // Forward speed varies by up to a tenth of 100 either way, while the two sideways axes
        // stay within the default miss distance of 4. The small extra allows for rounding.
        EXPECT_GE(v.x, 90.0f);
        EXPECT_LE(v.x, 110.0f);
        EXPECT_LE(std::abs(v.y), 4.0f + 1e-3f);
        EXPECT_LE(std::abs(v.z), 4.0f + 1e-3f);
        ++checked;
    }
    // Makes sure the loop really saw all six rounds, as a name that matched nothing would pass
    // every check inside it.
    EXPECT_EQ(checked, 6);
}

TEST(TurretGuns, RifleBurstsOfThreeEndAfterTheThirdCycleAndStopCSilencesForGood) {
    airdef::Game g;
    Gun gn = gun(g, [](TurretFireAA& f) { f.AK47 = true; });
    pf::Collider& bomber = *g.object(obj::BOMBERPLANE)->get_component<pf::Collider>();
    auto& r = g.game.random();
    // The forced numbers are used in this order, so both must be set before the stay that starts
    // the cycle.
    r.force_int(2);  // two cycles...
    r.force_int(2);  // ... each after 2 s
    gn.fire->on_trigger_stay(bomber);
    // Rifle mode goes off as soon as the bursts begin, so further stays cannot start a second
    // series. It comes back after the last cycle.
    EXPECT_FALSE(gn.fire->AK47);
    g.run_for(1.9);
    EXPECT_TRUE(gn.shots.empty());
    // This ends at 2.25 s: after the 2 s wait the shots fall at about 2.0, 2.1 and 2.2 s.
    g.run_for(0.35);
    ASSERT_EQ(gn.shots.size(), 3u) << "three shots 0.1 s apart";
    EXPECT_NEAR(gn.shots[2] - gn.shots[0], 0.2, 0.03);
    r.force_int(3);  // the next cycle is the last
    r.force_int(2);
    g.run_for(3.2);
    EXPECT_EQ(gn.shots.size(), 6u);
    EXPECT_TRUE(gn.fire->AK47) << "rifle mode again after the last cycle";
    // A new cycle on the next stay; the soldier dies in its wait.
    r.force_int(1);
    r.force_int(2);
    gn.fire->on_trigger_stay(bomber);
    g.run_for(1.0);
    // Called 1 s into the wait of 2 s, so a burst that is already due has to be dropped.
    gn.fire->StopC();
    // Every way to fire is tried again: armed for steady fire, the bomber in range, and a direct
    // call to FireAgain. The count must stay at the 6 shots of the two earlier bursts.
    gn.fire->Armed = true;
    gn.fire->on_trigger_stay(bomber);
    gn.fire->FireAgain();
    g.run_for(8.0);
    EXPECT_EQ(gn.shots.size(), 6u) << "no burst and no steady fire after StopC";
}

// The gun's first frame makes as many rounds as it can have out at once (its rate of fire times the
// round's life, every barrel, a rifle's bursts on top of its steady fire) before anything else takes
// part, and then fires without building one; guns of one round share the pool and add up.
TEST(TurretGuns, TheFirstFrameWarmsThePoolForFireRateTimesRoundLifeAndFiringBuildsNoRound) {
    struct Case {
        const char* what;
        float cool_down, life;
        bool two_barrels, rifle;
        // The round's life divided by the time between shots, rounded up, for each barrel: 2 /
        // 0.46 gives 5, and two barrels 10. A rifle adds its bursts: rounds of 5 s give 5 / 0.96,
        // so 6, plus 5 / 2.2, so 3 bursts of 3 rounds, which makes 15.
        std::size_t warm;
        bool peak_is_warm;  // firing reaches the warm size exactly
        // Worked out in the same way from the 2.5 s of the clip: 2.5 / 0.92 gives 3. For the
        // rifle, 2.5 / 1.92 gives 2 and 2.5 / 2.2 gives 2 more, so 4.
        std::size_t sounds;  // one-shot sounds of 2.5 s at once: every second shot, each burst's first
    } cases[] = {
        // A shot every 1.02 s, each round out 0.3 s; a sound every 2.04 s.
        {"one barrel, 1 s, rounds of 0.3 s", 1.0f, 0.3f, false, false, 1, true, 2},
        // A shot every 0.46 s (23 steps), each out 2 s: 5 at the newest shot; a sound every 0.92 s.
        {"one barrel, 0.45 s, rounds of 2 s", 0.45f, 2.0f, false, false, 5, true, 3},
        // Each barrel's 5; the second barrel's shots fall between the first's, so 9 are out at most.
        // A sound every second shot of both: 0.46 s apart.
        {"two barrels, 0.45 s, rounds of 2 s", 0.45f, 2.0f, true, false, 10, false, 6},
        // Steady fire every 0.96 s (3 out) and bursts of three at least 2.2 s apart (3 out); sounds
        // every 1.92 s and each 2.2 s.
        {"rifle, 0.95 s, rounds of 2 s", 0.95f, 2.0f, false, true, 6, false, 4},
        // Steady 6 out, bursts 3 x 3.
        {"rifle, 0.95 s, rounds of 5 s", 0.95f, 5.0f, false, true, 15, false, 4},
    };
    const pf::AudioClip* shot = pf::define_clip("TestGunShot", 2.5, pf::ClipKind::Gun);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        airdef::Game g;
        auto& audio = g.game.system<pf::Audio>();
        // Read before the gun exists, because other parts of the game may have reserved sounds
        // already; the test checks the increase.
        const std::size_t room_before = audio.one_shot_room();
        const auto one_shot_objects = [&] {
            std::vector<pf::AudioSource*> all;
            g.game.find_all_of_type(all, true);
            return std::count_if(all.begin(), all.end(),
                                 [](const pf::AudioSource* a) { return a->object().name() == pf::kOneShotAudioName; });
        };
        Gun gn = gun(
            g,
            [&](TurretFireAA& f) {
                f.FireShellSound = shot;
                f.coolDown = c.cool_down;
                f.twobarrell = c.two_barrels;
                f.barrell2 = g.game.create_object("Barrel2", &f.object());
                f.AK47 = c.rifle;
            },
            c.life);
        auto& pool = g.game.system<RoundPool>();
        const std::string_view round = gn.fire->projectile.name;
        EXPECT_EQ(gn.fire->rounds_out_at_once(c.life), c.warm);
        EXPECT_EQ(pool.warm_size(round), c.warm);
        EXPECT_EQ(pool.instances(round), c.warm);
        EXPECT_EQ(pool.in_use(round), 0u) << "switched off at once";
        EXPECT_EQ(gn.warmed, c.warm) << "each built once";
        EXPECT_EQ(gn.fire->sounds_at_once(shot->length), c.sounds);
        EXPECT_EQ(audio.one_shot_room(), room_before + c.sounds);
        // Counted after the warming, so that a sound object created during the firing would change
        // the number.
        const auto voices = one_shot_objects();
        gn.fire->Armed = true;
        pf::Collider& bomber = *g.object(obj::BOMBERPLANE)->get_component<pf::Collider>();
        std::size_t peak = 0;
        for (int step = 0; step < 750; ++step) {  // 15 s in range: steady fire, and bursts one after another
            // Repeated at every step, because a rifle starts a new series of bursts on a stay once
            // the last one has ended.
            gn.fire->on_trigger_stay(bomber);
            g.game.step_frame();
            // Sampled after every step, as the largest number out at once can last for just a few
            // steps.
            peak = std::max(peak, pool.in_use(round));
        }
        // Shows that the gun did fire; otherwise "no round built" would hold for a silent gun as
        // well. Even the slowest case fires about 14 times in 15 s.
        EXPECT_GT(gn.shots.size(), 10u);
        EXPECT_EQ(pool.instances(round), c.warm) << "no round built while firing";
        EXPECT_EQ(one_shot_objects(), voices) << "no one-shot object made for its sounds";
        if (c.peak_is_warm) {
            EXPECT_EQ(peak, c.warm);
        } else {
            // The warm size adds up the peaks of barrels and bursts as if they fell together. When
            // they do not, fewer are out, such as 9 of the 10 for two barrels.
            EXPECT_LE(peak, c.warm);
        }
    }
}

TEST(TurretGuns, EveryEnemyGunOfTheLevelWarmsThePoolBesideTheOthers) {
    // The guns are placed while the level is built, so all of them take part in the first frame,
    // when the pool is filled.
    airdef::Game g([](pf::Game& game) {
        game.instantiate(ad::AAturret, {0, 0, 300}, pf::kIdentity);
        game.instantiate(ad::AAturret, {0, 0, 400}, pf::kIdentity);
        game.instantiate(ad::GunBoat, {100, 0, 400}, pf::kIdentity);
    });
    auto& pool = g.game.system<RoundPool>();
    // A turret's two barrels fire every 1.2 s (1.2 to 1.22 s as the steps fall), rounds live 2 s:
    // 2 each; the boat's gun every 0.7 s (0.7 to 0.72 s): 3 out.
    EXPECT_EQ(pool.warm_size(ad::EnemyRoundAA), 2u * 4u);
    EXPECT_EQ(pool.instances(ad::EnemyRoundAA), 2u * 4u);
    // Counted separately from the turrets' rounds: guns add up when they share a kind of round,
    // and the boat fires another kind.
    EXPECT_EQ(pool.warm_size(ad::EnemyRoundGatling), 3u);
    EXPECT_EQ(pool.instances(ad::EnemyRoundGatling), 3u);
    EXPECT_EQ(pool.in_use(ad::EnemyRoundAA) + pool.in_use(ad::EnemyRoundGatling), 0u);
}

TEST(EnemyRounds, AHitOnTheBomberCountsAnAAOrGatlingHitOnItsHealth) {
    for (bool gatling : {false, true}) {
        airdef::Game g;
        pf::Object* round = g.game.instantiate(gatling ? ad::EnemyRoundGatling : ad::EnemyRoundAA, {900, 0, 0}, pf::kIdentity);
        auto* hit = round->get_component<EnemieAA>();
        ASSERT_EQ(hit->GattlingGun, gatling);
        PlayerHealthFuel& health = g.health();
        const float before = health.HEALTH;
        // The number of hits that make up one loss of health, which differs between the two kinds
        // of round.
        const int needed = int(gatling ? PlayerHealthFuel::kGattlinghitsPerDamage : PlayerHealthFuel::kAAhitsPerDamage);
        pf::Collider& bomber = *g.object(obj::BOMBERPLANE)->get_component<pf::Collider>();
        // Sent before the counted hits on purpose: if it counted, the loss would come one hit
        // early and the check for unchanged health would fail.
        hit->on_trigger_enter(*g.object(obj::TargetPlayer)->get_component<pf::Collider>());  // untagged: nothing
        // The same round is reported again and again, which stands for that many separate hits.
        for (int i = 1; i < needed; ++i) hit->on_trigger_enter(bomber);
        EXPECT_EQ(health.HEALTH, before);
        // The hit that completes the count takes kHitDamage once, however many hits led up to it.
        hit->on_trigger_enter(bomber);
        EXPECT_EQ(health.HEALTH, before - PlayerHealthFuel::kHitDamage);
    }
}

}  // namespace
