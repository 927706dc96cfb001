// The game in a window (under xvfb-run with Mesa's software GL, see app/CMakeLists.txt): a screenshot
// of the demo scene shows its grey-box shapes and HUD where the scene's own models say they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/run_payload.hpp"
#include "app/screenshot.hpp"
#include "content/content.hpp"
#include "platform/core/game.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/rect_transform.hpp"

namespace {

using testing_app::run_payload;
using testing_app::have_display;
using testing_app::near;
using testing_app::no_leak_check_in_window_child;
using testing_app::Png;
using testing_app::Rgb;
using testing_app::TempDir;
using testing_app::show;

// The demo scene as the game builds it, on a screen of the screenshot's size.
struct DemoModels {
    pf::Game game;
    DemoModels(int w, int h, int frames) {
        content::register_all(game);
        game.system<pf::Screen>().set_size(w, h);
        game.system<pf::Input>().set_screen_size(static_cast<float>(w), static_cast<float>(h));
        EXPECT_TRUE(game.load_scene_now(content::kDemoScene));
        game.step_frames(frames);
    }
    pf::Vec3 on_screen(const pf::Vec3& world) {
        pf::Camera* cam = game.find("Main Camera")->get_component<pf::Camera>();
        return cam->world_to_screen_point(world);
    }
    pf::Rect rect_of(const char* path) {
        pf::Object* o = game.find("HUD")->find_child(path);
        const pf::Screen& s = game.system<pf::Screen>();
        return o->get_component<pf::RectTransform>()->screen_rect(static_cast<float>(s.width()),
                                                                   static_cast<float>(s.height()));
    }
};

TEST(WindowScreenshot, DemoSceneShowsItsShapesAndHud) {
    if (!have_display()) GTEST_SKIP() << "no X display (run through ctest, which uses xvfb-run)";
    no_leak_check_in_window_child();
    TempDir dir;
    const std::string shot = (dir / "demo.png").string();
    const int frames = 100;  // past the title's 1.5 s fade-in
    const auto r = run_payload({"--scene", "Demo", "--frames", std::to_string(frames), "--seed", "3", "--prefs",
                                (dir / "prefs.sqlite").string(), "--screenshot", shot},
                               dir);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("== screenshot " + shot + " (frame 100)"), std::string::npos) << r.out;
    Png png(shot);
    ASSERT_TRUE(png.ok()) << "no PNG at " << shot;
    DemoModels demo(png.width(), png.height(), frames);

    // Sky: the camera's background colour, untouched by light or fog (above the horizon, clear of the HUD).
    const Rgb sky = png.at(100.0f, static_cast<float>(png.height()) * 0.75f);
    EXPECT_TRUE(near(sky, 0.45f, 0.62f, 0.82f, 0.02f)) << "sky " << show(sky);

    // Grey-box shapes where the camera sees them: brown crates, the red beacon, the green ground.
    struct Shape {
        const char* object;
        pf::Vec3 offset;  // from the object's position to a point inside the shape
        bool (*looks_right)(const Rgb&);
        const char* what;
    };
    const Shape shapes[] = {
        {"Crate", {0.0f, 0.0f, 0.0f}, [](const Rgb& c) { return c.r > c.g && c.g > c.b && c.r > 0.25f && c.b < 0.3f; }, "brown crate"},
        {"Base", {0.0f, 0.0f, 0.0f}, [](const Rgb& c) { return c.r > c.g && c.g > c.b && c.r > 0.25f && c.b < 0.3f; }, "brown tower base"},
        {"Beacon", {0.0f, 0.0f, 0.0f}, [](const Rgb& c) { return c.r > 0.5f && c.g < 0.3f && c.b < 0.3f; }, "red beacon"},
        {"Ground", {0.0f, 0.1f, 1.5f}, [](const Rgb& c) { return c.g > c.r && c.g > c.b && c.g > 0.3f; }, "green ground"},
    };
    for (const Shape& sh : shapes) {
        pf::Object* o = demo.game.find(sh.object);
        ASSERT_NE(o, nullptr) << sh.object;
        const pf::Vec3 p = demo.on_screen(o->position() + sh.offset);
        ASSERT_GT(p.z, 0.0f) << sh.object << " is behind the camera";
        const Rgb c = png.at(p.x, p.y);
        EXPECT_TRUE(sh.looks_right(c)) << sh.what << " at " << p.x << ", " << p.y << " is " << show(c);
        EXPECT_FALSE(near(c, sky.r, sky.g, sky.b, 0.05f)) << sh.what << " is missing (sky colour)";
    }

    // HUD: the title's white text inside its rectangle and none just below it; the counter's yellow.
    auto white = [](const Rgb& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
    const pf::Rect title = demo.rect_of("Title");
    EXPECT_GT(png.count(title, white), 200) << "no title text in its rectangle";
    const pf::Rect below{title.x, title.y - 40.0f, title.w, 30.0f};
    EXPECT_EQ(png.count(below, white), 0) << "white pixels below the title";
    const pf::Rect counter = demo.rect_of("Counter");
    EXPECT_GT(png.count(counter, [](const Rgb& c) { return near(c, 1.0f, 0.816f, 0.25f, 0.12f); }), 30)
        << "no yellow counter text";

    // The button's image in its colour, left of its label.
    const pf::Rect button = demo.rect_of("PlayButton");
    const Rgb b = png.at(button.x + button.w * 0.1f, button.y + button.h * 0.5f);
    EXPECT_TRUE(near(b, 0.2f, 0.4f, 0.9f, 0.03f)) << "button " << show(b);

    // The fuel bar is filled to 0.75 of its width from the left.
    const pf::Rect bar = demo.rect_of("FuelBar");
    const Rgb filled = png.at(bar.x + bar.w * 0.6f, bar.y + bar.h * 0.5f);
    const Rgb empty = png.at(bar.x + bar.w * 0.9f, bar.y + bar.h * 0.5f);
    EXPECT_TRUE(near(filled, 0.9f, 0.6f, 0.1f, 0.03f)) << "filled part " << show(filled);
    EXPECT_FALSE(near(empty, 0.9f, 0.6f, 0.1f, 0.15f)) << "beyond the fill " << show(empty);
}

TEST(WindowScreenshot, RepeatedShotsAreNumberedByFrame) {
    if (!have_display()) GTEST_SKIP() << "no X display (run through ctest, which uses xvfb-run)";
    no_leak_check_in_window_child();
    TempDir dir;
    const std::string shot = (dir / "s.png").string();
    const auto r = run_payload({"--frames", "20", "--prefs", (dir / "prefs.sqlite").string(), "--screenshot", shot,
                                "--screenshot-every", "10"},
                               dir);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (const char* f : {"s-000010.png", "s-000020.png"}) {
        Png png((dir / f).string());
        EXPECT_TRUE(png.ok()) << f;
    }
    EXPECT_FALSE(std::filesystem::exists(shot));
}

}  // namespace
