// The helicopters' player check in a window: the helicopter the cannon brought down falls burning
// and spinning ahead of the bomber, then bursts on the ground in a fireball.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/run_payload.hpp"
#include "app/screenshot.hpp"
#include "platform/store/prefs.hpp"

namespace {

using namespace testing_app;

// The frames looked at: from before the cannon downs the helicopter (about 47 s into the flight) to
// well after its wreck bursts (about 2 s later).
constexpr int kFirst = 2250, kLast = 2750, kEvery = 25;

TEST(WindowHelicopters, TheDownedHelicopterFallsBurningThenBurstsOnTheGround) {
    if (!have_display()) GTEST_SKIP() << "no X display (run through ctest, which uses xvfb-run)";
    no_leak_check_in_window_child();
    TempDir dir;
    {
        pf::PrefStore store(dir / "prefs.sqlite");
        store.set_float("CentreGunammo", 400);
        store.set_float("ValcenGunammo", 200);
        store.set_float("typeBombTNTammo", 10);
        store.close();
    }
    const std::string script = std::string(PAYLOAD_SOURCE_DIR) + "/content/input/area2_helicopters.txt";
    const auto r = run_payload({"--window", "960x540", "--scene", "AREA2", "--seed", "5", "--start-shift", "12",
                                "--input", script, "--prefs", (dir / "prefs.sqlite").string(), "--frames",
                                std::to_string(kLast),
                                "--screenshot", (dir / "h.png").string(), "--screenshot-every", std::to_string(kEvery)},
                               dir);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Bright fire in the view above the HUD's lower rows (the helicopter comes head-on along the middle
    // of the view and falls ahead of and under the bomber).
    const pf::Rect play{120, 190, 710, 290};
    std::vector<int> flames;  // every kEvery frames from kFirst
    for (int frame = kFirst; frame <= kLast; frame += kEvery) {
        const auto s = frame_shot(dir.path(), "h", frame);
        ASSERT_TRUE(s->ok()) << frame;
        flames.push_back(s->count(play, bright_fire));
        std::printf("frame %d: %d fire pixels\n", frame, flames.back());
    }
    // The burst: the fireball on the ground, the most fire of all. The frames before it: the wreck
    // falling in flames, where there were none while the helicopter flew intact.
    const auto burst = std::max_element(flames.begin(), flames.end());
    EXPECT_GT(*burst, 250) << "no burst in view";
    const long b = burst - flames.begin();
    ASSERT_GE(b, 8) << "the burst came before the helicopter was downed";
    const int falling = *std::max_element(flames.begin() + b - 5, flames.begin() + b);
    const int intact = flames[std::size_t(b - 8)];
    EXPECT_GE(falling, 30) << "no flames on the falling wreck";
    EXPECT_GT(falling, intact + 20) << "flames while it flew intact";
    EXPECT_GT(*burst, falling + 150) << "the burst is no bigger than the falling wreck's flames";
}

}  // namespace
