// The menu controller in the real office: what a menu start opens and rewrites, the page selectors,
// the badges and crests, the title line, and the launch (keys, top-ups, intro gate, one load).
#include <gtest/gtest.h>

#include <string>

#include "contract/PrefKeys.hpp"
#include "menu/MenuRankControl.hpp"
#include "menu_game.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"

namespace {

using menutest::MenuGame;

// Plays a whole launch: LaunchMission alone leaves the menu scene active, and the 0.1 s that
// follow outlast its 0.05 s wait, so the level is loaded on return. Tests that look at the stamp,
// the ticks or the stored ammunition call LaunchMission directly instead, and those that go on
// after a launch must call open_menu again first.
void run_launch(MenuGame& g) {
    g.menu().LaunchMission();
    g.run(0.1);  // the deferred second step, then the load at the next frame
}

TEST(MenuStart, AnEmptyStoreOpensTheTrainingPageAndRewritesThePageKeys) {
    MenuGame g;
    g.open_menu();
    EXPECT_EQ(g.game.time_scale(), 1.0);
    EXPECT_TRUE(g.menu().Area1);
    EXPECT_EQ(g.game.prefs().get_float("FILEselectNo"), 1.0f);
    EXPECT_EQ(g.game.prefs().get_string("WARLOCATION"), "TRAINING MISSIONS AREA1");
    EXPECT_EQ(g.text_of("MissionLocation"), "TRAINING MISSIONS AREA1");
    EXPECT_TRUE(g.shown("AREA1file"));
    EXPECT_FALSE(g.shown("AREA2file"));
    EXPECT_TRUE(g.shown("AREA1SelectGlow"));
    EXPECT_FALSE(g.shown("IntroSelectGlow"));
    // Ticks, stamp and panels must start hidden because later taps or the launch bring them up.
    // The streamed name tells which object failed.
    for (const char* hidden : {"TickforGo", "TickforExFuel", "TickforMantanance", "TickforWeapons", "NoExtraFuel", "Loadscreen",
                               "ApprovedLogo", "CODEBOX", "ProfileBert", "LaptopCanvas", "WarehouseLight1"})
        EXPECT_FALSE(g.shown(hidden)) << hidden;
    // No particular MissionNumber is assumed; the expected title is looked up with whatever number
    // the menu holds.
    EXPECT_EQ(g.text_of("MissionName"), menu::kMissionNames[static_cast<std::size_t>(g.menu().MissionNumber)]);
    // With no rank set the line begins at the colon, and a missing name is replaced by the prompt.
    EXPECT_EQ(g.text_of("MissionSpecialistName"), ": Enter Name On Laptop");
}

TEST(MenuStart, EachStoredPageNumberReopensItsPage) {
    MenuGame g;
    struct Case {
        float stored;
        const char* flown;  // the page's scene; "" when no page opens
        float written;
    };
    // Stored numbers don't follow the scene names: 3 opens AREA7 while 6 opens AREA3. A stored 0
    // is rewritten as 1, the training page's own number, whereas 8 matches no page and is left as
    // it is.
    const Case cases[] = {{0, "TrainingLevel", 1}, {1, "TrainingLevel", 1}, {2, "AREA2", 2}, {3, "AREA7", 3}, {4, "AREA6", 4},
                          {5, "AREA5", 5},         {6, "AREA3", 6},         {7, "AREA4", 7}, {8, "", 8}};
    // One game serves all the cases, so a page left open by one must not survive into the next:
    // after 7 has opened AREA4, 8 has to end with no page selected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        g.game.prefs().set_float("FILEselectNo", c.stored);
        g.open_menu();
        const menu::PageRow* page = g.menu().selected_page();
        // A null page is turned into "" so that the case without a page can share this comparison.
        EXPECT_EQ(page ? page->level->name : "", c.flown);
        EXPECT_EQ(g.game.prefs().get_float("FILEselectNo"), c.written);
    }
}

TEST(MenuPages, EachSelectorShowsItsPageAndWritesItsKeys) {
    MenuGame g;
    g.open_menu();
    // Walking the table in order means each selector after the first starts with another page
    // open, so the checks below also prove that the previous flag, file and glow are cleared.
    for (const menu::PageRow& row : menu::kPages) {
        SCOPED_TRACE(std::string(row.selector));
        // The selector is called through its name in the table, so renaming the method without the
        // row fails here. ASSERT stops the test, since nothing below would hold without the call.
        ASSERT_TRUE(g.obj("Office").get_component<MenuControlmain>()->call_method(row.selector));
        // Addresses are compared: selected_page must point into kPages itself, not at a copy of
        // the row.
        EXPECT_EQ(g.menu().selected_page(), &row);
        int flags = 0;
        for (const menu::PageRow& other : menu::kPages) flags += g.menu().page_flag(other.page) ? 1 : 0;
        EXPECT_EQ(flags, 1);
        EXPECT_EQ(g.text_of("MissionLocation"), row.shown);
        EXPECT_EQ(g.game.prefs().get_string("WARLOCATION"), row.level->location);
        EXPECT_EQ(g.game.prefs().get_float("FILEselectNo"), static_cast<float>(row.level->file_page));
        for (std::string_view file : menu::kFileObjects) EXPECT_EQ(g.shown(file), file == row.file) << file;
        for (const menu::PageRow& other : menu::kPages) EXPECT_EQ(g.shown(other.glow), &other == &row) << other.glow;
    }
    // The intro shows its long title but stores the short one.
    g.menu().Introselect();
    EXPECT_EQ(g.text_of("MissionLocation"), "INTRO: CONVOY INTERCEPT");
    EXPECT_EQ(g.game.prefs().get_string("WARLOCATION"), "CONVOY INTERCEPT");
}

TEST(MenuPages, BadgesAndCrestsShowOnlyForAnAcceptedForm) {
    // The lambda fills the store before the menu opens, so the badges have to come from stored
    // codewords alone.
    MenuGame g([](pf::PrefStore& s) {
        s.set_string("CodeArea1", "BRONDI");       // upper
        s.set_string("CodeArea2", "kalmiret");     // lower
        s.set_string("CodeSubM1", "Marlove");      // mixed
        s.set_string("CodeSubM2", "DENWORT ");     // trailing space
        s.set_float("FILEselectNo", 2);
    });
    g.open_menu();
    EXPECT_TRUE(g.shown("CodeBadge1"));
    EXPECT_TRUE(g.shown("CodeBadge2"));
    // Neither case nor spaces are normalised: the mixed-case word and the one with a trailing
    // space both count as unsolved.
    EXPECT_FALSE(g.shown("CodeBadgeS1"));
    EXPECT_FALSE(g.shown("CodeBadgeS2"));
    EXPECT_FALSE(g.shown("CodeBadge4"));
    // Badges show for solved pages whether open or not, but a crest belongs to the open page. Area
    // 1 is solved too, yet its crest is only expected once Area1select has run.
    EXPECT_TRUE(g.shown("CodeCrest2"));  // the open area 2 page
    g.menu().SubMission1select();
    EXPECT_FALSE(g.shown("CodeCrestSub1"));
    EXPECT_FALSE(g.shown("CodeCrest2"));
    EXPECT_FALSE(g.shown("CodeWords"));
    g.menu().Area1select();
    EXPECT_TRUE(g.shown("CodeCrest1"));
}

TEST(MenuTitle, TheTitleLineShowsTheRankAndTheNameAsPlainText) {
    MenuGame g([](pf::PrefStore& s) { s.set_string("Player name", "Ace <b>Bold</b> "); });
    g.open_menu();
    auto* title = g.obj("MissionSpecialistName").get_component<pf::Text>();
    EXPECT_EQ(title->text, ": Ace <b>Bold</b> ");
    EXPECT_FALSE(title->rich_text);
    // shown_text equals the raw text only while rich_text is off; otherwise the player's own tags
    // would be read as markup.
    EXPECT_EQ(title->shown_text(), ": Ace <b>Bold</b> ");
    g.obj("Rankings").get_component<MenuRankControl>()->RANKMAIN = "MAJOR";
    g.game.prefs().set_string("Player name", "");
    // The line is rebuilt by this call, so the rank and the emptied name must both be set before
    // it.
    g.menu().PlayerNameUpdate();
    EXPECT_EQ(title->text, "MAJOR: Enter Name On Laptop");
}

TEST(MenuLaunch, TheTntAndGatlingTopUpsFollowTheirThresholds) {
    struct Case {
        float tnt;
        bool weapons;
        float tnt_after;
    };
    // Two top-ups add together. A count of 2 or less gains 2, and the weapons option adds 3 to a
    // count of 4 or less. So 2 with weapons gives 2 + 2 + 3 = 7, while 2.5 gets only the 3. Adding
    // the 3 first and then testing the sum would give 5 instead of 7, so the order matters.
    const Case cases[] = {{0, false, 2},   {2, false, 4}, {2.5f, false, 2.5f}, {3, false, 3}, {4, false, 4}, {5, false, 5},
                          {0, true, 5},    {2, true, 7},  {2.5f, true, 5.5f},  {3, true, 6},  {4, true, 7},  {5, true, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tnt) + (c.weapons ? " with weapons" : ""));
        // Each case needs its own game because a launch changes the stored counts.
        MenuGame g([&](pf::PrefStore& s) {
            s.set_float("typeBombTNTammo", c.tnt);
            s.set_float("CentreGunammo", 130);
            s.set_int("LoyaltyCount", 1);  // a returning player: no gift on this visit
        });
        g.open_menu();
        if (c.weapons) g.menu().WeaponsCheck();
        g.menu().LaunchMission();
        // No frame is run before this check: the new counts must be in the store when
        // LaunchMission returns.
        EXPECT_EQ(g.game.prefs().get_float("typeBombTNTammo"), c.tnt_after);
        EXPECT_EQ(g.game.prefs().get_float("CentreGunammo"), c.weapons ? 230.0f : 130.0f);
    }
    MenuGame g([](pf::PrefStore& s) {
        // The gatling's limit is inclusive: 130 becomes 230 above, but 130.5 is already over it
        // and stays.
        s.set_float("CentreGunammo", 130.5f);
        s.set_int("LoyaltyCount", 1);
    });
    g.open_menu();
    g.menu().WeaponsCheck();
    g.menu().LaunchMission();
    EXPECT_EQ(g.game.prefs().get_float("CentreGunammo"), 130.5f);
}

TEST(MenuLaunch, TheOptionsAreWrittenAndTheStampAndTickShow) {
    MenuGame g;
    g.open_menu();
    g.menu().Addfuel();
    EXPECT_TRUE(g.shown("TickforExFuel"));
    // Addfuel is a toggle, so the second call cancels the first and the launch stores
    // "NoExtraFuel".
    g.menu().Addfuel();
    EXPECT_FALSE(g.shown("TickforExFuel"));
    g.menu().MaintananceCheck();
    g.menu().LaunchMission();
    EXPECT_EQ(g.game.prefs().get_string("ExtraONoff"), "NoExtraFuel");
    EXPECT_EQ(g.game.prefs().get_string("MantananceONoff"), "MantinanceDone");
    EXPECT_TRUE(g.shown("ApprovedLogo"));
    EXPECT_TRUE(g.shown("TickforGo"));
    auto* canvas = g.obj("MainCan").get_component<pf::Canvas>();
    EXPECT_EQ(canvas->sorting_layer, "Smoke10");
    EXPECT_EQ(canvas->sorting_order, 30);
    EXPECT_EQ(g.game.active_scene(), "ZORBMENU");  // the load waits 0.05 s
    g.run(0.1);
    // The training page was open, but the store has no INTROPLAYED entry, so the intro is flown
    // instead.
    EXPECT_EQ(g.game.active_scene(), "IntroLevel");
}

TEST(MenuLaunch, UntilTheIntroIsPlayedEveryPageFliesTheIntro) {
    MenuGame g([](pf::PrefStore& s) { s.set_float("FILEselectNo", 7); });
    g.open_menu();
    EXPECT_TRUE(g.menu().Area4);
    run_launch(g);
    EXPECT_EQ(g.game.active_scene(), "IntroLevel");
    EXPECT_EQ(g.game.prefs().get_string("INTROPLAYED"), "INTROPLAYED");
    // Only the level really flown is counted, so a launch diverted to the intro leaves area 4 at
    // 0.
    EXPECT_EQ(g.game.prefs().get_int("AreaPlayer4"), 0);
    g.open_menu();
    // The diverted launch keeps the chosen page, so the same page can be flown next without
    // selecting it again.
    EXPECT_TRUE(g.menu().Area4);
    run_launch(g);
    EXPECT_EQ(g.game.active_scene(), "AREA4");
    EXPECT_EQ(g.game.prefs().get_int("AreaPlayer4"), 1);
    // The intro page always flies the intro; training has no counter; the intro page is never reopened.
    g.open_menu();
    g.menu().Introselect();
    run_launch(g);
    EXPECT_EQ(g.game.active_scene(), "IntroLevel");
    g.open_menu();
    EXPECT_TRUE(g.menu().Area1);
    run_launch(g);
    EXPECT_EQ(g.game.active_scene(), "TrainingLevel");
    // Of the four launches only one flew a level with a counter, so AREA4 stands at 1 and the
    // other counters at 0.
    for (const scene::LevelScene& s : scene::kLevelScenes)
        if (s.launch_counter) {
            EXPECT_EQ(g.game.prefs().get_int(s.launch_counter->name), s.name == "AREA4" ? 1 : 0) << s.name;
        }
}

TEST(MenuLaunch, ASecondStampTapBeforeTheLoadChangesNothing) {
    MenuGame g([](pf::PrefStore& s) {
        s.set_string("INTROPLAYED", "INTROPLAYED");
        s.set_float("FILEselectNo", 2);
        s.set_int("LoyaltyCount", 1);  // a returning player: no gift on this visit
    });
    g.open_menu();
    g.menu().WeaponsCheck();
    g.tap_world("Stamp");
    g.tap_world("Stamp");
    EXPECT_EQ(g.game.prefs().get_float("typeBombTNTammo"), 5.0f);
    // This is the check that exposes a repeated top-up: a second one would make the gatling 200.
    // TNT can't show it, because 0 + 2 + 3 = 5 is already past both limits and would stay at 5.
    EXPECT_EQ(g.game.prefs().get_float("CentreGunammo"), 100.0f);
    g.run(0.1);
    EXPECT_EQ(g.game.active_scene(), "AREA2");
    // A launch counted twice would read 2 here.
    EXPECT_EQ(g.game.prefs().get_int("AREA2PLAYED"), 1);
}

}  // namespace
