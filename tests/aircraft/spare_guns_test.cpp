// The cargo aircraft's spare guns: the aimed gun fires at touched ground only with stored "AAAammo"
// and past its cool-down, never lowering the store; its one-shot air strike and the 20 s reset; the
// straight gun fires on the press only and writes its rounds back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "aircraft/CargoPlanAA.hpp"
#include "aircraft/CargoPlanAAFIRE.hpp"
#include "aircraft_game.hpp"
#include "content/cargo_guns.hpp"
#include "contract/RoundPool.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"

namespace {

using aircrafttest::AircraftGame;
namespace cg = content::cargo_gun_names;

// The level with the cargo-gun template placed under the bomber and ground in front of the main camera.
struct SpareGunGame : AircraftGame {
    // `stored_rounds`: the "AAAammo" stored before the level loads (0: none stored).
    explicit SpareGunGame(int stored_rounds = 0) {
        if (stored_rounds) store().set_int("AAAammo", stored_rounds);
        build_level_scenes_with([](pf::Game& g) {
            pf::Object* ground = g.create_object("Field");
            ground->set_tag(tag::Ground);
            ground->add_component<pf::BoxCollider>(pf::Vec3(2000.0f, 1.0f, 2000.0f));
            g.instantiate(cg::CargoGuns, g.find(obj::BOMBERPLANE));
        });
        load();
        skip_slow_start();
        game.step_seconds(0.3);
    }
    // Each test fires one gun: the other is switched off (both make the same rounds).
    CargoPlanAA& aimed() {
        component<CargoPlanAAFIRE>(cg::CargoGunStraight).set_enabled(false);
        return component<CargoPlanAA>(cg::CargoGunAimed);
    }
    CargoPlanAAFIRE& straight() {
        component<CargoPlanAA>(cg::CargoGunAimed).set_enabled(false);
        return component<CargoPlanAAFIRE>(cg::CargoGunStraight);
    }
    // The objects of that name out now: the rounds and casings fired within their lives (the round
    // pool's switched-off ones wait for later shots), the strike's parts.
    int count(std::string_view name) const { return static_cast<int>(out(name).size()); }
    std::vector<pf::Object*> out(std::string_view name) const {
        std::vector<pf::Object*> all = roots_named(name);
        std::erase_if(all, [](const pf::Object* o) { return !o->active_self(); });
        return all;
    }
    // A finger on the ground straight ahead, below the view's centre.
    pf::Vec2 ground_pixel() {
        const pf::Vec2 size = game.system<pf::Input>().screen_size();
        return {size.x * 0.5f, size.y * 0.3f};
    }
    void press(bool down) { game.system<pf::Input>().push_mouse_button(pf::MouseButton::Left, down, ground_pixel()); }
};

TEST(SpareGuns, TheAimedGunFiresAtTouchedGroundOnlyWithStoredRounds) {
    const struct {
        bool stored;
        int rounds;
        int shots;  // in 1 s of holding
    } cases[] = {{false, 0, 0}, {true, 0, 0}, {true, 1, 5}};
    for (const auto& c : cases) {
        SpareGunGame g;
        if (c.stored) g.store().set_int("AAAammo", c.rounds);
        CargoPlanAA& gun = g.aimed();
        gun.coolDown = 0.19f;
        g.press(true);
        g.game.step_seconds(1.0);
        g.press(false);
        g.game.step_frame();
        EXPECT_EQ(g.count(cg::CargoRound), c.shots) << c.rounds;
        EXPECT_EQ(gun.AAAammo, c.rounds);
        EXPECT_EQ(g.store().get_int("AAAammo"), c.rounds);  // never lowered
        EXPECT_TRUE(gun.has_target());
        // It faces the touched point.
        EXPECT_GT(pf::dot(gun.object().forward(), pf::normalized(gun.myTarget - gun.object().position())), 0.999f);
    }
}

TEST(SpareGuns, TheAirStrikeWorksWithoutRoundsOnceAndResetsAfterTwentySeconds) {
    SpareGunGame g;
    CargoPlanAA& gun = g.aimed();
    pf::Handle<pf::Object> button = gun.AirStrikeButton;
    gun.AirStrikeCall();
    EXPECT_TRUE(gun.AirStrike);
    EXPECT_FALSE(gun.Gun);
    EXPECT_FALSE(button->active_self());
    g.press(true);
    g.game.step_frame();
    g.press(false);
    g.game.step_seconds(0.5);
    EXPECT_EQ(g.count(cg::StrikeMarker), 1);
    EXPECT_EQ(g.count(cg::StrikeMissile), 1);
    EXPECT_EQ(g.count(cg::StrikeJet), 1);
    EXPECT_TRUE(gun.Gun);
    g.press(true);
    g.game.step_frame();
    g.press(false);
    g.game.step_frame();
    EXPECT_EQ(g.count(cg::StrikeMarker), 1);  // one strike a call
    EXPECT_EQ(g.count(cg::CargoRound), 0);    // no rounds stored
    g.game.step_seconds(19.0);
    EXPECT_FALSE(button->active_self());  // hidden the full 20 s although used
    g.game.step_seconds(0.6);
    EXPECT_TRUE(button->active_self());
    // Armed and not used: disarmed after 20 s.
    gun.AirStrikeCall();
    g.game.step_seconds(20.1);
    EXPECT_FALSE(gun.AirStrike);
    EXPECT_TRUE(gun.Gun);
    EXPECT_TRUE(button->active_self());
}

TEST(SpareGuns, EmptyStrikeListsSkipOnlyTheirCreation) {
    SpareGunGame g;
    CargoPlanAA& gun = g.aimed();
    gun.Missile.clear();
    gun.AirStrikeCall();
    g.press(true);
    g.game.step_frame();
    g.press(false);
    g.game.step_frame();
    EXPECT_EQ(g.count(cg::StrikeMarker), 1);
    EXPECT_EQ(g.count(cg::StrikeMissile), 0);
    EXPECT_EQ(g.count(cg::StrikeJet), 1);
}

TEST(SpareGuns, TheStraightGunFiresOnThePressOnlyWithACasingAndWritesItsRoundsBack) {
    SpareGunGame g;
    g.store().set_int("AmmoAAA", 7);
    CargoPlanAAFIRE& gun = g.straight();
    gun.coolDown = 0.1f;
    pf::LogCapture log;
    g.press(true);
    g.game.step_seconds(1.0);  // held: one shot
    EXPECT_EQ(g.count(cg::CargoRound), 1);
    EXPECT_EQ(g.count(cg::CargoShell), 1);
    EXPECT_FALSE(log.contains("Fire"));
    g.press(false);
    g.game.step_frame();
    EXPECT_EQ(log.count("Fire"), 1u);
    EXPECT_EQ(gun.AmmoAAbullet, 7);
    EXPECT_EQ(g.store().get_int("AmmoAAA"), 7);
    // A press inside the cool-down fires nothing.
    g.press(true);
    g.game.step_frame();
    g.press(false);
    g.game.step_frame();
    g.press(true);
    g.game.step_frame();
    EXPECT_EQ(g.count(cg::CargoRound), 2);
    const auto rounds = g.out(cg::CargoRound);
    const pf::Vec3 v = rounds[0]->get_component<pf::RigidBody>()->velocity();
    EXPECT_GT(pf::dot(pf::normalized(v), gun.object().forward()), 0.9f);
}

// Both guns take their rounds (and the straight gun its casings) from the round pool, warmed at their
// first frame for what each can have out at once: the aimed gun only with rounds stored when the level
// starts. Firing as fast as they can builds none; the aimed gun's rounds out reach its share exactly.
TEST(SpareGuns, BothGunsWarmTheRoundPoolAtTheirFirstFrameAndFireWithoutBuilding) {
    std::size_t straight_rounds = 0, shells = 0;
    {
        SpareGunGame none;
        auto& pool = none.game.system<RoundPool>();
        straight_rounds = pool.warm_size(cg::CargoRound);
        shells = pool.warm_size(cg::CargoShell);
        EXPECT_GT(straight_rounds, 0u);
        EXPECT_GT(shells, 0u);
        EXPECT_EQ(pool.instances(cg::CargoRound), straight_rounds);
    }
    SpareGunGame g(1);
    auto& pool = g.game.system<RoundPool>();
    const std::size_t rounds = pool.warm_size(cg::CargoRound);
    ASSERT_GT(rounds, straight_rounds) << "the aimed gun's share beside the straight gun's";
    const std::size_t aimed_rounds = rounds - straight_rounds;
    EXPECT_EQ(pool.warm_size(cg::CargoShell), shells);
    EXPECT_EQ(pool.instances(cg::CargoRound), rounds);
    EXPECT_EQ(pool.instances(cg::CargoShell), shells);
    EXPECT_EQ(pool.in_use(cg::CargoRound) + pool.in_use(cg::CargoShell), 0u) << "switched off";

    g.aimed();
    g.press(true);
    std::size_t peak = 0;
    for (int step = 0; step < 300; ++step) {  // 6 s held: twice a round's life
        g.game.step_frame();
        peak = std::max(peak, pool.in_use(cg::CargoRound));
    }
    g.press(false);
    EXPECT_EQ(peak, aimed_rounds);
    EXPECT_EQ(pool.instances(cg::CargoRound), rounds) << "no round built";
    g.game.step_seconds(3.5);
    EXPECT_EQ(pool.in_use(cg::CargoRound), 0u);

    CargoPlanAAFIRE& straight = g.straight();
    straight.set_enabled(true);
    peak = 0;
    std::size_t peak_shells = 0;
    for (int frame = 0; frame < 300; ++frame) {  // a press every other frame
        g.press(frame % 2 == 0);
        g.game.step_frame();
        peak = std::max(peak, pool.in_use(cg::CargoRound));
        peak_shells = std::max(peak_shells, pool.in_use(cg::CargoShell));
    }
    EXPECT_GT(peak, 5u);
    EXPECT_LE(peak, straight_rounds);
    EXPECT_GT(peak_shells, 5u);
    EXPECT_LE(peak_shells, shells);
    EXPECT_EQ(pool.instances(cg::CargoRound), rounds) << "no round built";
    EXPECT_EQ(pool.instances(cg::CargoShell), shells) << "no casing built";
}

}  // namespace
