// The helicopters' player check in a window: the helicopter the cannon brought down falls burning
// ahead of the bomber, then its wreck bursts on the ground in a fireball. The executable flies
// content/input/area2_helicopters.txt at 960 x 540; the same flight in this process says when the
// helicopter was downed and burst, and where its wreck shows on the screen meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/area2_flight.hpp"
#include "app/run_payload.hpp"
#include "app/screenshot.hpp"
#include "content/air_traffic.hpp"
#include "content/test_hooks.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/store/prefs.hpp"
#include "world/ChopperMove.hpp"

namespace {

using namespace testing_app;

constexpr int kWidth = 960, kHeight = 540, kSeed = 5, kStartShift = 12;
// The cannon downs the helicopter about 47 s into the flight (frame 2350) and its wreck bursts about
// 2 s later; the shots run on to frame 2750, one every 25 frames.
constexpr int kLast = 2750, kEvery = 25;
constexpr int kBurstShots = 75;  // frames after the burst looked at
constexpr float kReach = 40.0f;  // pixels around the wreck's place: its flames, the fireball

pf::Rect around(const pf::Vec3& p) { return {p.x - kReach, p.y - kReach, 2 * kReach + 1, 2 * kReach + 1}; }

void write_store(const std::filesystem::path& file) {
    pf::PrefStore store(file);
    store.set_float("CentreGunammo", 400);
    store.set_float("ValcenGunammo", 200);
    store.set_float("typeBombTNTammo", 10);
    store.close();
}

TEST(WindowHelicopters, TheDownedHelicopterFallsBurningThenBurstsOnTheGround) {
    if (!have_display()) GTEST_SKIP() << "no X display (run through ctest, which uses xvfb-run)";
    no_leak_check_in_window_child();
    TempDir dir;
    write_store(dir / "prefs.sqlite");
    write_store(dir / "here.sqlite");
    const std::string script = std::string(PAYLOAD_SOURCE_DIR) + "/content/input/area2_helicopters.txt";
    const auto r = run_payload({"--window", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--scene", "AREA2",
                                "--seed", std::to_string(kSeed), "--start-shift", std::to_string(kStartShift),
                                "--input", script, "--prefs", (dir / "prefs.sqlite").string(), "--frames",
                                std::to_string(kLast), "--screenshot", (dir / "h.png").string(),
                                "--screenshot-every", std::to_string(kEvery)},
                               dir);
    ASSERT_EQ(r.status, 0) << r.out << r.err;

    // The same flight here: the frames of the crash and the burst, where the wreck shows in each shot
    // between them, and where it burst.
    pf::LogCapture quiet;
    pf::Game game{dir / "here.sqlite"};
    ASSERT_TRUE(area2_flight::start_scripted_flight(game, kSeed, kStartShift, area2_flight::read_script(script), kWidth,
                                                    kHeight));
    const pf::Camera* cam = game.find(obj::Main_Camera)->get_component<pf::Camera>();
    pf::Handle<pf::Object> helicopter, wreck;
    int crash = 0, burst = 0;
    pf::Vec3 burst_at{0.0f}, intact_on_screen{0.0f};
    struct Seen {
        int frame;
        pf::Vec3 on_screen;
    };
    std::vector<Seen> falling, bursting;
    for (int f = 1; f <= kLast; ++f) {
        game.step_frame(0.02);
        if (!helicopter) {
            std::vector<ChopperMove*> all;
            game.find_all_of_type(all);
            for (ChopperMove* c : all)
                if (c->object().name() == content::air_names::BusinessHelicopter && !crash) {
                    helicopter = pf::Handle<pf::Object>(&c->object());
                    wreck = c->PlanHolder;
                }
        }
        const auto* move = helicopter ? helicopter->get_component<ChopperMove>() : nullptr;
        if (!crash && move && move->crashing) crash = f;
        if (crash && !burst && wreck && wreck->parent() == nullptr) {
            burst = f;
            burst_at = wreck->position();
        }
        if (f % kEvery != 0 || !wreck) continue;
        const pf::Vec3 p = cam->world_to_screen_point(wreck->position());
        if (!crash) intact_on_screen = p;
        if (crash && !burst) falling.push_back({f, p});
        if (burst && f <= burst + kBurstShots) bursting.push_back({f, cam->world_to_screen_point(burst_at)});
    }
    ASSERT_GT(crash, 0) << "the cannon did not down the helicopter";
    ASSERT_GT(burst, 0) << "its wreck did not burst";
    ASSERT_FALSE(falling.empty()) << "no shot while the wreck fell";
    std::printf("downed at frame %d, burst at frame %d\n", crash, burst);

    // The most fire pixels around the wreck's place in the shots listed (-1: a shot is missing).
    auto most_fire = [&](const std::vector<Seen>& shots, const char* what) {
        int most = 0;
        for (const Seen& s : shots) {
            const auto shot = frame_shot(dir.path(), "h", s.frame);
            if (!shot->ok()) return -1;
            const int n = shot->count(around(s.on_screen), bright_fire);
            std::printf("frame %d: %d fire pixels around the %s\n", s.frame, n, what);
            most = std::max(most, n);
        }
        return most;
    };
    // While it flew intact no flames showed on it; falling, its flames show around the wreck.
    const int intact = most_fire({{(crash - 1) / kEvery * kEvery, intact_on_screen}}, "intact helicopter");
    const int most_falling = most_fire(falling, "falling wreck");
    ASSERT_GE(intact, 0) << "a shot is missing";
    EXPECT_GE(most_falling, 20) << "no flames on the falling wreck";
    EXPECT_GT(most_falling, intact + 15) << "as many flames while it flew intact";
    // The burst: a fireball where the wreck met the ground, in the second and a half after it.
    const int most_burst = most_fire(bursting, "burst");
    EXPECT_GT(most_burst, most_falling + 100) << "no fireball where the wreck burst";
}

}  // namespace
