// The opening cut-scene hands over to the menu 6 s of game time in; every level is flown from its
// page and comes back to the menu, which reopens that page.
#include <gtest/gtest.h>

#include "aircraft/CameraControl.hpp"
#include "content/menu_office.hpp"
#include "level/LevelPointControl.hpp"
#include "level/StatsControl.hpp"
#include "menu_game.hpp"
#include "platform/core/log.hpp"

namespace {

using menutest::MenuGame;

TEST(OpeningCutScene, TheMenuLoadsSixSecondsOfGameTimeIn) {
    MenuGame g;
    ASSERT_TRUE(g.game.load_scene_now(content::kOpeningScene));
    g.game.step_frame();
    EXPECT_DOUBLE_EQ(g.game.time_scale(), 0.6);
    while (g.game.time().time < 5.99) g.game.step_frame();
    EXPECT_EQ(g.game.active_scene(), content::kOpeningScene);
    EXPECT_FALSE(g.game.scene_load_pending());
    // The waits end at 6.0 s; the load takes effect at the start of the next frame.
    while (g.game.time().time < 6.0 + 0.03) g.game.step_frame();
    EXPECT_EQ(g.game.active_scene(), "ZORBMENU");
    EXPECT_DOUBLE_EQ(g.game.time_scale(), 1.0);  // the menu's start set it back
    EXPECT_TRUE(g.menu().Area1);
}

TEST(LevelsFromTheMenu, EveryPageFliesItsLevelAndComesBack) {
    MenuGame g([](pf::PrefStore& s) { s.set_string("INTROPLAYED", "INTROPLAYED"); });
    pf::LogCapture log;
    for (const menu::PageRow& row : menu::kPages) {
        SCOPED_TRACE(std::string(row.selector));
        g.open_menu();
        ASSERT_TRUE(g.menu().call_method(row.selector));
        g.menu().LaunchMission();
        g.run(0.5);
        ASSERT_EQ(g.game.active_scene(), row.level->name);
        g.game.find("LevelControl")->get_component<LevelPointControl>()->ExitMenu();
        g.game.step_frame();
        ASSERT_EQ(g.game.active_scene(), "ZORBMENU");
        g.game.step_frame();
        // The intro shares page 1 with training, which reopens in its place.
        const menu::Page expected = row.page == menu::Page::Intro ? menu::Page::Training : row.page;
        EXPECT_EQ(g.menu().selected_page()->page, expected);
    }
    for (const auto& line : log.lines()) EXPECT_NE(line.level, pf::LogLevel::Error) << line.text;
}

TEST(LevelsFromTheMenu, TheStatisticsBackButtonReturnsToTheMenu) {
    MenuGame g([](pf::PrefStore& s) {
        s.set_string("INTROPLAYED", "INTROPLAYED");
        s.set_float("FILEselectNo", 2);
    });
    g.open_menu();
    g.menu().LaunchMission();
    g.run(1.0);
    ASSERT_EQ(g.game.active_scene(), "AREA2");
    g.game.find("Bombdrop")->get_component<CameraControl>()->StatsScreen();
    g.run(0.5);
    StatsControl* stats = nullptr;
    std::vector<StatsControl*> all;
    g.game.find_all_of_type(all);
    ASSERT_FALSE(all.empty());
    stats = all.front();
    stats->BackToMenuPlz();
    g.run(0.1);
    ASSERT_EQ(g.game.active_scene(), "ZORBMENU");
    EXPECT_TRUE(g.menu().Area2);
}

}  // namespace
