// Camera shakes on the bomber's rig, and the shakes explosions ask for.
#include <gtest/gtest.h>

#include <string>

#include "aircraft/BombShakeOptions.hpp"
#include "aircraft/CameraShake.hpp"
#include "aircraft_game.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/log.hpp"

namespace {

using aircrafttest::AircraftGame;

pf::Animator& rig_animator(AircraftGame& g) { return *g.object(obj::CAManimation)->get_component<pf::Animator>(); }
// Dereferences the lookup unchecked, so call it only while the bomber can be found; after
// StatsScreen() the lookup gives null.
CameraShake& shaker(AircraftGame& g) { return *g.object(obj::BOMBERPLANE)->get_component<CameraShake>(); }

TEST(CameraShake, EachShakePlaysOneOfItsTwoStates) {
    const struct {
        const char* op;
        // The forced random number that picks the variant: 1 gives the plain state, 2 the one
        // whose name ends in 2.
        int draw;
        const char* state;
    } cases[] = {
        {"GunShake", 1, "CameraShakeGun"},       {"GunShake", 2, "CameraShakeGun2"},
        {"SmallShake", 1, "CameraShakeSmall"},   {"SmallShake", 2, "CameraShakeSmall2"},
        {"MediumShake", 1, "CameraShakeMedium"}, {"MediumShake", 2, "CameraShakeMedium2"},
        {"BigShake", 1, "CameraShakeBig"},       {"BigShake", 2, "CameraShakeBig2"},
    };
    AircraftGame g;
    g.load();
    g.skip_slow_start();
    g.game.step_frame();
    // All eight cases share one game, so each pass has to bring the rig back to rest before the
    // next one starts.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.draw));
        pf::LogCapture cap;
        // Forced before the call because the shake draws its number inside it; ODD keeps the
        // number drawn.
        g.game.random().force_int(c.draw);
        ASSERT_TRUE(shaker(g).call_method(c.op));
        EXPECT_EQ(shaker(g).ODD, c.draw);
        EXPECT_EQ(rig_animator(g).current_state(), c.state);
        // The capture is new in each pass, so the count covers this shake alone: 1 for SmallShake,
        // 0 for the others.
        EXPECT_EQ(cap.count("SMALL SHAKE"), std::string(c.op) == "SmallShake" ? 1u : 0u);
        // Samples the rig in mid-shake; the later step brings the total to 0.58 s, by which time
        // it must be back at rest.
        g.game.step_seconds(0.08);
        EXPECT_GT(pf::length(g.object(obj::CAManimation)->local_position()), 0.05f);  // the rig really moves
        g.game.step_seconds(0.5);  // the shake ends and the rig comes to rest
        EXPECT_EQ(rig_animator(g).current_state(), content::kShakeRest);
        EXPECT_LT(pf::length(g.object(obj::CAManimation)->local_position()), 1e-4f);
    }
}

TEST(CameraShake, ADisabledOrInactiveAnimatorDoesNotShake) {
    AircraftGame g;
    g.load();
    g.game.step_frame();
    pf::Animator& a = rig_animator(g);
    a.set_enabled(false);
    // No draw is forced: either variant would move the state away from rest, so the check holds
    // for both.
    shaker(g).BigShake();
    EXPECT_EQ(a.current_state(), content::kShakeRest);
    // Enabled again first, so that the second half tests the inactive object alone.
    a.set_enabled(true);
    a.object().set_active(false);
    shaker(g).BigShake();
    a.object().set_active(true);
    EXPECT_EQ(a.current_state(), content::kShakeRest);
}

// An explosion's shake flags, asked for in order gun, small, medium, big when it is set up.
TEST(BombShakeOptions, AsksForItsShakesInOrder) {
    const struct {
        bool gun, small, medium, big;
        // One number per flag that is set, in the order the shakes are asked for.
        std::vector<int> draws;
        // Each later shake replaces the one before it. Gun, small and medium with draws 1, 1, 2
        // therefore end on CameraShakeMedium2.
        const char* last_state;
        std::size_t small_lines;
    } cases[] = {
        {true, false, false, false, {2}, "CameraShakeGun2", 0},
        {false, true, false, false, {1}, "CameraShakeSmall", 1},
        {false, false, true, true, {1, 2}, "CameraShakeBig2", 0},
        {true, true, true, false, {1, 1, 2}, "CameraShakeMedium2", 1},
        {false, false, false, false, {}, "CameraRest", 0},
    };
    for (const auto& c : cases) {
        // A fresh game per case keeps a running shake or a leftover forced number from reaching
        // the next one.
        AircraftGame g;
        g.load();
        g.game.step_frame();
        pf::LogCapture cap;
        for (int d : c.draws) g.game.random().force_int(d);
        auto* opts = g.game.create_object("Explosion")->add_component<BombShakeOptions>();
        // The flags are filled in after the component is added but before the frame is stepped,
        // since its set-up reads them during that frame.
        opts->GunShakeSmall = c.gun;
        opts->ShakeSmall = c.small;
        opts->ShakeMedium = c.medium;
        opts->ShakeBig = c.big;
        g.game.step_frame();
        EXPECT_EQ(rig_animator(g).current_state(), c.last_state);
        // Shows that the small shake ran even where a medium one has already replaced its state.
        EXPECT_EQ(cap.count("SMALL SHAKE"), c.small_lines);
        EXPECT_EQ(opts->MainBomber.get(), g.object(obj::BOMBERPLANE));
    }
}

TEST(BombShakeOptions, NoShakeOnceTheBomberIsGone) {
    AircraftGame g;
    g.load();
    g.game.step_frame();
    // Taken before the statistics view removes the bomber from lookups, so the animator can still
    // be checked afterwards.
    pf::Handle<pf::Animator> a(&rig_animator(g));
    g.cameras().StatsScreen();
    auto* opts = g.game.create_object("Explosion")->add_component<BombShakeOptions>();
    opts->ShakeBig = true;
    g.game.step_frame();
    // The set-up finds no bomber and leaves the handle empty; the frame must still run through
    // with ShakeBig set.
    EXPECT_FALSE(opts->MainBomber);
    EXPECT_EQ(a->current_state(), content::kShakeRest);
}

}  // namespace
