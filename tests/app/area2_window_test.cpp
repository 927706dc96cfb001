// The scripted AREA2 flight in the window (under xvfb-run with Mesa's software GL, see
// app/CMakeLists.txt): screenshots at three moments show the head-up display over the map during
// the flight, and the statistics screen at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "aircraft/CameraControl.hpp"
#include "app/area2_flight.hpp"
#include "app/run_payload.hpp"
#include "app/screenshot.hpp"
#include "content/aircraft_objects.hpp"
#include "content/content.hpp"
#include "content/stats_canvas.hpp"
#include "content/weapon_objects.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/input/input.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/rect_transform.hpp"
#include "support/temp_dir.hpp"

namespace {

using testing_app::run_payload;
using testing_app::have_display;
using testing_app::near;
using testing_app::no_leak_check_in_window_child;
using testing_app::Png;
using testing_app::Rgb;
using testing_app::TempDir;

// What the map is drawn in, lit and fogged: grass, the river, tiled roofs.
bool grass(const Rgb& c) { return c.g > c.r + 0.05f && c.g > c.b + 0.05f; }
bool water(const Rgb& c) { return c.b > c.r + 0.25f && c.b > c.g + 0.1f; }
bool tiles(const Rgb& c) { return c.r > c.g + 0.25f && c.r > c.b + 0.3f && c.r > 0.5f; }

// Where the screens' parts are on a screen of the screenshot's size: AREA2 as the game builds it,
// with its statistics screen opened.
struct Area2Layout {
    testsupport::TempDir dir{"area2-layout"};
    pf::Game game{dir.file("prefs.sqlite")};
    int w, h;
    Area2Layout(int width, int height) : w(width), h(height) {
        content::register_all(game);
        game.system<pf::Screen>().set_size(w, h);
        game.system<pf::Input>().set_screen_size(static_cast<float>(w), static_cast<float>(h));
        EXPECT_TRUE(game.load_scene_now(scene::AREA2));
        game.step_frames(5);
        flight = {rect(content::weapon_object_names::DropButton), rect(content::aircraft_names::Fuelbar)};
        game.find(obj::Bombdrop)->get_component<CameraControl>()->StatsScreen();
        game.step_frames(1);
        stats = {rect(content::stats_names::ReasonLevelEndText), rect(content::stats_names::BackButton),
                 rect(std::string(content::stats_names::Star) + "1")};
    }
    pf::Rect rect(std::string_view name) {
        pf::Object* o = game.find(name);
        if (!o)  // the stars show one by one
            if (pf::Object* canvas = game.find(content::aircraft_names::CanvasStats)) o = canvas->find_descendant(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->get_component<pf::RectTransform>()->screen_rect(static_cast<float>(w), static_cast<float>(h))
                 : pf::Rect{};
    }
    struct {
        pf::Rect drop, fuel;
    } flight;
    struct {
        pf::Rect reason, back, first_star;
    } stats;
};

TEST(WindowArea2, FlightShowsTheHudOverTheMapThenTheStatisticsScreen) {
    if (!have_display()) GTEST_SKIP() << "no X display (run through ctest, which uses xvfb-run)";
    no_leak_check_in_window_child();
    TempDir dir;
    const auto store = dir / "prefs.sqlite";
    area2_flight::seed_store(store);
    // Frames 1440 and 2880 fly over the town (about 27 s and 53 s in); the level ends at about 71 s
    // and frame 4320 shows its statistics screen.
    const std::string shot = (dir / "area2.png").string();
    const auto r = run_payload({"--scene", "AREA2", "--frames", "4320", "--seed", "5", "--input", area2_flight::kScript,
                                "--prefs", store.string(), "--screenshot", shot, "--screenshot-every", "1440"},
                               dir);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ASSERT_NE(r.out.find("== level end: AREA2"), std::string::npos) << r.out;

    const Png first((dir / "area2-001440.png").string());
    const Png second((dir / "area2-002880.png").string());
    const Png end((dir / "area2-004320.png").string());
    ASSERT_TRUE(first.ok() && second.ok() && end.ok()) << r.out;
    Area2Layout layout(first.width(), first.height());
    const pf::Rect map{first.width() * 0.25f, first.height() * 0.3f, first.width() * 0.5f, first.height() * 0.6f};
    const pf::Rect whole{0, 0, static_cast<float>(first.width()), static_cast<float>(first.height())};

    for (const Png* png : {&first, &second}) {
        SCOPED_TRACE(png == &first ? "frame 1440" : "frame 2880");
        // The HUD: the red drop button, the yellow fuel bar.
        const pf::Rect& drop = layout.flight.drop;
        EXPECT_GT(png->share({drop.x + 4, drop.y + 4, drop.w * 0.25f, drop.h - 8},
                             [](const Rgb& c) { return c.r > 0.55f && c.g < 0.2f && c.b < 0.15f; }),
                  0.9)
            << "drop button";
        const pf::Rect& fuel = layout.flight.fuel;
        EXPECT_GT(png->share({fuel.x + fuel.w * 0.5f, fuel.y + 3, fuel.w * 0.4f, fuel.h - 6},
                             [](const Rgb& c) { return near(c, 1.0f, 0.8f, 0.1f, 0.1f); }),
                  0.9)
            << "fuel bar";
        // The map under it: grass, and the river running through the view.
        EXPECT_GT(png->share(map, grass), 0.2) << "grass";
        EXPECT_GT(png->share(whole, water), 0.02) << "river";
    }
    // Early on, the town's tiled roofs still stand.
    EXPECT_GT(first.share(whole, tiles), 0.002) << "roofs";

    // The statistics screen covers the view: its dark backdrop, the reason in its yellow, the first
    // star lit, the back button; the flight's HUD is gone.
    EXPECT_GT(end.share(whole, [](const Rgb& c) { return near(c, 0.05f, 0.07f, 0.1f, 0.03f); }), 0.6) << "backdrop";
    EXPECT_GT(end.share(layout.stats.reason, [](const Rgb& c) { return near(c, 1.0f, 0.85f, 0.3f, 0.15f); }), 0.05)
        << "reason text";
    EXPECT_GT(end.share(layout.stats.first_star, [](const Rgb& c) { return near(c, 1.0f, 0.85f, 0.2f, 0.1f); }), 0.8)
        << "first star";
    const pf::Rect& back = layout.stats.back;
    EXPECT_GT(end.share({back.x + 4, back.y + 4, back.w * 0.15f, back.h - 8},
                        [](const Rgb& c) { return near(c, 0.2f, 0.3f, 0.45f, 0.05f); }),
              0.9)
        << "back button";
    const pf::Rect& drop = layout.flight.drop;
    EXPECT_LT(end.share(drop, [](const Rgb& c) { return c.r > 0.55f && c.g < 0.2f; }), 0.05) << "HUD still drawn";
}

}  // namespace
