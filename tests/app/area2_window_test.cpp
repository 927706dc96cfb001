// The scripted AREA2 flight in the window (under xvfb-run with Mesa's software GL, see
// app/CMakeLists.txt): screenshots at three moments show the head-up display over the map during
// the flight, and the statistics screen at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "aircraft/BomberAAA.hpp"
#include "aircraft/CameraControl.hpp"
#include "app/area2_flight.hpp"
#include "app/run_payload.hpp"
#include "app/screenshot.hpp"
#include "content/aircraft_objects.hpp"
#include "content/content.hpp"
#include "content/key_bindings.hpp"
#include "content/gun_objects.hpp"
#include "content/stats_canvas.hpp"
#include "content/weapon_objects.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "support/temp_dir.hpp"

namespace {

using testing_app::have_display;
using testing_app::near;
using testing_app::no_leak_check_in_window_child;
using testing_app::Png;
using testing_app::Rgb;
using testing_app::run_payload;
using testing_app::TempDir;

// What the map is drawn in, lit and fogged: grass, the river, tiled roofs.
bool grass(const Rgb& c) { return c.g > c.r + 0.05f && c.g > c.b + 0.05f; }
bool water(const Rgb& c) { return c.b > c.r + 0.25f && c.b > c.g + 0.1f; }
bool tiles(const Rgb& c) { return c.r > c.g + 0.25f && c.r > c.b + 0.3f && c.r > 0.5f; }

// Where the screens' parts are on a screen of the screenshot's size: AREA2 as the game builds it,
// with its statistics screen opened. The main camera rides on the bomber, so where the bomber's model
// shows in the main view is the same at every moment of the flight.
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
        flight = {rect(content::weapon_object_names::DropButton), rect(content::aircraft_names::Fuelbar),
                  rect(content::weapon_object_names::WeaponInfo), rect("TextNotypeBombTNTammo"),
                  rect("TextNoCasulties"), rect("TextNoEconomyCost"), rect("GatlingGunSelected"),
                  rect(content::gun_object_names::GatlingAmmoButton), rect("FiftymmGunSelected"),
                  rect(content::gun_object_names::AAAmmoButton), rect(content::weapon_object_names::IcarusUplink),
                  rect("TextNotypeSpaceLazerammo")};
        pf::Object* bank = game.find(obj::BOMBERPLANE)->find_descendant(content::aircraft_names::BankHolder);
        pf::Camera* cam = game.find(obj::Main_Camera)->get_component<pf::Camera>();
        // On the body's axis and on the left wing near its root: inside the model whatever its bank.
        for (const pf::Vec3& local : {pf::Vec3(0.0f, 0.0f, 5.0f), pf::Vec3(0.0f, 0.0f, 0.0f),
                                      pf::Vec3(0.0f, 0.0f, -4.0f), pf::Vec3(-2.5f, 0.4f, -0.6f)})
            bomber_points.push_back(cam->world_to_screen_point(bank->parent()->transform_point(local)));
        // The centre gun's muzzle, and the point the gun key aims at: its touch point, 100 pixels of a
        // 1080-pixel view above it.
        if (pf::Object* muzzle = game.find(obj::Bombdrop)->get_component<BomberAAA>()->GunPosCentre.get())
            gun_muzzle = cam->world_to_screen_point(muzzle->position());
        aim = {content::kGunAimPoint.x * static_cast<float>(w), (content::kGunAimPoint.y + 100.0f / 1080.0f) * static_cast<float>(h), 0.0f};
        every_control_inside = controls_outside(content::aircraft_names::CanvasMain);
        game.find(obj::Bombdrop)->get_component<CameraControl>()->StatsScreen();
        game.step_frames(1);
        stats = {rect(content::stats_names::ReasonLevelEndText), rect(content::stats_names::BackButton),
                 rect(std::string(content::stats_names::Star) + "1"), rect(content::stats_names::RANKim)};
        stats_outside = controls_outside(content::aircraft_names::CanvasStats);
    }
    pf::Rect rect(std::string_view name) {
        pf::Object* o = game.find(name);
        if (!o) {  // hidden now (the stars show one by one, the satellite view is off)
            std::vector<pf::Object*> roots;
            game.roots(roots);
            for (pf::Object* r : roots)
                if (!o) o = r->find_descendant(name);
        }
        EXPECT_NE(o, nullptr) << name;
        return o ? o->get_component<pf::RectTransform>()->screen_rect(static_cast<float>(w), static_cast<float>(h))
                 : pf::Rect{};
    }
    // The names of the shown texts, images and buttons of a canvas that reach beyond the window.
    std::string controls_outside(std::string_view canvas_name) {
        std::string out;
        std::vector<pf::Graphic*> shown;
        game.find(canvas_name)->get_components_in_children(shown);
        for (pf::Graphic* g : shown) {
            if (!g->enabled()) continue;
            const pf::Rect r = g->object().get_component<pf::RectTransform>()->screen_rect(static_cast<float>(w),
                                                                                          static_cast<float>(h));
            if (r.x < -0.5f || r.y < -0.5f || r.x + r.w > w + 0.5f || r.y + r.h > h + 0.5f) out += g->object().name() + " ";
        }
        return out;
    }
    struct {
        pf::Rect drop, fuel, info, tnt_stock, casualties, damage, gatling_frame, gatling, fifty_frame, fifty, uplink,
            laser_stock;
    } flight;
    std::vector<pf::Vec3> bomber_points;
    pf::Vec3 gun_muzzle{0.0f}, aim{0.0f};
    std::string every_control_inside, stats_outside;
    struct {
        pf::Rect reason, back, first_star, rank;
    } stats;
};

bool stock_yellow(const Rgb& c) { return near(c, 1.0f, 0.85f, 0.3f, 0.15f); }
bool white_text(const Rgb& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }
bool outline_dark(const Rgb& c) { return c.r < 0.12f && c.g < 0.12f && c.b < 0.12f; }
bool bomber_grey(const Rgb& c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi < 0.27f && hi - lo < 0.06f;
}
bool frame_green(const Rgb& c) { return near(c, 0.3f, 0.9f, 0.35f, 0.12f); }

pf::Rect left_part(const pf::Rect& r, float share) { return {r.x, r.y, r.w * share, r.h}; }
pf::Rect right_part(const pf::Rect& r, float share) { return {r.x + r.w * (1.0f - share), r.y, r.w * share, r.h}; }

// The printed statistics of a run: the block from the level end to its last line.
std::string statistics(const std::string& out) {
    const auto from = out.find("== level end:");
    const auto to = out.find("== end of statistics");
    return from == std::string::npos || to == std::string::npos ? std::string() : out.substr(from, to - from);
}

struct WindowSize {
    int w, h;
    bool whole_flight;  // to the statistics screen, else through the town only (frame 1000)
    std::string arg() const { return std::to_string(w) + "x" + std::to_string(h); }
};

// The scripted flight in windows of other shapes than headless's (4:3, a tall phone) flies the same
// frames and prints the same statistics; at four sizes every control stays inside the window and
// screenshots show what a player looks at: the HUD from the first frame, the bomber, the
// selected gun, the map, and (after the whole flight) the statistics screen.
TEST(WindowArea2, TheFlightIsTheSameAtEveryWindowSizeAndTheScreensFitIt) {
    if (!have_display()) GTEST_SKIP() << "no X display (run through ctest, which uses xvfb-run)";
    no_leak_check_in_window_child();
    const WindowSize sizes[] = {{800, 600, true}, {1280, 720, false}, {1920, 1080, false}, {720, 1280, true}};
    // Frames: 120 the first frames of the flight (still in the slow start), 420 after it with the
    // gatling chosen, 960 and 1920 over the town with the cannon chosen, 4080 the statistics screen
    // (the level ends at frame 3740).
    const int kShots[] = {120, 420, 960, 1920, 4080};

    TempDir headless_dir;
    area2_flight::seed_store(headless_dir / "prefs.sqlite");
    auto headless = std::async(std::launch::async, [&] {
        return run_payload({"--headless", "--scene", "AREA2", "--seed", "1", "--start-shift", "37", "--input", area2_flight::kScript, "--prefs",
                            (headless_dir / "prefs.sqlite").string()},
                           headless_dir);
    });
    std::vector<std::unique_ptr<TempDir>> dirs;
    std::vector<std::future<testing_app::RunResult>> runs;
    for (const WindowSize& size : sizes) {
        dirs.push_back(std::make_unique<TempDir>());
        const TempDir& dir = *dirs.back();
        area2_flight::seed_store(dir / "prefs.sqlite");
        runs.push_back(std::async(std::launch::async, [&dir, size] {
            // Every 60th frame is shot: the ones the checks below look at are among them.
            return run_payload({"--scene", "AREA2", "--window", size.arg(), "--frames", size.whole_flight ? "4080" : "1000", "--seed", "1", "--start-shift", "37",
                                "--input",
                                area2_flight::kScript, "--prefs", (dir / "prefs.sqlite").string(), "--screenshot",
                                (dir / "area2.png").string(), "--screenshot-every", "60"},
                               dir);
        }));
    }
    const auto expected = headless.get();
    ASSERT_EQ(expected.status, 0) << expected.out << expected.err;
    const std::string expected_stats = statistics(expected.out);
    ASSERT_FALSE(expected_stats.empty()) << expected.out;

    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        const WindowSize& size = sizes[i];
        SCOPED_TRACE(size.arg());
        const auto r = runs[i].get();
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        if (size.whole_flight) {
            EXPECT_EQ(statistics(r.out), expected_stats) << "the flight differs from the headless one";
        }
        auto shot = [&](int frame) {
            char name[32];
            std::snprintf(name, sizeof name, "area2-%06d.png", frame);
            return std::make_unique<Png>((*dirs[i] / name).string());
        };
        std::vector<std::unique_ptr<Png>> png;
        for (int f : kShots) {
            if (f > 1000 && !size.whole_flight) break;
            png.push_back(shot(f));
            ASSERT_TRUE(png.back()->ok()) << "no shot of frame " << f;
            ASSERT_EQ(png.back()->width(), size.w);
            ASSERT_EQ(png.back()->height(), size.h);
        }
        const Png &first = *png[0], &early = *png[1], &town = *png[2];
        Area2Layout layout(size.w, size.h);
        const auto& f = layout.flight;
        const pf::Rect whole{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};

        // Every control and text of the flight's HUD and of the statistics screen is inside the window.
        EXPECT_EQ(layout.every_control_inside, "") << "HUD parts beyond the window";
        EXPECT_EQ(layout.stats_outside, "") << "statistics screen parts beyond the window";

        // From the first frame: only the armed kind's name (TNT BOMB, narrower than the longest names,
        // which would reach the name box's ends), with its stock beside it; casualties and damage 0.
        EXPECT_GT(first.share(f.info, white_text), 0.01) << "no weapon name";
        EXPECT_EQ(first.share(left_part(f.info, 0.15f), white_text), 0.0) << "other names drawn over it";
        EXPECT_EQ(first.share(right_part(f.info, 0.15f), white_text), 0.0) << "other names drawn over it";
        EXPECT_GT(first.share(f.tnt_stock, stock_yellow), 0.01) << "no TNT stock";
        EXPECT_GT(first.share(f.casualties, stock_yellow), 0.005) << "no casualty count";
        EXPECT_GT(first.share(f.damage, stock_yellow), 0.005) << "no damage count";
        // White HUD text has its dark outline.
        EXPECT_GT(first.share(f.info, outline_dark), 0.005) << "no outline round the weapon name";

        // The bomber from above where the main camera sees it, its model's body and wing.
        for (const pf::Vec3& p : layout.bomber_points) {
            const Rgb c = early.at(static_cast<int>(p.x), static_cast<int>(p.y));
            EXPECT_TRUE(bomber_grey(c)) << "no bomber at " << p.x << ", " << p.y << ": " << c.r << " " << c.g << " " << c.b;
        }
        // The gatling is chosen: its button stands in the green frame, the 50 cal's does not.
        const pf::Rect gat_band{f.gatling_frame.x, f.gatling.y, f.gatling.x - f.gatling_frame.x, f.gatling.h};
        const pf::Rect fifty_band{f.fifty_frame.x, f.fifty.y, f.fifty.x - f.fifty_frame.x, f.fifty.h};
        EXPECT_GT(early.share(gat_band, frame_green), 0.5) << "no frame round the selected gun's button";
        EXPECT_LT(town.share(gat_band, frame_green), 0.5) << "the frame stays after the gun changed";
        EXPECT_LT(early.share(fifty_band, frame_green), 0.1) << "a frame round a gun not selected";



        std::vector<const Png*> over_town{&town};
        if (size.whole_flight) over_town.push_back(png[3].get());
        for (const Png* p : over_town) {
            SCOPED_TRACE(p == &town ? "frame 960" : "frame 1920");
            // The HUD: the red drop button, the yellow fuel bar.
            EXPECT_GT(p->share({f.drop.x + 4, f.drop.y + 4, f.drop.w * 0.25f, f.drop.h - 8},
                               [](const Rgb& c) { return c.r > 0.55f && c.g < 0.2f && c.b < 0.15f; }),
                      0.9)
                << "drop button";
            EXPECT_GT(p->share({f.fuel.x + f.fuel.w * 0.5f, f.fuel.y + 2, f.fuel.w * 0.4f, f.fuel.h - 4},
                               [](const Rgb& c) { return near(c, 1.0f, 0.8f, 0.1f, 0.1f); }),
                      0.9)
                << "fuel bar";
            // The map under it: grass, and the river running through the view.
            const pf::Rect map{size.w * 0.25f, size.h * 0.3f, size.w * 0.5f, size.h * 0.6f};
            EXPECT_GT(p->share(map, grass), 0.2) << "grass";
            if (size.w * 9 == size.h * 16) {  // narrower views miss the river
                EXPECT_GT(p->share(whole, water), 0.02) << "river";
            }
        }
        // Early on, the town's tiled roofs still stand.
        EXPECT_GT(town.share(whole, tiles), 0.002) << "roofs";
        if (!size.whole_flight) continue;
        const Png& end = *png[4];

        // The statistics screen covers the view: its dark backdrop, the reason in its yellow, the
        // first star lit, the rank badge, the back button; the flight's HUD is gone.
        const auto& st = layout.stats;
        EXPECT_GT(end.share(whole, [](const Rgb& c) { return near(c, 0.05f, 0.07f, 0.1f, 0.03f); }), 0.5) << "backdrop";
        EXPECT_GT(end.share(st.reason, [](const Rgb& c) { return near(c, 1.0f, 0.85f, 0.3f, 0.15f); }), 0.05)
            << "reason text";
        EXPECT_GT(end.share(st.first_star, [](const Rgb& c) { return near(c, 1.0f, 0.85f, 0.2f, 0.1f); }), 0.8)
            << "first star";
        EXPECT_GT(end.share(st.rank, [](const Rgb& c) { return near(c, 0.85f, 0.7f, 0.3f, 0.1f); }), 0.5)
            << "rank badge";
        EXPECT_GT(end.share({st.back.x + 4, st.back.y + 4, st.back.w * 0.15f, st.back.h - 8},
                            [](const Rgb& c) { return near(c, 0.2f, 0.3f, 0.45f, 0.05f); }),
                  0.9)
            << "back button";
        EXPECT_LT(end.share(f.drop, [](const Rgb& c) { return c.r > 0.55f && c.g < 0.2f; }), 0.05) << "HUD still drawn";
    }
}

// A short windowed run from a store holding one stock, playing a script.
testing_app::RunResult short_run(const TempDir& dir, std::string_view stock, std::string_view script,
                                 std::vector<std::string> args, float count = 2, std::string shift = "37") {
    pf::PrefStore store(dir / "prefs.sqlite");
    store.set_float(stock, count);
    store.close();
    const auto file = dir / "script.txt";
    std::ofstream(file) << script;
    for (std::string a : {std::string("--scene"), std::string("AREA2"), std::string("--seed"), std::string("1"),
                          std::string("--start-shift"), shift})
        args.push_back(a);
    for (std::string a : {std::string("--input"), file.string(), std::string("--prefs"), (dir / "prefs.sqlite").string()})
        args.push_back(a);
    return run_payload(args, dir);
}

// The gatling held on the ground ahead: its rounds draw tracers, bright streaks along the line from the
// muzzle to the point aimed at, which a player can follow (the rounds alone are specks of a pixel).
TEST(WindowArea2, GunRoundsDrawTracersFromTheMuzzleToTheAimPoint) {
    if (!have_display()) GTEST_SKIP() << "no X display (run through ctest, which uses xvfb-run)";
    no_leak_check_in_window_child();
    TempDir dir;
    // The gatling is the gun chosen at the start; F holds the finger on the ground ahead from frame 275
    // (5.5 s at 50 frames a second) to frame 425.
    const auto r = short_run(dir, "CentreGunammo", "5.5 keydown F\n8.5 keyup F\n",
                             {"--window", "1280x720", "--frames", "400", "--screenshot", (dir / "g.png").string(),
                              "--screenshot-every", "20"},
                             400);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    Area2Layout layout(1280, 720);
    const pf::Vec2 from{layout.gun_muzzle.x, layout.gun_muzzle.y}, to{layout.aim.x, layout.aim.y};
    ASSERT_GT(layout.gun_muzzle.z, 0.0f) << "the muzzle is behind the camera";
    ASSERT_GT(glm::length(to - from), 100.0f) << "muzzle and aim point too close for a streak";
    // Tracer pixels within 15 pixels of the line from the muzzle to the aim point: the streak's warm
    // white over whatever lies below, neither the white roofs (bluish) nor crane yellow (no blue).
    auto tracer = [](const Rgb& c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.3f && c.b < c.r - 0.2f; };
    auto on_the_line = [&](const Png& p) {
        int n = 0;
        const pf::Vec2 d = to - from;
        for (int y = static_cast<int>(std::min(from.y, to.y)) - 15; y <= static_cast<int>(std::max(from.y, to.y)) + 15; ++y)
            for (int x = static_cast<int>(std::min(from.x, to.x)) - 15; x <= static_cast<int>(std::max(from.x, to.x)) + 15; ++x) {
                const pf::Vec2 q{static_cast<float>(x), static_cast<float>(y)};
                const float t = std::clamp(glm::dot(q - from, d) / glm::dot(d, d), 0.0f, 1.0f);
                if (glm::length(q - (from + d * t)) <= 15.0f && tracer(p.at(q.x, q.y))) ++n;
            }
        return n;
    };
    auto shot = [&](int frame) {
        char name[32];
        std::snprintf(name, sizeof name, "g-%06d.png", frame);
        return std::make_unique<Png>((dir / name).string());
    };
    for (int frame : {240, 260}) {  // before the first round
        const auto p = shot(frame);
        ASSERT_TRUE(p->ok()) << "no shot of frame " << frame;
        EXPECT_EQ(on_the_line(*p), 0) << "frame " << frame << ": tracer colour before the gun fired";
    }
    // Firing. The gatling's rounds leave a few a second and each is aimed off by a random error, so how
    // much of the streak lies on the line flickers from shot to shot (and which errors come depends on
    // every draw the map makes first): in every 0.4 s of the burst, one of the two shots shows it.
    int previous = -1;
    for (int frame = 300; frame <= 400; frame += 20) {
        const auto p = shot(frame);
        ASSERT_TRUE(p->ok()) << "no shot of frame " << frame;
        const int now = on_the_line(*p);
        if (previous >= 0) {
            EXPECT_GT(std::max(previous, now), 30)
                << "frames " << frame - 20 << " and " << frame << ": no tracers between the muzzle and the aim point";
        }
        previous = now;
        // Nothing of the bomber's own streaks reads as the enemy's red.
        const pf::Rect around{std::min(from.x, to.x) - 15, std::min(from.y, to.y) - 15, std::abs(to.x - from.x) + 30,
                              std::abs(to.y - from.y) + 30};
        EXPECT_EQ(p->count(around, testing_app::enemy_tracer_red), 0) << "frame " << frame;
    }
}

// The largest nuke's ending shows its sky, land and clouds, the fireball, then the mushroom cloud
// rising, not a flat blue screen.
TEST(WindowArea2, TheLargestNukesEndingShowsItsSkyAndTheRisingCloud) {
    if (!have_display()) GTEST_SKIP() << "no X display (run through ctest, which uses xvfb-run)";
    no_leak_check_in_window_child();
    TempDir dir;
    // From TNT back twice to the 100 Mt nuke, then drop it. The start puts the bomber between the main
    // street and the river: from 37, over the river, how the nuke tumbles (a draw) decides whether it
    // ends in the water or on the bank.
    const auto r = short_run(dir, "typeNuke100megatonesammo", "6.0 key Down\n6.3 key Down\n7.0 key Space\n",
                             {"--frames", "1100", "--screenshot", (dir / "nuke.png").string(), "--screenshot-every", "50"},
                             2, "20");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("missing"), std::string::npos) << r.out;
    // It lands about frame 492 (a frame either way with its tumble); the far view follows about 307
    // frames later.
    const Png close((dir / "nuke-000700.png").string());
    const Png far((dir / "nuke-000850.png").string());
    const Png later((dir / "nuke-001100.png").string());
    ASSERT_TRUE(close.ok() && far.ok() && later.ok()) << r.out;
    const float w = static_cast<float>(far.width()), h = static_cast<float>(far.height());
    const pf::Rect sky_band{0, h * 0.85f, w, h * 0.1f}, land_band{0, 0, w, h * 0.2f}, middle{w * 0.3f, h * 0.3f, w * 0.4f, h * 0.5f};
    auto sky = [](const Rgb& c) { return near(c, 0.55f, 0.7f, 0.86f, 0.06f); };
    auto cap = [](const Rgb& c) { return c.r > c.g + 0.1f && c.g > c.b + 0.05f && c.r > 0.3f; };
    for (const Png* p : {&close, &far}) {
        EXPECT_GT(p->share(sky_band, sky), 0.5) << "no sky";
        EXPECT_GT(p->share(land_band, [](const Rgb& c) { return !near(c, 0.19f, 0.3f, 0.47f, 0.05f); }), 0.9) << "flat blue";
    }
    EXPECT_GT(far.share(land_band, grass), 0.5) << "no land";
    EXPECT_GT(close.share(middle, [](const Rgb& c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.6f; }), 0.02)
        << "no fireball";
    // The cap climbs: its highest row is higher later.
    auto top_of_cap = [&](const Png& p) {
        for (int y = p.height() - 1; y >= 0; --y)
            for (int x = p.width() * 2 / 5; x < p.width() * 3 / 5; ++x)
                if (cap(p.at(x, y))) return y;
        return -1;
    };
    EXPECT_GT(top_of_cap(far), 0) << "no mushroom cloud";
    EXPECT_GT(top_of_cap(later), top_of_cap(far) + 10) << "the cloud does not rise";
}

// The laser armed shows its stock once; the satellite view marks the bomber; F11 goes full screen
// over the whole display and back to the window's size, the picture filling the window each time;
// without a sound card one line says so.
TEST(WindowArea2, LaserStockSatelliteMarkFullScreenBothWaysAndOneSoundLine) {
    if (!have_display()) GTEST_SKIP() << "no X display (run through ctest, which uses xvfb-run)";
    no_leak_check_in_window_child();
    TempDir dir;
    // From TNT back to the laser, then the satellite view, full screen and back.
    const auto r = short_run(dir, "typeSpaceLazerammo", "5.5 key Down\n6.5 key 4\n7.5 key F11\n8.5 key F11\n",
                             {"--window", "1000x600", "--frames", "475", "--screenshot", (dir / "v").string(),
                              "--screenshot-every", "25"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
    std::size_t sound_lines = 0;
    for (std::size_t at = r.out.find("Sound is off"); at != std::string::npos; at = r.out.find("Sound is off", at + 1))
        ++sound_lines;
    EXPECT_LE(sound_lines, 1u) << r.out;

    // The numbered shots get their ".png".
    const Png laser((dir / "v-000300.png").string());
    ASSERT_TRUE(laser.ok()) << r.out;
    {
        // The laser armed: its stock once, beside its name; nothing on the uplink button's right.
        Area2Layout layout(laser.width(), laser.height());
        EXPECT_GT(laser.share(layout.flight.laser_stock, stock_yellow), 0.01) << "no laser stock";
        EXPECT_GT(laser.share(layout.flight.uplink, [](const Rgb& c) { return near(c, 0.1f, 0.5f, 0.7f, 0.15f); }), 0.3)
            << "no uplink button";
        EXPECT_EQ(laser.share(right_part(layout.flight.uplink, 0.3f), stock_yellow), 0.0)
            << "a second laser stock on the button";
    }
    const Png windowed((dir / "v-000350.png").string());
    const Png full((dir / "v-000400.png").string());
    const Png back((dir / "v-000450.png").string());
    ASSERT_TRUE(windowed.ok() && full.ok() && back.ok()) << r.out;
    EXPECT_EQ(windowed.width(), 1000);
    EXPECT_EQ(windowed.height(), 600);
    EXPECT_GT(full.width(), 1000);
    EXPECT_GT(full.height(), 600);
    EXPECT_EQ(back.width(), 1000);
    EXPECT_EQ(back.height(), 600);
    for (const Png* p : {&windowed, &full, &back}) {
        const float w = static_cast<float>(p->width()), h = static_cast<float>(p->height());
        // The picture fills the window to its corners (nothing left black), the bomber's green mark is
        // on the satellite's map, and the MAIN button sits at the top right of whatever size it has.
        auto drawn = [](const Rgb& c) { return c.r > 0.03f || c.g > 0.03f || c.b > 0.03f; };
        for (const pf::Rect& corner : {pf::Rect{0, 0, w * 0.03f, h * 0.03f}, pf::Rect{w * 0.97f, 0, w * 0.03f, h * 0.03f},
                                       pf::Rect{0, h * 0.97f, w * 0.03f, h * 0.03f}})
            EXPECT_GT(p->share(corner, drawn), 0.99) << p->width() << " x " << p->height();
        EXPECT_GT(p->share({0, 0, w, h}, frame_green), 0.0003) << "no bomber mark";
        Area2Layout layout(p->width(), p->height());
        const pf::Rect main_button = layout.rect(content::aircraft_names::ViewMainFromSatelliteButton);
        EXPECT_GT(p->share({main_button.x + 4, main_button.y + 4, main_button.w * 0.1f, main_button.h - 8},
                           [](const Rgb& c) { return c.b > c.r + 0.05f && c.r < 0.35f; }),
                  0.8)
            << "MAIN button";
    }
}

}  // namespace
