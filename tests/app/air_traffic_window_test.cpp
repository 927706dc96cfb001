// The air-traffic player check in a window: the airliner the gatling brought down falls in flames
// (bright orange fire where there was none while it flew intact).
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

TEST(WindowAirTraffic, TheDownedAirlinerFallsInFlames) {
    if (!have_display()) GTEST_SKIP() << "no X display (run through ctest, which uses xvfb-run)";
    no_leak_check_in_window_child();
    TempDir dir;
    {
        pf::PrefStore store(dir / "prefs.sqlite");
        store.set_float("CentreGunammo", 400);
        store.close();
    }
    const std::string script = std::string(PAYLOAD_SOURCE_DIR) + "/content/input/area2_air_traffic.txt";
    const auto r = run_payload({"--window", "960x540", "--scene", "AREA2", "--seed", "5", "--start-shift", "-11", "--input", script, "--prefs",
                                (dir / "prefs.sqlite").string(), "--frames", "1450", "--screenshot",
                                (dir / "a.png").string(), "--screenshot-every", "25"},
                               dir);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    auto shot = [&](int frame) { return frame_shot(dir.path(), "a", frame); };
    // Bright fire over the whole view.
    const pf::Rect view{0, 0, 960, 540};
    const auto fire = bright_fire;
    const auto intact = shot(1200);
    ASSERT_TRUE(intact->ok());
    const int fire_before = intact->count(view, fire);
    // Its flames flicker from frame to frame, and the moment they burn brightest moves with everything
    // else in the physics world (the map's air defences): the most fire over its first two seconds of
    // falling.
    int most = 0;
    for (int frame = 1350; frame <= 1450; frame += 25) {
        const auto falling = shot(frame);
        ASSERT_TRUE(falling->ok()) << frame;
        most = std::max(most, falling->count(view, fire));
    }
    std::printf("fire %d (%d while intact)\n", most, fire_before);
    EXPECT_GT(most, fire_before + 150) << "no flames on the falling airliner";
}

}  // namespace
