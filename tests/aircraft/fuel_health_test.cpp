// Fuel and health of the bomber on "TargetPlayer": start values by launch option, the out-of-fuel
// ending, hits with their cracks and engine fires, pickups, and the shot-down ending.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "aircraft_game.hpp"
#include "content/weapon_templates.hpp"
#include "level/StatsControl.hpp"
#include "platform/render/camera.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics.hpp"
#include "platform/ui/image.hpp"

namespace {

using aircrafttest::AircraftGame;
namespace names = content::aircraft_names;

struct LaunchCase {
    const char* extra;        // "ExtraONoff", nullptr = absent
    const char* maintenance;  // "MantananceONoff", nullptr = absent
    float fuel, health;
};

TEST(PlayerHealthFuel, StartValuesFollowTheLaunchOptions) {
    const LaunchCase cases[] = {
        {nullptr, nullptr, 100, 100},
        {"ExtraFuel", "MantinanceDone", 100, 100},
        {"NoExtraFuel", "MantinanceDone", 80, 100},
        {"ExtraFuel", "NoMantinance", 100, 80},
        {"NoExtraFuel", "NoMantinance", 80, 80},
        {"noextrafuel", "nomantinance", 100, 100},  // exact texts only
    };
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(std::string(c.extra ? c.extra : "-") + " / " + (c.maintenance ? c.maintenance : "-"));
        AircraftGame g;
        if (c.extra) g.store().set_string("ExtraONoff", c.extra);
        if (c.maintenance) g.store().set_string("MantananceONoff", c.maintenance);
        g.load();
        g.game.step_frame();
        PlayerHealthFuel& h = g.health();
        EXPECT_EQ(h.FUEL, c.fuel);
        EXPECT_EQ(h.HEALTH, c.health);
        EXPECT_FLOAT_EQ(h.FUELpecentage, c.fuel / 100.0f);
        EXPECT_FLOAT_EQ(h.HEALTHpercentage, c.health / 100.0f);
        EXPECT_FLOAT_EQ(h.Fuelbar->fill_amount, c.fuel / 100.0f);
        EXPECT_FLOAT_EQ(h.HealthBar->fill_amount, c.health / 100.0f);
        EXPECT_FALSE(h.out_of_fuel_ended());
        EXPECT_EQ(g.level().ReasonLevelEnd, kReasonLevelEnded);
    }
}

// Set up after the fixture: notes whether the level had already ended when its set-up ran.
struct LateSetUp : pf::Component {
    pf::Handle<CameraControl> cams;
    bool ended_at_set_up = true;
    void on_start() override { ended_at_set_up = cams->level_ended(); }
};

// A bomber whose full fuel is the 20 that the missing extra-fuel option takes away starts at 0: the
// level ends in the first frame, with the statistics view, and only once; the ending waits for the
// first physics step, so every first-frame set-up of the scene has run before it and none can switch
// the view back.
TEST(PlayerHealthFuel, FuelZeroAtTheStartEndsTheLevelOnceAfterEverySetUp) {
    AircraftGame g;
    g.store().set_string("ExtraONoff", "NoExtraFuel");
    g.load();
    g.health().FUELoriginal = 20.0f;
    pf::Handle<PlayerHealthFuel> health(&g.health());
    pf::Handle<CameraControl> cams(&g.cameras());
    pf::Handle<pf::Object> bomber(g.object(obj::BOMBERPLANE));
    auto* late = g.game.create_object("LateSetUp")->add_component<LateSetUp>();
    late->cams = cams;
    g.game.step_frame();
    EXPECT_FALSE(late->ended_at_set_up);

    // The level starts slowed down: the first physics step comes 0.02 s of game time in.
    pf::Physics& physics = g.game.system<pf::Physics>();
    while (physics.steps() == 0) {
        EXPECT_FALSE(cams->level_ended());
        g.game.step_frame();
    }
    EXPECT_EQ(physics.steps(), 1u);

    EXPECT_EQ(health->FUEL, 0.0f);
    EXPECT_TRUE(health->out_of_fuel_ended());
    EXPECT_EQ(g.level().ReasonLevelEnd, "no fuel, landing in progress");
    EXPECT_TRUE(cams->level_ended());
    EXPECT_FALSE(bomber->active_self());
    EXPECT_TRUE(g.object(names::CameraSTATS));
    EXPECT_TRUE(g.object(names::CanvasStats));
    EXPECT_TRUE(g.object(names::CanvasMain));
    EXPECT_FALSE(cams->CameraMain->active_self());

    // Nothing starts it again: not a later check at fuel 0 or below, not more frames.
    g.level().ReasonLevelEnd = "probe";
    health->FUEL = -5.0f;
    health->CheckFuelHealth();
    health->DropFuel();
    g.game.step_frames(20);
    EXPECT_EQ(g.level().ReasonLevelEnd, "probe");
}

TEST(PlayerHealthFuel, PickupsAddFuelUpToTheCap) {
    AircraftGame g;
    g.store().set_string("ExtraONoff", "NoExtraFuel");
    g.load();
    g.game.step_frame();
    PlayerHealthFuel& h = g.health();
    const struct {
        void (PlayerHealthFuel::*op)();
        float fuel;
    } steps[] = {
        {&PlayerHealthFuel::ADDFuelsmall, 100},  // 80 + 20
        {&PlayerHealthFuel::ADDFuel, 110},       // 100 + 50, capped
        {&PlayerHealthFuel::ADDFuelsmall, 110},
        {&PlayerHealthFuel::DropFuel, 110},      // the fuel step burns nothing
    };
    for (const auto& s : steps) {
        (h.*s.op)();
        EXPECT_EQ(h.FUEL, s.fuel);
        EXPECT_FLOAT_EQ(h.FUELpecentage, s.fuel / 100.0f);
        EXPECT_FLOAT_EQ(h.Fuelbar->fill_amount, s.fuel / 100.0f);
    }
}

// Which cracks and fires are shown, by object name.
std::set<std::string> shown(const std::vector<pf::Handle<pf::Object>>& objs) {
    std::set<std::string> out;
    for (const auto& o : objs)
        if (o && o->active_self()) out.insert(o->name());
    return out;
}

// Health falls by 10 a hit. Cracks come by health band and stay; each check inside a fire band draws
// 1..5 and lights that draw's engines (1: engine 3; 2: engine 1; 3: engines 2 and 3; 4: engines 1
// and 4; 5: engines 1 and 2), small fires from 26 down to 10, big ones from 11 down to 0.
TEST(PlayerHealthFuel, HitsLowerHealthAndShowCracksAndFiresInOrder) {
    AircraftGame g;
    g.load();
    // Set-up draws: each crack image's turn and picture first (they are set up before the bomber),
    // then the plumes (2 = none), then cracks 1..5 from pool elements 1..5.
    for (int i = 0; i < names::kCrackPoolSize; ++i)
        for (int v : {0, 1}) g.game.random().force_int(v);
    for (int v : {2, 1, 2, 3, 4, 5}) g.game.random().force_int(v);
    pf::Handle<PlayerHealthFuel> h(&g.health());
    pf::Handle<CameraControl> cams(&g.cameras());
    g.game.step_frame();
    for (const auto& name : {"Engine1plume1", "Engine2plume1", "Engine3plume1", "Engine4plume1"})
        EXPECT_FALSE(h->object().find_child(name)->active_self()) << name;
    ASSERT_EQ(h->DesGlass1.size(), 6u);
    const std::vector<pf::Handle<pf::Object>> cracks{h->GlassDes1, h->GlassDes2, h->GlassDes3, h->GlassDes4,
                                                     h->GlassDes5};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cracks[static_cast<std::size_t>(i)], h->DesGlass1[static_cast<std::size_t>(i + 1)]);
    std::vector<pf::Handle<pf::Object>> fires;
    for (auto m : {&PlayerHealthFuel::Engine1firesmall, &PlayerHealthFuel::Engine2firesmall,
                   &PlayerHealthFuel::Engine3firesmall, &PlayerHealthFuel::Engine4firesmall,
                   &PlayerHealthFuel::Engine1fireBIG, &PlayerHealthFuel::Engine2fireBIG,
                   &PlayerHealthFuel::Engine3fireBIG, &PlayerHealthFuel::Engine4fireBIG})
        fires.push_back(h.get()->*m);

    using S = std::set<std::string>;
    const S c1{"Crack1"}, c2{"Crack1", "Crack2"}, c3{"Crack1", "Crack2", "Crack3"},
        c4{"Crack1", "Crack2", "Crack3", "Crack4"}, c5{"Crack1", "Crack2", "Crack3", "Crack4", "Crack5"};
    const struct {
        float health;
        std::vector<int> draws;  // forced fire draws of this check
        S cracks, fires;
    } steps[] = {
        {90, {}, {}, {}},
        {80, {}, {}, {}},
        {70, {}, c1, {}},
        {60, {}, c2, {}},
        {50, {}, c2, {}},
        {40, {}, c3, {}},  // two bands
        {30, {}, c4, {}},
        {20, {1}, c5, {"Engine3firesmall"}},
        {10, {2, 3}, c5, {"Engine3firesmall", "Engine1firesmall", "Engine2fireBIG", "Engine3fireBIG"}},
        {0, {5}, c5, {"Engine3firesmall", "Engine1firesmall", "Engine2fireBIG", "Engine3fireBIG", "Engine1fireBIG"}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.health);
        for (int d : s.draws) g.game.random().force_int(d);
        h->TakeHit();
        EXPECT_EQ(h->HEALTH, s.health);
        EXPECT_FLOAT_EQ(h->HEALTHpercentage, s.health / 100.0f);
        EXPECT_FLOAT_EQ(h->HealthBar->fill_amount, s.health / 100.0f);
        EXPECT_EQ(shown(cracks), s.cracks);
        EXPECT_EQ(shown(fires), s.fires);
    }
    // Health 0: shot down, through the crash view.
    EXPECT_EQ(g.level().ReasonLevelEnd, "You were shot down");
    EXPECT_FALSE(h->CrashOnce);
    pf::Object* crash = g.object(names::B52Crash);
    ASSERT_NE(crash, nullptr);
    EXPECT_EQ(crash->child_count(), 1u);
    EXPECT_FALSE(cams->CameraMain->active_self());
}

TEST(PlayerHealthFuel, ASecondLethalHitStartsNoSecondCrash) {
    AircraftGame g;
    g.load();
    g.game.step_frame();
    PlayerHealthFuel& h = g.health();
    h.HEALTH = 10.0f;
    h.TakeHit();
    h.TakeHit();  // same step, health -10
    g.game.step_frame();
    EXPECT_EQ(h.HEALTH, -10.0f);
    EXPECT_EQ(g.object(names::B52Crash)->child_count(), 1u);
}

// Shot down: the crash model dives from below the bomber in the crash view until it meets the
// ground, the crash explosion goes off at its nose, and a moment later the statistics screen shows
// the reason; the model goes. Never a blank screen in between.
TEST(PlayerHealthFuel, ShotDownTheCrashEndsTheLevelWithItsReason) {
    AircraftGame g;
    g.load();
    g.skip_slow_start();
    g.game.step_frame();
    CameraControl& cams = g.cameras();
    pf::Handle<pf::Object> crash_point = cams.B52Crash;
    g.health().HEALTH = 5.0f;
    g.health().TakeHit();
    ASSERT_EQ(crash_point->child_count(), 1u);
    pf::Handle<pf::Object> model = crash_point->child(0);
    const float y0 = model->position().y;
    double crashed_at = -1.0;
    for (int i = 0; i < 2000 && !cams.level_ended(); ++i) {
        g.game.step_frame();
        if (crashed_at < 0 && g.game.find(content::weapon_names::BombTNTground)) crashed_at = g.game.time().time;
        if (!cams.level_ended()) {
            // The crash view's own camera shows the dive.
            pf::Object* cam = g.game.find(names::CrashCamera);
            ASSERT_NE(cam, nullptr);
            EXPECT_TRUE(cam->get_component<pf::Camera>()->active_and_enabled());
        }
    }
    ASSERT_TRUE(cams.level_ended());
    ASSERT_GT(crashed_at, 0.0) << "the crash explosion";
    const double after = g.game.time().time - crashed_at;
    EXPECT_GE(after, 0.37 - 0.03);
    EXPECT_LE(after, 0.55 + 0.03);
    EXPECT_LT(model->position().y, y0 - 20.0f) << "it dived to the ground";
    EXPECT_EQ(g.level().ReasonLevelEnd, "You were shot down");
    pf::Object* canvas = g.object(names::CanvasStats);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->get_component<StatsControl>()->ReasonLevelEnd, "You were shot down");
}

// AA and gatling hits share one counter: an AA hit costs health at 8, a gatling hit at 15.
TEST(PlayerHealthFuel, AAAndGatlingHitsShareOneCounter) {
    AircraftGame g;
    g.load();
    g.game.step_frame();
    PlayerHealthFuel& h = g.health();
    for (int i = 0; i < 7; ++i) h.TakeAAhit();
    h.TakeGattlinghit();  // counter 8: below the gatling threshold
    EXPECT_EQ(h.HEALTH, 100.0f);
    EXPECT_EQ(h.AAhits, 8.0f);
    h.TakeAAhit();  // the ninth hit
    EXPECT_EQ(h.HEALTH, 90.0f);
    EXPECT_EQ(h.AAhits, 0.0f);
    for (int i = 0; i < 14; ++i) h.TakeGattlinghit();
    EXPECT_EQ(h.HEALTH, 90.0f);
    h.TakeGattlinghit();
    EXPECT_EQ(h.HEALTH, 80.0f);
    EXPECT_EQ(h.AAhits, 0.0f);
}

// A pool of fewer than two images has nothing to draw from (element 0 is never drawn): no crack.
TEST(PlayerHealthFuel, ACrackPoolOfFewerThanTwoDrawsNoCrack) {
    for (std::size_t pool : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE(pool);
        AircraftGame g;
        g.load();
        PlayerHealthFuel& h = g.health();
        h.DesGlass1.resize(pool);
        pf::LogCapture cap;
        g.game.step_frame();
        h.HEALTH = 20.0f;
        h.CheckFuelHealth();  // cracks 1..5 would be shown
        for (const auto& c : {h.GlassDes1, h.GlassDes2, h.GlassDes3, h.GlassDes4, h.GlassDes5}) EXPECT_FALSE(c);
        pf::Object* canvas = g.object(names::CanvasMain);
        for (int i = 0; i < names::kCrackPoolSize; ++i)
            EXPECT_FALSE(canvas->find_child(std::string(names::CrackPool) + std::to_string(i))->active_self());
        EXPECT_EQ(cap.contains("crack pool"), pool == 1);
    }
}

}  // namespace
