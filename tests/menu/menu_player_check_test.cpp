// The menu's player check, in the game itself: content/input/menu_launch.txt from the opening
// cut-scene, on a store that holds only "LoyaltyCount" 1. The menu opens on the training page, the
// first launch (from the AREA2 page, with all three options) flies the intro with TNT 5, the menu
// comes back on the AREA2 page, the stamp then flies AREA2, the statistics screen's back button returns,
// a name with markup is typed and the exit sign quits with the store holding it all.
#include <gtest/gtest.h>


#include "content/menu_office.hpp"
#include "level/LevelPointControl.hpp"
#include "menu_game.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/text.hpp"

namespace {

using menutest::MenuGame;

TEST(MenuPlayerCheck, TheScriptedMenuVisitLaunchesTheIntroThenAreaTwoAndQuits) {
    MenuGame g([](pf::PrefStore& s) { s.set_int("LoyaltyCount", 1); });
    const std::vector<pf::InputAction> actions = testsupport::read_script(testsupport::input_script_path("menu_launch.txt"));
    ASSERT_FALSE(actions.empty());
    pf::LogCapture log;
    ASSERT_TRUE(g.game.load_scene_now(content::kOpeningScene));
    g.game.system<pf::Input>().script(actions);
    auto until_scene = [&](std::string_view scene, double by) {
        while (g.game.active_scene() != scene && g.game.time().time < by && !g.game.quit_requested()) g.game.step_frame();
        return g.game.active_scene() == scene;
    };

    ASSERT_TRUE(until_scene("ZORBMENU", 6.05));
    g.game.step_frame();
    EXPECT_TRUE(g.menu().Area1);

    ASSERT_TRUE(until_scene("IntroLevel", 11.0));
    EXPECT_EQ(g.game.prefs().get_string("INTROPLAYED"), "INTROPLAYED");
    EXPECT_EQ(g.game.prefs().get_int("AREA2PLAYED"), 0);
    EXPECT_EQ(g.game.prefs().get_string("ExtraONoff"), "ExtraFuel");
    EXPECT_EQ(g.game.prefs().get_string("MantananceONoff"), "MantinanceDone");
    g.run(1.0);
    auto* level = g.game.find("LevelControl")->get_component<LevelPointControl>();
    EXPECT_EQ(level->TextNotypeBombTNTammo->text, "5");

    ASSERT_TRUE(until_scene("ZORBMENU", 13.0));
    g.game.step_frame();
    EXPECT_TRUE(g.menu().Area2);  // the page of the last launch reopens

    ASSERT_TRUE(until_scene("AREA2", 15.0));
    EXPECT_EQ(g.game.prefs().get_int("AREA2PLAYED"), 1);

    ASSERT_TRUE(until_scene("ZORBMENU", 86.0));  // after the map's end and the statistics screen
    EXPECT_EQ(g.game.prefs().get_string("BankTrigger"), "TRIGGER#TRIGGER");
    while (!g.game.quit_requested() && g.game.time().time < 90.0) g.game.step_frame();
    ASSERT_TRUE(g.game.quit_requested());
    EXPECT_EQ(g.game.prefs().get_string("Player name"), "Ace <b>Bold</b>");
    EXPECT_EQ(g.obj("MissionSpecialistName").get_component<pf::Text>()->shown_text(), ": Ace <b>Bold</b>");
    for (const auto& line : log.lines()) EXPECT_NE(line.level, pf::LogLevel::Error) << line.text;
}

}  // namespace
