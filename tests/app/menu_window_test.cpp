// The menu office in a window under a virtual display, as a player sees it: the office at rest, the
// laptop open, the AREA2 file open on the table, the shop with its damage bar, its price page, and
// the open vault with a store's gold. Where each part should show is worked out from
// the same scene built in the test at the window's size; the pixels there must be that part's colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/run_payload.hpp"
#include "app/screenshot.hpp"
#include "content/content.hpp"
#include "contract/SceneContract.hpp"
#include "menu/MenuControlmain.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/game.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/scene/layout.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/rect_transform.hpp"
#include "support/temp_dir.hpp"

namespace {

using testing_app::have_display;
using testing_app::no_leak_check_in_window_child;
using testing_app::Png;
using testing_app::Rgb;
using testing_app::run_payload;
using testing_app::show;
using testing_app::TempDir;

constexpr int kW = 1280, kH = 720;  // the window's size

bool wood(const Rgb& c) { return c.r > c.g + 0.04f && c.g > c.b + 0.03f && c.r > 0.2f; }
bool glow(const Rgb& c) { return c.r > 0.6f && c.g > 0.45f && c.b < 0.35f; }
bool laptop_panel(const Rgb& c) { return c.b > c.r + 0.06f && c.g > c.r + 0.04f && c.b < 0.4f; }
bool exit_red(const Rgb& c) { return c.r > c.g + 0.25f && c.r > c.b + 0.25f; }
bool paper(const Rgb& c) { return c.r > 0.55f && c.g > 0.55f && c.b > 0.45f && std::abs(c.r - c.g) < 0.12f; }
bool goal_red(const Rgb& c) { return c.r > c.g + 0.2f && c.r > c.b + 0.2f; }

// The office built in the test at the window's size, its camera where a view puts it.
struct OfficeLayout {
    testsupport::TempDir dir{"menu-layout"};
    pf::Game game{dir.file("prefs.sqlite")};
    OfficeLayout() {
        pf::set_content_root(std::filesystem::path(PAYLOAD_SOURCE_DIR) / "content");
        content::register_all(game);
        game.system<pf::Screen>().set_size(kW, kH);
        game.system<pf::Input>().set_screen_size(static_cast<float>(kW), static_cast<float>(kH));
        EXPECT_TRUE(game.load_scene_now(scene::ZORBMENU));
        game.step_frames(2);
    }
    void view(std::string_view camera_bool) {
        game.find(obj::Main_Camera)->get_component<pf::Animator>()->set_bool(camera_bool, true);
        game.step_frames(80);
    }
    pf::Rect rect(pf::Object* o) const {
        EXPECT_NE(o, nullptr);
        return o ? o->get_component<pf::RectTransform>()->screen_rect(static_cast<float>(kW), static_cast<float>(kH)) : pf::Rect{};
    }
    pf::Rect rect(std::string_view name) const { return rect(game.find(name)); }
    // Where a point of an object, in its own coordinates, shows.
    pf::Vec3 on_screen(pf::Object* o, const pf::Vec3& local) const {
        EXPECT_NE(o, nullptr);
        return game.find(obj::Main_Camera)->get_component<pf::Camera>()->world_to_screen_point(o->transform_point(local));
    }
};

// A windowed run of the menu with a script, its screenshot after `frames` frames.
std::string shoot(TempDir& dir, const std::string& name, const std::string& script, int frames) {
    const auto script_file = dir / (name + ".txt");
    std::ofstream(script_file) << script;
    const std::string shot = (dir / (name + ".png")).string();
    const auto r = run_payload({"--scene", "ZORBMENU", "--frames", std::to_string(frames), "--seed", "2", "--prefs",
                                (dir / (name + ".sqlite")).string(), "--input", script_file.string(), "--screenshot", shot},
                               dir);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("[error]"), std::string::npos) << r.out;
    return shot;
}

bool amber(const Rgb& c) { return c.r > 0.65f && c.g > 0.45f && c.g < c.r - 0.1f && c.b < 0.4f; }
bool bar_green(const Rgb& c) { return c.g > 0.55f && c.g > c.r + 0.3f && c.g > c.b + 0.25f; }
bool price_green(const Rgb& c) { return c.g > 0.7f && c.g > c.r + 0.2f && c.g > c.b + 0.2f; }
// Gold on a lit or a shaded face: yellow against the vault's greys.
bool gold(const Rgb& c) { return c.r > 0.25f && c.r > 2.5f * c.b && c.g > 0.6f * c.r && c.g < c.r; }

// A returning player's store: cash, 250 gold bars, a damage total halfway to the first goal and a last
// flight that adds a fifth of it.
// A windowed run of the menu with a script on that store, its screenshot after 3 s.
std::string shoot_with_store(TempDir& dir, const std::string& name, const std::string& script) {
    {
        pf::PrefStore s(dir / (name + ".sqlite"));
        s.set_string("INTROPLAYED", "INTROPLAYED");
        s.set_int("LoyaltyCount", 1);
        s.set_float("HARDCASH2", 1234);
        s.set_float("GovernmentCredits2", 250);
        s.set_float("DIS#DISTOTAL", 250000);
        s.set_float("DIS#DIS", 100000);
        s.set_float("Gunammo", 100);
        s.close();
    }
    return shoot(dir, name, script, 150);
}

pf::Object* laptop_canvas(OfficeLayout& layout) {
    std::vector<pf::Object*> roots;
    layout.game.roots(roots);
    for (pf::Object* r : roots)
        if (r->name() == "LaptopCanvas") {
            r->set_active(true);
            return r;
        }
    ADD_FAILURE() << "no LaptopCanvas";
    return nullptr;
}


TEST(WindowMenu, TheOfficeTheLaptopAndAnOpenFileShowWhereTheSceneSays) {
    if (!have_display()) GTEST_SKIP() << "no X display (run through ctest, which uses xvfb-run)";
    no_leak_check_in_window_child();
    TempDir dir;

    {  // The office at rest: the desk, the file tabs, the training page's glow.
        Png png(shoot(dir, "office", "", 60));
        ASSERT_TRUE(png.ok());
        OfficeLayout layout;
        const pf::Vec3 desk = layout.on_screen(layout.game.find("Desk"), {0.35f, 0.5f, -0.42f});
        EXPECT_TRUE(wood(png.at(desk.x, desk.y))) << "desk " << show(png.at(desk.x, desk.y));
        const pf::Rect tab = layout.rect("TRAININGTab");
        const pf::Rect glow_rect = layout.rect("AREA1SelectGlow");
        EXPECT_TRUE(glow(png.at(glow_rect.x + 2, glow_rect.y + glow_rect.h * 0.5f))) << "the open page's glow";
        const Rgb tab_left = png.at(tab.x + 6, tab.y + tab.h * 0.5f);
        EXPECT_TRUE(tab_left.b > tab_left.r && tab_left.b < 0.45f) << "tab " << show(tab_left);
    }
    {  // The laptop: its canvas over the zoomed-in view, with its exit button.
        Png png(shoot(dir, "laptop", "0.2 tap-world Laptop\n", 150));
        ASSERT_TRUE(png.ok());
        OfficeLayout layout;
        pf::Object* canvas = laptop_canvas(layout);
        ASSERT_NE(canvas, nullptr);
        const pf::Rect panel = layout.rect(canvas->find_child("Panel"));
        EXPECT_GT(png.share(panel, laptop_panel), 0.6) << "laptop panel";
        const pf::Rect exit = layout.rect(canvas->find_descendant("ExitLaptop"));
        EXPECT_TRUE(exit_red(png.at(exit.x + 6, exit.y + exit.h * 0.5f))) << "exit button " << show(png.at(exit.x + 6, exit.y + exit.h * 0.5f));
    }
    {  // The AREA2 file open on the table: its first page and the goals on it, seen from close by.
        Png png(shoot(dir, "file", "0.2 tap-ui AREA2Tab\n0.5 tap-world AREA2folder\n", 150));
        ASSERT_TRUE(png.ok());
        OfficeLayout layout;
        layout.game.find("Office")->get_component<MenuControlmain>()->Area2select();
        layout.view(param::TABLEclose);
        pf::Object* folder = layout.game.find("AREA2folder");
        const pf::Vec3 page = layout.on_screen(folder, {1.7f, 0.06f, -0.9f});
        EXPECT_TRUE(paper(png.at(page.x, page.y))) << "page 1 " << show(png.at(page.x, page.y));
        const pf::Vec3 goal = layout.on_screen(folder->find_descendant("Goal1"), {0.4f, 0.0f, 0.0f});
        EXPECT_TRUE(goal_red(png.at(goal.x, goal.y))) << "first goal " << show(png.at(goal.x, goal.y));
    }
}

TEST(WindowMenu, TheShopItsPriceListAndTheOpenVaultShowTheStore) {
    if (!have_display()) GTEST_SKIP() << "no X display (run through ctest, which uses xvfb-run)";
    no_leak_check_in_window_child();
    TempDir dir;

    {  // The shop page: the damage bar amber up to the total before the flight, green where the
       // flight's damage is counting in, dark beyond.
        Png png(shoot_with_store(dir, "shop", "0.2 tap-world Laptop\n"));
        ASSERT_TRUE(png.ok());
        OfficeLayout layout;
        pf::Object* canvas = laptop_canvas(layout);
        ASSERT_NE(canvas, nullptr);
        const pf::Rect bar = layout.rect(canvas->find_descendant("DamageBar"));
        auto at = [&](float share) { return png.at(bar.x + bar.w * share, bar.y + bar.h * 0.5f); };
        EXPECT_TRUE(amber(at(0.25f))) << "the total before the flight " << show(at(0.25f));
        EXPECT_TRUE(bar_green(at(0.55f))) << "the flight counting in " << show(at(0.55f));
        EXPECT_FALSE(amber(at(0.9f)) || bar_green(at(0.9f))) << "beyond the count " << show(at(0.9f));
        const pf::Rect buy = layout.rect(canvas->find_descendant("BuyTNTbombammo"));
        EXPECT_GT(png.share(buy, laptop_panel), 0.3) << "the buy button";
    }
    {  // The price page: each heading's price line in green, the shop page with its bar gone.
        Png png(shoot_with_store(dir, "prices", "0.2 tap-world Laptop\n2.2 tap-ui PricesTab\n"));
        ASSERT_TRUE(png.ok());
        OfficeLayout layout;
        pf::Object* canvas = laptop_canvas(layout);
        ASSERT_NE(canvas, nullptr);
        canvas->find_descendant("Prices")->set_active(true);
        for (const char* heading : {"HeadingTNTbombs", "HeadingIcirus", "HeadingValcons"}) {
            const pf::Rect price = layout.rect(canvas->find_descendant(heading)->find_child("Price"));
            EXPECT_GT(png.count(price, price_green), 20) << heading;
        }
        EXPECT_LT(png.share(layout.rect(canvas->find_descendant("DamageBar")), amber), 0.05) << "the shop page is closed";
    }
    {  // The open vault at 250 bars: two full boxes, a third with 50 bars, the fourth box empty space.
        Png png(shoot_with_store(dir, "vault", "0.2 tap-world VaultDoor\n"));
        ASSERT_TRUE(png.ok());
        OfficeLayout layout;
        layout.view(param::VAULT);
        pf::Object* vault = layout.game.find("Volt");
        ASSERT_NE(vault, nullptr);
        auto box = [&](std::size_t i) { return vault->child(i); };
        for (std::size_t i : {0u, 1u}) {
            const pf::Vec3 p = layout.on_screen(box(i)->find_child("GoldBunchMESH"), {0.0f, 0.0f, 0.0f});
            EXPECT_TRUE(gold(png.at(p.x, p.y))) << "full box " << i + 1 << " " << show(png.at(p.x, p.y));
        }
        const pf::Vec3 bar = layout.on_screen(box(2)->child(1), {0.0f, 0.0f, 0.0f});  // its first bar
        EXPECT_TRUE(gold(png.at(bar.x, bar.y))) << "the part box's first bar " << show(png.at(bar.x, bar.y));
        const pf::Vec3 top = layout.on_screen(box(2)->find_child("GoldBunchMESH"), {0.0f, 0.5f, 0.0f});
        EXPECT_FALSE(gold(png.at(top.x, top.y))) << "the part box is not full " << show(png.at(top.x, top.y));
        const pf::Vec3 empty = layout.on_screen(box(3)->find_child("GoldBunchMESH"), {0.0f, 0.0f, 0.0f});
        EXPECT_FALSE(gold(png.at(empty.x, empty.y))) << "the fourth box is hidden " << show(png.at(empty.x, empty.y));
    }
}

}  // namespace
