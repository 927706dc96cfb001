// The shop's player check in the game itself: content/input/shop_area2.txt from the menu, on a store
// that has only seen the intro. The first gift rolls in, the laptop sells a TNT pack at once, the vault
// opens, AREA2 is flown with the 18 bombs bought, and back in the menu the second gift, the laptop's
// stock text and the destruction panel's count-up show what came back.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/test_hooks.hpp"
#include "level/LevelPointControl.hpp"
#include "menu/SHOPwindow.hpp"
#include "menu_game.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace {

using menutest::MenuGame;

TEST(ShopPlayerCheck, TheBoughtBombsFlyAndTheLaptopCountsTheFlightsDamageUp) {
    MenuGame g([](pf::PrefStore& s) { s.set_string("INTROPLAYED", "INTROPLAYED"); });
    content::fix_start_shift(g.game, -37);  // the start the script was written for
    const std::vector<pf::InputAction> actions = testsupport::read_script(testsupport::input_script_path("shop_area2.txt"));
    ASSERT_FALSE(actions.empty());
    pf::LogCapture log;
    g.open_menu();
    g.game.system<pf::Input>().script(actions);
    pf::PrefStore& store = g.store();
    // A part of the laptop's screen, also while the screen is closed.
    auto laptop_part = [&](std::string_view name) -> pf::Object& {
        const auto canvas = g.roots_named("LaptopCanvas");
        pf::Object* o = canvas.empty() ? nullptr : canvas.front()->find_descendant(name);
        if (!o) throw std::runtime_error("no laptop part " + std::string(name));
        return *o;
    };
    auto until = [&](auto done, double by) {
        while (!done() && g.game.time().time < by) g.game.step_frame();
        return done();
    };

    // The first gift rolls in, the TNT pack is paid the moment it is bought.
    ASSERT_TRUE(until([&] { return store.get_float("typeBombTNTammo") == 18.0f; }, 4.0));
    EXPECT_EQ(store.get_float("HARDCASH2"), 99.0f);
    auto& shop = g.component<SHOPwindow>("Laptop");
    ASSERT_TRUE(until([&] { return shop.HARDCASH1 == 99.0f + 139.0f; }, 6.0));  // and the 3 gold changed
    EXPECT_EQ(laptop_part("typeBombTNTammotext").get_component<pf::Text>()->text, "18");

    // AREA2 shows the bombs bought.
    ASSERT_TRUE(until([&] { return g.game.active_scene() == "AREA2"; }, 11.0));
    g.run(1.0);
    EXPECT_EQ(g.component<LevelPointControl>("LevelControl").TextNotypeBombTNTammo->text, "18");
    float damage = 0;
    ASSERT_TRUE(until([&] {
        if (g.game.active_scene() == "AREA2") damage = store.get_float("DIS#DIS");
        return g.game.active_scene() == "ZORBMENU";
    }, 95.0));
    EXPECT_GT(damage, 0.0f) << "the three bombs wreck something";

    // Back in the menu: the second gift, the stock text, the panel counting up to the flight's damage.
    EXPECT_EQ(store.get_float("DIS#DIS"), 0.0f);
    EXPECT_EQ(store.get_float("DIS#DISTOTAL"), damage);
    EXPECT_EQ(store.get_int("LoyaltyCount"), 3);
    EXPECT_EQ(laptop_part("typeBombTNTammotext").get_component<pf::Text>()->text, "21");
    auto* green = laptop_part("DamageBarGREEN").get_component<pf::Image>();
    auto* old_total = laptop_part("DamageBar").get_component<pf::Image>();
    auto* total_text = laptop_part("TextNoDistructionCost").get_component<pf::Text>();
    const float early = green->fill_amount;
    g.run(1.0);
    EXPECT_GT(green->fill_amount, early);
    ASSERT_TRUE(until([&] { return green->fill_amount == damage / 500000.0f; }, 110.0));
    g.run(std::max(0.0, 97.0 - g.game.time().time));  // the laptop opened at 95 s
    EXPECT_EQ(old_total->fill_amount, 0.0f);  // the total before the flight
    EXPECT_EQ(total_text->shown_text(), shop::plain_number(damage) + " of 500000");
    EXPECT_TRUE(g.shown("typeBombTNTammotext")) << "the script opens the laptop again";
    std::string last_warehouse;
    for (const auto& line : log.lines()) {
        EXPECT_NE(line.level, pf::LogLevel::Error) << line.text;
        if (line.text.rfind("GUN ", 0) == 0) last_warehouse = line.text;
    }
    EXPECT_EQ(last_warehouse, "GUN 958   GAT 800   VALC 5   TNT 21   BUNKER 0   MOAB 1   NUKE2k 0");
}

}  // namespace
