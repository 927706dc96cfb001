// The air defences' player check in a window: the gun sites and the gun boat fire tracers at the
// bomber that streak through the view around it in the enemy's red, a colour nothing else on the
// map shows (the town's tiled roofs below read otherwise).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/run_payload.hpp"
#include "app/screenshot.hpp"
#include "platform/store/prefs.hpp"

namespace {

using namespace testing_app;

TEST(WindowAirDefences, EnemyTracersStreakAtTheBomberInARedOfTheirOwn) {
    if (!have_display()) GTEST_SKIP() << "no X display (run through ctest, which uses xvfb-run)";
    no_leak_check_in_window_child();
    TempDir dir;
    {
        pf::PrefStore store(dir / "prefs.sqlite");
        store.set_float("typeBombTNTammo", 10);
        store.set_float("Gunammo", 400);
        store.set_float("CentreGunammo", 400);
        store.set_float("ValcenGunammo", 200);
        store.close();
    }
    const std::string script = std::string(PAYLOAD_SOURCE_DIR) + "/content/input/area2_air_defences.txt";
    const auto r = run_payload({"--window", "960x540", "--scene", "AREA2", "--seed", "1", "--start-shift", "37", "--input",
                                script, "--prefs", (dir / "prefs.sqlite").string(), "--frames", "2850", "--screenshot",
                                (dir / "d.png").string(), "--screenshot-every", "50"},
                               dir);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    auto shot = [&](int frame) {
        char name[32];
        std::snprintf(name, sizeof name, "d-%06d.png", frame);
        auto p = std::make_unique<Png>((dir / name).string());
        EXPECT_TRUE(p->ok()) << "no shot of frame " << frame;
        return p;
    };
    // The view around the bomber (the main camera rides on it, at the view's centre), clear of the
    // head-up display's bars and buttons.
    const pf::Rect around{960 * 0.2f, 540 * 0.28f, 960 * 0.6f, 540 * 0.44f};
    auto tiles = [](const Rgb& c) { return c.r > c.g + 0.25f && c.r > c.b + 0.3f && c.r > 0.5f && !enemy_tracer_red(c); };
    // Over the town, before any air defence is awake: the tiled roofs below, and none of the enemy's red.
    for (int frame = 800; frame <= 1500; frame += 100) {
        const auto p = shot(frame);
        if (!p->ok()) continue;
        EXPECT_GT(p->count(around, tiles), 1500) << "frame " << frame << ": the town's roofs are in view";
        EXPECT_LE(p->count(around, enemy_tracer_red), 3) << "frame " << frame << ": enemy red before anything fired";
    }
    // Past the mill: the two gun sites and the gun boat fire at the bomber for most of the way.
    int most = 0, streaked = 0;
    for (int frame = 1600; frame <= 2850; frame += 50) {
        const auto p = shot(frame);
        if (!p->ok()) continue;
        const int n = p->count(around, enemy_tracer_red);
        most = std::max(most, n);
        streaked += n > 20;  // a streak or more
    }
    std::printf("enemy tracers: most %d pixels, %d frames with streaks\n", most, streaked);
    EXPECT_GT(most, 60) << "no enemy tracer streaks around the bomber";
    EXPECT_GE(streaked, 8) << "enemy tracers in too few frames";
}

}  // namespace
