// Enemy missiles and their sites: the launch, flares, rounds and hits on the bomber, the site's gate
// and launch times, interceptors, the long-range rocket and the ship's gun.
#include <gtest/gtest.h>

#include "air_defence_game.hpp"
#include "contract/RoundPool.hpp"
#include "platform/physics/rigidbody.hpp"
#include "content/air_defence_objects.hpp"
#include "content/test_hooks.hpp"
#include "contract/SceneContract.hpp"
#include "level/MissileDetect.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/collision.hpp"
#include "world/AirStrike.hpp"
#include "world/ICBM.hpp"
#include "world/SAMlaunch.hpp"
#include "world/SAMrocket.hpp"
#include "world/SamTurret.hpp"
#include "world/TurretControl.hpp"
#include "world/TurretfireAAAShip.hpp"
#include "world/launchICBM.hpp"

namespace {

namespace ad = content::air_defence_names;

// Fetches the alarm from the cockpit object the level already holds, so tests read the same state
// the missiles change.
MissileDetect& alarm(airdef::Game& g) { return g.component<MissileDetect>(obj::GLASS); }

// Creates an unrotated missile that is in flight at once: the launch counter and the alarm change
// on creation, before any frame is stepped.
AirStrike* missile(airdef::Game& g, const pf::Vec3& at) {
    return g.game.instantiate(ad::EnemyMissile, at, pf::kIdentity)->get_component<AirStrike>();
}

// Builds a collision with just the other collider filled in, so a test can call a handler
// directly, without steering two bodies into each other.
pf::Collision hit_by(pf::Collider& c) {
    pf::Collision col;
    col.other = &c;
    return col;
}

// Two missiles are launched so that one can end while the other still flies. The counter records
// launches, not missiles in the air, and stays at 2 to the end.
TEST(EnemyMissiles, EachLaunchCountsWithoutAStatisticsPassAndTheAlarmGoesOnAndOff) {
    airdef::Game g;
    AirStrike* a = missile(g, {0, 20, 300});
    AirStrike* b = missile(g, {10, 20, 300});
    EXPECT_FLOAT_EQ(g.level().EnemySAMmissles, 2.0f);
    EXPECT_EQ(alarm(g).alerts_on, 2);
    EXPECT_TRUE(alarm(g).alarm);
    EXPECT_TRUE(b->Explode());
    // Explode and ExplodeNuke share one guard. The first call returns true, and later calls of
    // either return false and leave no second explosion.
    EXPECT_FALSE(b->Explode());
    EXPECT_FALSE(b->ExplodeNuke()) << "once, whichever way";
    EXPECT_FALSE(alarm(g).alarm) << "any missile's end switches the alarm off";
    EXPECT_EQ(g.roots(ad::MissileExplosion), 1u);
    EXPECT_TRUE(a->ExplodeNuke());
    // The nuke leaves a wreck and no explosion, so the explosion count stays at the 1 left by the
    // other missile.
    EXPECT_EQ(g.roots(ad::MissileWreck), 1u);
    EXPECT_EQ(g.roots(ad::MissileExplosion), 1u);
    // The handle is taken while the missile still exists, as it is destroyed during the next run
    // and the raw pointer may not be used after that.
    pf::Handle<pf::Object> gone = &a->object();
    g.run_for(0.06);
    EXPECT_FALSE(gone) << "a nuked missile goes 0.03 s later";
    EXPECT_FLOAT_EQ(g.level().EnemySAMmissles, 2.0f) << "shot-down missiles still count";
}

// A flare takes precedence over the aim point on the bomber. Once it is destroyed, the missile has
// two steps to pick its old target again.
TEST(EnemyMissiles, SteerAtAFlareWhileThereIsOneThenBackAtTheAimPointWithinTwoSteps) {
    airdef::Game g;
    content::hold_bomber(g.game);
    pf::Object* flare = g.game.create_object("Flare");
    flare->set_tag(tag::Flares);
    flare->set_position({200, 30, 0});
    AirStrike* m = missile(g, {0, 20, 100});
    g.game.step_frames(3);
    EXPECT_EQ(m->myTarget.get(), flare);
    // Sampled right before the two steps below, so the difference is exactly two gains; a step
    // added in between would break the comparison.
    const float speed = m->mySpeed;
    g.game.destroy(flare);
    g.game.step_frame();
    g.game.step_frame();
    EXPECT_EQ(m->myTarget.get(), g.object(obj::TargetPlayer));
    EXPECT_NEAR(m->mySpeed - speed, 2 * AirStrike::kSpeedGain, 1e-4);
    // It turns towards its target.
    const pf::Vec3 to = pf::normalized(g.object(obj::TargetPlayer)->position() - m->object().position());
    // The dot product of two unit vectors is 1 when the missile points straight at its target, so
    // a larger value after the flight means it has turned towards it.
    const float before = pf::dot(m->object().forward(), to);
    g.run_for(3.0);
    const pf::Vec3 to2 = pf::normalized(g.object(obj::TargetPlayer)->position() - m->object().position());
    EXPECT_GT(pf::dot(m->object().forward(), to2), before);
}

// Feeds rounds to a missile of 200 health up to the last one it survives, then one more. Ten
// medium rounds fit a damage of 20 each and a hundred small ones 2 each, while a single big round
// is enough.
TEST(EnemyMissiles, RoundsByCalibre) {
    struct Case {
        std::string_view tag;
        int survives, falls_to;  // rounds it survives, and the round that brings it down
    } cases[] = {{tag::AAmedium, 9, 10}, {tag::AAbig, 0, 1}, {tag::AAsmall, 99, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag));
        airdef::Game g;
        AirStrike* m = missile(g, {0, 20, 300});
        ASSERT_EQ(m->Health, 200.0f);
        pf::Collider& round = g.tagged(c.tag);
        for (int i = 0; i < c.survives; ++i) m->on_collision_enter(hit_by(round));
        EXPECT_TRUE(m->onoff);
        // Continues the count from the first loop. For a medium round this runs once, with i = 9,
        // and delivers the tenth hit.
        for (int i = c.survives; i < c.falls_to; ++i) m->on_collision_enter(hit_by(round));
        EXPECT_FALSE(m->onoff);
        // Both flags drop at the end of the missile: onoff marks it as live, and OnlyOnce guards
        // against a second explosion.
        EXPECT_FALSE(m->OnlyOnce);
        EXPECT_EQ(g.roots(ad::MissileExplosion), 1u);
    }
}

// The trigger is entered twice on purpose: the first contact ends the missile, so the second must
// neither take another 10 health nor drop more debris.
TEST(EnemyMissiles, HittingTheBomberCostsTenHealthWithDebrisOnlyWhenSet) {
    for (bool bits : {true, false}) {
        airdef::Game g;
        AirStrike* m = missile(g, {0, 20, 300});
        // Clears the debris template. The damage and the end of the missile must not depend on it
        // being set.
        if (!bits) m->HitBits = {};
        const float before = g.health().HEALTH;
        pf::Collider& bomber = *g.object(obj::BOMBERPLANE)->get_component<pf::Collider>();
        m->on_trigger_enter(bomber);
        m->on_trigger_enter(bomber);
        EXPECT_FLOAT_EQ(g.health().HEALTH, before - 10.0f) << "once: the missile is no longer live";
        EXPECT_EQ(g.roots(ad::MissileHitBits), bits ? 1u : 0u);
        EXPECT_FALSE(m->onoff);
    }
}

// Sends the same ground contact to a parked and to a flying missile. The parked one has its
// AirStrike component disabled, and the handler has to ignore the contact, or missiles would blow
// up on their own launcher.
TEST(EnemyMissiles, TheGroundEndsItButAParkedMissileIsNotInFlight) {
    airdef::Game g;
    pf::Object* site = g.game.instantiate(ad::SAMsite, {0, 0, 300}, pf::kIdentity);
    // The parked missile is reached through the site's launcher, since it is part of the site and
    // not created on its own.
    auto* parked = site->get_component_in_children<SAMlaunch>()->SAMmissile->get_component<AirStrike>();
    ASSERT_FALSE(parked->enabled());
    pf::Collider& ground = g.tagged(tag::Ground);
    parked->on_trigger_enter(ground);
    EXPECT_TRUE(parked->onoff);
    EXPECT_FLOAT_EQ(g.level().EnemySAMmissles, 0.0f) << "parked missiles are not launched";
    AirStrike* flying = missile(g, {0, 20, 300});
    flying->on_trigger_enter(ground);
    EXPECT_FALSE(flying->onoff);
}

// A site with its turret, armed or not, and the bomber's "RunPoints" trigger entering it.
TEST(MissileSites, TheLaunchGate) {
    // The first row meets every condition and launches four missiles. Each following row changes
    // exactly one condition and must launch none, which shows that no condition can be left out of
    // the gate.
    struct Case {
        const char* what;
        bool armed, friendly, run_once, turret, run_point;
        int launched;
    } cases[] = {
        {"armed", true, false, true, true, true, 4},
        {"asleep", false, false, true, true, true, 0},
        {"captured", true, true, true, true, true, 0},
        {"spent", true, false, false, true, true, 0},
        {"no turret", true, false, true, false, true, 0},
        {"something else entering", true, false, true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        airdef::Game g;
        pf::Object* site = g.game.instantiate(ad::SAMsite, {0, 0, 400}, pf::kIdentity);
        auto* launch = site->get_component_in_children<SAMlaunch>();
        auto* turret = site->get_component<TurretControl>();
        turret->ARMED = c.armed;
        turret->FRENDLY = c.friendly;
        launch->runOnce = c.run_once;
        // Points the launcher at a bare object without a TurretControl, so there is no turret to
        // ask whether the site is armed.
        if (!c.turret) launch->SamCntrol = g.game.create_object("Elsewhere");
        launch->on_trigger_enter(g.tagged(c.run_point ? tag::RunPoints : tag::Player));
        // Long enough for the last missile, whose launch falls at 26 s at the latest.
        g.run_for(27.0);
        EXPECT_FLOAT_EQ(g.level().EnemySAMmissles, float(c.launched));
        // A launch uses up runOnce, while a refused one leaves it alone: the armed row ends false,
        // the sleeping one stays true, and the spent one was false from the start.
        EXPECT_EQ(launch->runOnce, c.run_once && !c.launched);
    }
}

// Forces the launch delays and checks each missile just before or after its time, together with
// the cover that opens for it.
TEST(MissileSites, LaunchTimesCoversAndOnlyTheMissilesPresent) {
    airdef::Game g;
    pf::Object* site = g.game.instantiate(ad::SAMsite, {0, 0, 400}, pf::kIdentity);
    auto* launch = site->get_component_in_children<SAMlaunch>();
    auto* turret = site->get_component<TurretControl>();
    turret->ARMED = true;
    g.game.destroy(launch->SAMmissile3.get());  // lost before the launch
    g.game.step_frame();
    // Handles to the three missiles left, so index 2 stands for missile 4. A missile leaves its
    // launcher when fired, and the handles follow it regardless of its parent.
    std::vector<pf::Handle<pf::Object>> missiles{launch->SAMmissile, launch->SAMmissile2, launch->SAMmissile4};
    auto& r = g.game.random();
    // Queued before the trigger, because entering it draws the delays. The values are taken in
    // missile order, so missile 3 has an entry too, although it is gone.
    r.force_float(17.0f);  // missile 2 at the top of its range
    r.force_float(18.0f);  // missile 3 (gone)
    r.force_int(26);       // missile 4 at the top of its whole seconds
    launch->on_trigger_enter(g.tagged(tag::RunPoints));
    // Later waits are worked out from this moment, so the small overshoot of one run_for does not
    // add to the next.
    const double t0 = g.game.time().time;
    // A launch enables the missile's AirStrike component, which is disabled while parked.
    auto launched = [&](std::size_t i) { return missiles[i]->get_component<AirStrike>()->enabled(); };
    // The first missile has a fixed delay of 13 s and takes no forced value: nothing at 12.95 s,
    // launched by 13.05 s.
    g.run_for(12.95);
    EXPECT_FALSE(launched(0));
    g.run_for(0.1);
    EXPECT_TRUE(launched(0));
    EXPECT_EQ(missiles[0]->parent(), nullptr) << "detached from the launcher";
    EXPECT_TRUE(missiles[0]->get_component<pf::BoxCollider>()->enabled());
    EXPECT_TRUE(launch->MissileCap->is_in_state(anim::MissileCapOpen));
    EXPECT_FALSE(launch->MissileCap2->is_in_state(anim::MissileCapOpen));
    // Runs to 17.05 s after the trigger, whatever has passed already. With 13.05 s gone this is
    // another 4 s.
    g.run_for(17.0 - (g.game.time().time - t0) + 0.05);
    EXPECT_TRUE(launched(1));
    EXPECT_TRUE(launch->MissileCap2->is_in_state(anim::MissileCapOpen));
    EXPECT_FALSE(launch->MissileCap3->is_in_state(anim::MissileCapOpen)) << "its missile was gone";
    g.run_for(25.9 - (g.game.time().time - t0));
    EXPECT_FALSE(launched(2));
    g.run_for(0.2);
    EXPECT_TRUE(launched(2));
    // Three and not four: the missing missile adds nothing to the launch count and does not hold
    // up the one after it.
    EXPECT_FLOAT_EQ(g.level().EnemySAMmissles, 3.0f);
}

// Drives the turret by calling its trigger handlers. A target tagged "Scud" starts the firing
// clock at half a reload, and its leaving stops it.
TEST(Interceptors, FireHalfAReloadAfterTheTargetEntersFromOneOfTwoMuzzlesAndStopWhenItLeaves) {
    airdef::Game g;
    content::hold_bomber(g.game);
    pf::Object* holder = g.object(obj::BomBerHolder);
    ASSERT_TRUE(holder && holder->compare_tag(tag::Scud));
    pf::Object* site = g.game.instantiate(ad::InterceptorTurret, holder->position() + pf::Vec3(0, -45, 60), pf::kIdentity);
    auto* turret = site->get_component<SamTurret>();
    pf::Collider& scud = *holder->get_component<pf::Collider>();
    // A collider with another tag must leave the turret without a target.
    turret->on_trigger_enter(g.tagged(tag::Player));
    EXPECT_FALSE(turret->myTarget);
    turret->on_trigger_enter(scud);
    // Stops 0.1 s short of half a reload, where no rocket may exist yet; the 0.2 s that follow
    // carry it past that point.
    g.run_for(turret->reloadtime * 0.5 - 0.1);
    EXPECT_EQ(g.roots(ad::InterceptorRocket), 0u);
    g.run_for(0.2);
    ASSERT_EQ(g.roots(ad::InterceptorRocket), 1u);
    auto* rocket = g.roots_named(ad::InterceptorRocket)[0]->get_component<SAMrocket>();
    EXPECT_EQ(rocket->myTarget.get(), holder);
    turret->on_trigger_exit(scud);
    g.run_for(turret->reloadtime * 2.0);
    // At most one and not exactly one, because the first rocket may have ended in the meantime.
    EXPECT_LE(g.roots(ad::InterceptorRocket), 1u) << "no more after the target left";
    // Fewer than two muzzles: no shot, no crash.
    turret->muzzlePositions.resize(1);
    turret->on_trigger_enter(scud);
    // A full reload is twice the delay of a first shot, so a shot would have been due by now if
    // one muzzle were enough.
    g.run_for(turret->reloadtime);
    EXPECT_LE(g.roots(ad::InterceptorRocket), 1u);
}

// The rocket first gets a few steps to aim at its target, then loses it. It must explode instead
// of flying on without one.
TEST(Interceptors, ARocketWhoseTargetIsGoneExplodesAtOnce) {
    airdef::Game g;
    pf::Object* target = g.game.create_object("Decoy");
    target->set_position({0, 50, 500});
    pf::Object* o = g.game.instantiate(ad::InterceptorRocket, {0, 5, 450}, pf::kIdentity);
    auto* rocket = o->get_component<SAMrocket>();
    rocket->myTarget = target;
    g.game.step_frames(5);
    EXPECT_TRUE(rocket->onoff);
    EXPECT_GT(pf::dot(o->forward(), pf::normalized(target->position() - o->position())), 0.999f) << "looks straight at it";
    g.game.destroy(target);
    // The loss is noticed while stepping, not in the destroy call, so frames have to pass before
    // the explosion is checked.
    g.game.step_frames(2);
    EXPECT_FALSE(rocket->onoff);
    EXPECT_EQ(g.roots(ad::MissileExplosion), 1u);
}

// The rocket waits with its ICBM component disabled, and the launcher on its child "Rocket"
// enables it two seconds after the right object enters.
TEST(LongRangeRockets, LiftOffTwoSecondsAfterAAAPassesAndHomeOnTheBomber) {
    airdef::Game g;
    pf::Object* o = g.game.instantiate(ad::LongRangeRocket, {0, 0, 600}, pf::quat_from_euler({-90, 0, 0}));
    auto* icbm = o->get_component<ICBM>();
    auto* launcher = o->find_child("Rocket")->get_component<launchICBM>();
    EXPECT_FALSE(icbm->enabled());
    EXPECT_EQ(icbm->myTarget.get(), g.object(obj::BomBerHolder));
    launcher->on_trigger_enter(*g.object(obj::BOMBERPLANE)->get_component<pf::Collider>());
    // Longer than the launch delay, so a countdown started by the bomber's own collider would show
    // here.
    g.run_for(3.0);
    EXPECT_FALSE(icbm->enabled()) << "only an object named \"AAA\" launches it";
    launcher->on_trigger_enter(*g.object(obj::cmp::AAA)->get_component<pf::Collider>());
    // Ends 0.1 s before the two seconds are up; the next run ends 0.1 s after them.
    g.run_for(1.9);
    EXPECT_FALSE(icbm->enabled());
    g.run_for(0.2);
    EXPECT_TRUE(icbm->enabled());
    EXPECT_TRUE(launcher->Rocketengin->active_self());
    const float y0 = o->position().y;
    g.run_for(1.0);
    EXPECT_GT(o->position().y, y0 + 1.0f) << "it lifts off";
    // At 0.1 per step, 5.5 is the gain of 55 steps, which fits the 1.0 s just flown plus about 0.1
    // s since lift-off at 50 steps a second. The tolerance covers three steps either way.
    EXPECT_NEAR(icbm->mySpeed, 5.5f, 0.35f) << "0.1 per step";
    pf::Collision c = hit_by(*g.object(obj::BomBerHolder)->get_component<pf::Collider>());
    icbm->on_collision_enter(c);
    EXPECT_FALSE(icbm->onoff);
    EXPECT_EQ(g.roots(ad::MissileExplosion), 1u);
}

// Calls the trigger handlers by hand and watches the round pool, as rounds are reused and the
// number in use tells when a shot was fired.
TEST(ShipGuns, FireStraightAtTheirCoolDownWhileSomethingTaggedScudIsInRange) {
    airdef::Game g;
    pf::Object* boat = g.game.instantiate(ad::GunBoat, {0, 0, 800}, pf::kIdentity);
    auto* gun = boat->find_descendant("BoatGun")->get_component<TurretfireAAAShip>();
    gun->on_trigger_stay(*g.object(obj::BOMBERPLANE)->get_component<pf::Collider>());
    auto& pool = g.game.system<RoundPool>();
    // Also lets the cool-down run out without a shot. With a shot each 0.7 s and rounds out for 2
    // s, about 2.86 rounds fly at once, hence the 3 in the pool.
    g.run_for(2.0);
    // Its first frame warmed the pool: a shot every 0.7 s, rounds out 2 s.
    EXPECT_EQ(pool.instances(ad::EnemyRoundGatling), 3u);
    EXPECT_EQ(pool.in_use(ad::EnemyRoundGatling), 0u) << "only \"Scud\" is a target";
    pf::Collider& scud = *g.object(obj::BomBerHolder)->get_component<pf::Collider>();
    gun->on_trigger_stay(scud);
    g.game.step_frame();
    ASSERT_EQ(pool.in_use(ad::EnemyRoundGatling), 1u) << "its clock ran on meanwhile";
    // Stops just short of the next shot; the 0.1 s after it crosses the cool-down and brings the
    // second round.
    g.run_for(gun->coolDown - 0.05);
    EXPECT_EQ(pool.in_use(ad::EnemyRoundGatling), 1u);
    g.run_for(0.1);
    EXPECT_EQ(pool.in_use(ad::EnemyRoundGatling), 2u);
    std::vector<pf::Object*> out;
    // Waiting rounds stay in the scene as inactive roots, so they are filtered out before a
    // velocity is read.
    for (pf::Object* r : g.roots_named(ad::EnemyRoundGatling))
        if (r->active_self()) out.push_back(r);
    ASSERT_FALSE(out.empty());
    const pf::Vec3 v = out[0]->get_component<pf::RigidBody>()->velocity();
    EXPECT_NEAR(pf::length(v), gun->projectileSpeed, 1e-3);
    EXPECT_GT(pf::dot(pf::normalized(v), gun->object().forward()), 0.9999f) << "no spread";
    gun->on_trigger_exit(scud);
    // No shot after it left: the rounds out only end.
    std::size_t before = pool.in_use(ad::EnemyRoundGatling);
    // Checked step by step, since a new shot could be hidden by an old round ending if just the
    // totals at start and end were compared. The 150 steps outlast the 2 s a round stays out, so
    // the pool must be empty afterwards.
    for (int step = 0; step < 150; ++step) {
        g.game.step_frame();
        const std::size_t now = pool.in_use(ad::EnemyRoundGatling);
        EXPECT_LE(now, before) << "a shot after it left, step " << step;
        before = now;
    }
    EXPECT_EQ(before, 0u);
    EXPECT_EQ(pool.instances(ad::EnemyRoundGatling), 3u) << "none built";
}

}  // namespace
