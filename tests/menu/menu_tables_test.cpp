// The office's fixed tables: what a stored page number reopens, when a codeword counts as solved, and
// which tag a tap reads.
#include <gtest/gtest.h>

#include <optional>

#include "menu/FlagChange.hpp"
#include "menu/MenuTables.hpp"

namespace {

TEST(MenuTables, AStoredPageNumberReopensItsPageAndNeverTheIntro) {
    struct Case {
        float stored;
        std::optional<menu::Page> page;
    };
    // Only exact page numbers match, with no rounding or clamping: 2.5 is neither page 2 nor page
    // 3, and -1 and 8 give no page. Both 0 and 1 mean training.
    const Case cases[] = {{0, menu::Page::Training},   {1, menu::Page::Training},    {2, menu::Page::Area2},
                          {3, menu::Page::SubMission1}, {4, menu::Page::SubMission2}, {5, menu::Page::SubMission3},
                          {6, menu::Page::Area3},       {7, menu::Page::Area4},       {8, std::nullopt},
                          {-1, std::nullopt},           {2.5f, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(menu::page_to_reopen(c.stored), c.page) << c.stored;
}

TEST(MenuTables, ACodewordIsSolvedOnlyInOneOfItsTwoForms) {
    const menu::CodewordRow& row = menu::codeword_row(menu::Page::Area2);
    struct Case {
        const char* stored;
        bool solved;
    };
    // The word must be wholly upper or wholly lower case, with nothing trimmed. "BRONDI" is
    // refused because a word is compared with its own page's row only.
    const Case cases[] = {{"KALMIRET", true}, {"kalmiret", true}, {"Kalmiret", false},
                          {"KALMIRET ", false}, {"", false}, {"BRONDI", false}};
    for (const Case& c : cases) EXPECT_EQ(menu::codeword_solved(row, c.stored), c.solved) << '"' << c.stored << '"';
}

TEST(MenuTables, EveryPageFliesItsLevelSceneAndTheTapsKeepTheirOrder) {
    // Pages, level scenes and codewords share one order, and the Page value is the index. A new
    // page must therefore go in at the same position in all of them.
    for (std::size_t i = 0; i < menu::kPages.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(menu::kPages[i].page), i);
        EXPECT_EQ(menu::kPages[i].level, &scene::kLevelScenes[i]);
        EXPECT_EQ(menu::kCodewords[i].page, menu::kPages[i].page);
    }
    EXPECT_EQ(menu::tap_action("File"), menu::TapAction::OpenFile);
    EXPECT_EQ(menu::tap_action("CARpart"), menu::TapAction::Weapons);
    EXPECT_EQ(menu::tap_action("Ground"), std::nullopt);
    EXPECT_EQ(menu::tap_action("file"), std::nullopt);  // tags compare exactly
    EXPECT_EQ(menu::goal_profile("RandomFarmer1"), 3u);
    // The goal's name and its profile's name are spelt differently, and row 3 links the two.
    // Changing one spelling alone breaks the lookup.
    EXPECT_EQ(menu::kGoals[3].profile, "RandomFamer1");
    EXPECT_EQ(menu::goal_profile("NoSuchGoal"), std::nullopt);
    EXPECT_EQ(menu::shown_flag(0), 1);
    EXPECT_EQ(menu::shown_flag(13), 13);
    // Flags run from 1 to 13; numbers outside, such as 0 and 14, show flag 1.
    EXPECT_EQ(menu::shown_flag(14), 1);
}

}  // namespace
