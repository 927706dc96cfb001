/*
 * Runs the level state inside a loaded scene and checks three places against each other: its
 * fields, the texts on the display and the saved store. Stored values must be set before load() or
 * start(), because the level reads them while the scene loads. Many tests then change public
 * fields and call UpdateStats, where a raised Bombing flag selects the bomb pass, a gun flag
 * selects that gun's pass, and with none raised the statistics pass runs. load() returns while the
 * first Bombing pass is still pending; start() runs past it, so a later UpdateStats isn't taken by
 * that pass. Table cases that need a game build a new one each, so no stock, rank or flag carries
 * over.
 */
#include "level/LevelPointControl.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "level/LevelTypes.hpp"
#include "level_game.hpp"
#include "statistics_texts.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/core/numfmt.hpp"
#include "platform/core/types.hpp"
#include "platform/render/renderer.hpp"

namespace {

using leveltest::LevelGame;
using leveltest::hud_text;
using leveltest::rank_picture;

// A missing object and an inactive one both give false, so this can't tell a hidden indicator from
// one that isn't in the scene.
bool shown(pf::Game& game, std::string_view name) {
    // find() sees active objects only.
    return game.find(name) != nullptr;
}

// ---------------------------------------------------------------- set-up

TEST(LevelSetUp, DefconLevelByStoredValue) {
    // One stored DEFCON value and what the level makes of it. stored_present separates a key that
    // is absent from one that holds 0; both must end at level 1.
    struct Case {
        bool stored_present;
        float stored;
        float level;
        int indicators;  // how many of DEFCON2..DEFCON5 are shown
    };
    // A whole level n from 2 to 5 shows n - 1 indicators: 4 shows DEFCON2, DEFCON3 and DEFCON4.
    // The values 6 and 9 fall back to 1, and 2.5 is kept as the level but matches no indicator.
    const Case cases[] = {
        {false, 0, 1, 0}, {true, 0, 1, 0}, {true, 1, 1, 0}, {true, 2, 2, 1}, {true, 3, 3, 2},
        {true, 4, 4, 3},  {true, 5, 5, 4}, {true, 6, 1, 0}, {true, 9, 1, 0}, {true, 2.5f, 2.5f, 0},
    };
    const std::string_view indicators[] = {obj::DEFCON2, obj::DEFCON3, obj::DEFCON4, obj::DEFCON5};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored);
        LevelGame g;
        if (c.stored_present) g.store().set_float("AREA3#DEFCONLEVEL", c.stored);
        LevelPointControl& lpc = g.load(scene::AREA3);
        EXPECT_EQ(lpc.DefconLevel, c.level);
        // The names are in rising order, so the first c.indicators of them must be shown and the
        // rest hidden. For level 3 the count is 2: DEFCON2 and DEFCON3 show, DEFCON4 and DEFCON5
        // don't.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(shown(g.game, indicators[i]), i < c.indicators) << indicators[i];
        // Loading writes the corrected level back. Even the case with no stored key ends with a
        // Float key holding 1, and a stored 9 is replaced by 1.
        EXPECT_EQ(g.store().type_of("AREA3#DEFCONLEVEL"), pf::PrefStore::Type::Float);
        EXPECT_EQ(g.store().get_float("AREA3#DEFCONLEVEL"), c.level);
        EXPECT_EQ(hud_text(lpc, HudText::DefconTextbox), pf::format_number(double(c.level)));
        EXPECT_EQ(hud_text(lpc, HudText::DefconTextboxST), "DEFCON LEVEL " + pf::format_number(double(c.level)));
    }
}

TEST(LevelSetUp, KeysAreThoseOfTheActiveScene) {
    LevelGame g;
    g.store().set_float("AREA5#DEFCONLEVEL", 4);
    g.store().set_float("AREA5#SUPPLYLEVEL", 37);
    // A second area with a different level shows that AREA5 neither reads nor overwrites another
    // scene's keys.
    g.store().set_float("AREA6#DEFCONLEVEL", 2);
    LevelPointControl& lpc = g.load(scene::AREA5);
    EXPECT_EQ(lpc.current_scene(), "AREA5");
    EXPECT_EQ(lpc.DefconLevel, 4);
    EXPECT_EQ(lpc.SupplyLevel, 37);
    EXPECT_EQ(g.store().get_float("AREA6#DEFCONLEVEL"), 2);
}

TEST(LevelSetUp, IntroLevelLeavesTheDlevelTextAlone) {
    LevelGame g;
    g.store().set_float("IntroLevel#DEFCONLEVEL", 3);
    LevelPointControl& lpc = g.load(scene::IntroLevel);
    // In this scene the long "DEFCON LEVEL" text stays unlinked, so the DLEVEL object keeps its
    // empty text while the short text box still gets the bare number.
    EXPECT_FALSE(lpc.DefconTextboxST);
    EXPECT_EQ(g.game.find(obj::DLEVEL)->get_component<pf::Text>()->text, "");
    EXPECT_EQ(hud_text(lpc, HudText::DefconTextbox), "3");
}

TEST(LevelSetUp, LoadsProgressAndStocksAndResetsTheLevel) {
    LevelGame g;
    pf::PrefStore& s = g.store();
    s.set_int("LoyaltyCount", 6);
    s.set_int("SPECIALcount", 44);
    s.set_int("RANKcount", 7);
    s.set_float("ALLKILLS", 1234.5f);
    s.set_float("DIS#DIS", 98765);
    s.set_float("MarinePT", 3);
    s.set_float("DroneAmmo#DroneAmmo", 2);
    s.set_float("typeBombTNTammo", 12);
    s.set_float("typeNuke100megatonesammo", 1);
    s.set_float("AirStrikeammo", 4);
    s.set_float("CentreGunammoT2", 900);
    s.set_float("ValcenGunammo", 250.5f);
    LevelPointControl& lpc = g.load(scene::AREA2);
    // Each load counts as one more visit and is saved at once: 6 becomes 7 both in the field and
    // in the store.
    EXPECT_EQ(lpc.LoyaltyCount, 7);
    EXPECT_EQ(s.get_int("LoyaltyCount"), 7);
    EXPECT_EQ(lpc.SPECIALcount, 44);
    EXPECT_EQ(lpc.RANKcount, 7);
    EXPECT_EQ(rank_picture(lpc), "Rank7");
    EXPECT_EQ(lpc.ALLKILLS, 1234.5f);
    // The area's damage starts again from 0 on load, in the store as well as in the field; the
    // 98765 of the earlier flight is gone.
    EXPECT_EQ(s.get_float("DIS#DIS"), 0.0f);
    EXPECT_EQ(lpc.EconomyCost, 0.0f);
    // The stored 3 isn't used: the level starts with 10.
    EXPECT_EQ(lpc.MarinePT, 10.0f);
    // Loading adds 5 drones to the stored ones, so 2 becomes 7.
    EXPECT_EQ(lpc.DroneAmmo, 7.0f);
    EXPECT_EQ(hud_text(lpc, HudText::DroneAmmoText), "X7");
    EXPECT_EQ(lpc.typeBombTNTammo, 12);
    EXPECT_EQ(lpc.typeNuke100megatonesammo, 1);
    EXPECT_EQ(lpc.AirStrikeammo, 4);
    EXPECT_EQ(lpc.CentreGunammoT2, 900);
    EXPECT_EQ(lpc.ValcenGunammo, 250.5f);
    // No value was stored for this stock, and a missing stock reads as 0.
    EXPECT_EQ(lpc.typeToxicammo, 0);
    EXPECT_EQ(lpc.ReasonLevelEnd, "Level Ended");
    EXPECT_TRUE(lpc.CreatePickup);
    EXPECT_TRUE(lpc.WaterInpactSound);
    // Already raised at load: this is the request for the first Bombing pass, which runs a little
    // later.
    EXPECT_TRUE(lpc.Bombing);
    EXPECT_TRUE(lpc.AudioPoint && lpc.AAtrack && lpc.BBtrack);
    EXPECT_FALSE(lpc.object().get_component<pf::MeshRenderer>()->enabled());
}

// With an empty store, missing numbers read as 0 and the load rules apply on top: DEFCON is lifted
// to 1, the visit count goes from 0 to 1 and the drones from 0 to 5.
TEST(LevelSetUp, FirstRunStartsFromDefaults) {
    LevelGame g;
    LevelPointControl& lpc = g.load(scene::TrainingLevel);
    EXPECT_EQ(lpc.DefconLevel, 1);
    EXPECT_EQ(lpc.SupplyLevel, 0);
    EXPECT_EQ(lpc.RANKcount, 0);
    EXPECT_EQ(lpc.LoyaltyCount, 1);
    EXPECT_EQ(lpc.DroneAmmo, 5);
    EXPECT_EQ(lpc.typeBombTNTammo, 0);
}

TEST(LevelSetUp, FirstBombingPassComesAfterATenthOfASecond) {
    LevelGame g;
    g.store().set_float("typeBombTNTammo", 8);
    g.store().set_float("Gunammo", 40);
    LevelPointControl& lpc = g.load();
    // From the first frame the display shows the stocks as loaded and the counters at 0.
    g.game.step_frame();
    EXPECT_EQ(hud_text(lpc, HudText::TextNotypeBombTNTammo), "8");
    EXPECT_EQ(hud_text(lpc, HudText::TextNoMarinePT), "10");
    EXPECT_EQ(hud_text(lpc, HudText::TextNoCasulties), "0");
    EXPECT_EQ(hud_text(lpc, HudText::TextNoEconomyCost), "0");
    // 0.06 s after the first frame is still short of the 0.1 s wait; the further 0.1 s below
    // brings the total to 0.16 s, safely past it.
    g.game.step_seconds(0.06);
    EXPECT_TRUE(lpc.Bombing);
    // The change falls between the first display and the pass, so the text going from "8" to "7"
    // proves that the pass wrote it.
    lpc.typeBombTNTammo = 7;  // only a pass shows the change
    EXPECT_EQ(hud_text(lpc, HudText::TextNotypeBombTNTammo), "8");
    g.game.step_seconds(0.1);
    EXPECT_EQ(hud_text(lpc, HudText::TextNotypeBombTNTammo), "7");
    // The pass clears its own request. If the flag stayed up, each later UpdateStats would be
    // another Bombing pass.
    EXPECT_FALSE(lpc.Bombing);
    // Only the bomb side: the guns wait for their own pass.
    EXPECT_EQ(hud_text(lpc, HudText::TextNoGunammo), "");
}

TEST(LevelSetUp, OptionalTextsMayBeMissingRequiredOnesAreLoggedOnce) {
    // prepare is a plain function pointer, so the lambdas in the table can't capture anything and
    // must find their objects through the game they are given. logged is the number of messages
    // over two passes, not per pass.
    struct Case {
        const char* label;
        void (*prepare)(pf::Game&);
        std::size_t logged;
    };
    const Case cases[] = {
        {"drone text not linked", [](pf::Game& g) { g.find(obj::LevelControl)->get_component<LevelPointControl>()
                                                        ->DroneAmmoText.reset(); }, 0},
        {"DefconLevel without a text", [](pf::Game& g) { g.destroy(g.find(obj::DefconLevel)->get_component<pf::Text>()); }, 0},
        {"bomb text not linked", [](pf::Game& g) { g.find(obj::LevelControl)->get_component<LevelPointControl>()
                                                       ->TextNotypeToxicammo.reset(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LevelGame g;
        // Unlink after the scene is built, then run the passes that write the texts twice.
        LevelPointControl& lpc = g.load();
        c.prepare(g.game);
        g.game.step_frame();
        // The capture opens after the frame above, so only messages from the two passes below are
        // counted.
        pf::LogCapture cap;
        for (int i = 0; i < 2; ++i) {
            lpc.DroneAmmo = 0;
            // The flag has to be raised in each round, because a Bombing pass clears it; otherwise
            // the second round would be a statistics pass and wouldn't meet the missing text
            // again.
            lpc.Bombing = true;
            lpc.UpdateStats();
        }
        EXPECT_EQ(cap.count("LevelPointControl"), c.logged);
        // One missing text doesn't cut the pass short: the other stocks are still shown.
        EXPECT_EQ(hud_text(lpc, HudText::TextNotypeBombTNTammo), "0");
    }
}

TEST(LevelSetUp, RankBadgeFollowsTheRankInsideTheLadderOnly) {
    struct Case {
        int rank;
        std::string_view picture;
    };
    // The ladder runs from 0 to 29. A rank outside it isn't moved to the nearest badge but leaves
    // the picture empty. The empty string also shows that the image itself was found, since
    // rank_picture would otherwise return "<no image>".
    const Case cases[] = {{0, "Rank0"}, {29, "Rank29"}, {30, ""}, {-1, ""}};
    for (const Case& c : cases) {
        LevelGame g;
        g.store().set_int("RANKcount", c.rank);
        LevelPointControl& lpc = g.load();
        EXPECT_EQ(rank_picture(lpc), c.picture) << c.rank;
    }
}

// ---------------------------------------------------------------- Bombing channel

TEST(LevelBombing, ShowsAndSavesEveryBombStock) {
    LevelGame g;
    LevelPointControl& lpc = g.load();
    // Member pointers let one loop fill and check each stock, so a new bomb kind needs only a new
    // row with its field, its key and its text.
    struct Row {
        float LevelPointControl::*stock;
        std::string_view key;
        HudText text;
    };
    const Row rows[] = {
        {&LevelPointControl::typeBombTNTammo, "typeBombTNTammo", HudText::TextNotypeBombTNTammo},
        {&LevelPointControl::typeBombbunkerbusterammo, "typeBombbunkerbusterammo",
         HudText::TextNotypeBombbunkerbusterammo},
        {&LevelPointControl::typeBombMotherOfallBombsammo, "typeBombMotherOfallBombsammo",
         HudText::TextNotypeBombMotherOfallBombsammo},
        {&LevelPointControl::typeNuke2ktonesammo, "typeNuke2ktonesammo", HudText::TextNotypeNuke2ktonesammo},
        {&LevelPointControl::typeNuke15ktonesammo, "typeNuke15ktonesammo", HudText::TextNotypeNuke15ktonesammo},
        {&LevelPointControl::typeNuke1megatonesammo, "typeNuke1megatonesammo", HudText::TextNotypeNuke1megatonesammo},
        {&LevelPointControl::typeNuke100megatonesammo, "typeNuke100megatonesammo",
         HudText::TextNotypeNuke100megatonesammo},
        {&LevelPointControl::typeFuelbombammo, "typeFuelbombammo", HudText::TextNotypeFuelbombammo},
        {&LevelPointControl::typeToxicammo, "typeToxicammo", HudText::TextNotypeToxicammo},
        {&LevelPointControl::typeNaparmammo, "typeNaparmammo", HudText::TextNotypeNaparmammo},
        {&LevelPointControl::typeWhitephosphorusammo, "typeWhitephosphorusammo",
         HudText::TextNotypeWhitephosphorusammo},
        {&LevelPointControl::typeSpaceLazerammo, "typeSpaceLazerammo", HudText::TextNotypeSpaceLazerammo},
        {&LevelPointControl::AirStrikeammo, "AirStrikeammo", HudText::TextNoAirStrikeammo},
        {&LevelPointControl::typeMissileStrikeUserGuidedammo, "typeMissileStrikeUserGuidedammo",
         HudText::TextNotypeMissileStrikeUserGuidedammo},
    };
    float v = 1;
    // The rows get the values 1 to 14 in order. As they all differ, a stock saved under another's
    // key or shown in another's text makes the test fail.
    for (const Row& r : rows) lpc.*r.stock = v++;
    // Replaces the 12 this stock got from the loop with a fraction, to show that stocks aren't
    // rounded in the text or the store.
    lpc.typeSpaceLazerammo = 2.5f;
    lpc.Bombing = true;
    lpc.UpdateStats();
    v = 1;
    for (const Row& r : rows) {
        const float expected = lpc.*r.stock;
        EXPECT_EQ(hud_text(lpc, r.text), pf::format_number(double(expected))) << r.key;
        EXPECT_EQ(g.store().type_of(r.key), pf::PrefStore::Type::Float) << r.key;
        EXPECT_EQ(g.store().get_float(r.key), expected) << r.key;
    }
    // The laser stock is shown in two places but saved under one key, so its second text is
    // checked apart from the table.
    EXPECT_EQ(hud_text(lpc, HudText::TextNotypeSpaceLazerammo2), "2.5");
    EXPECT_FALSE(lpc.Bombing);
}

TEST(LevelBombing, DroneAndAirStrikeTexts) {
    struct Case {
        float drones, air_strikes, level_only_strikes;
        std::string_view drone_text, air_strike_text;
    };
    // Drones carry an X while any are left and show a bare "0" at none. The air strike text takes
    // the stock if it is above 0, else the level-only count: stock 0 with one level-only strike
    // shows "1", stock 2 with one shows "2".
    const Case cases[] = {
        {5, 3, 0, "X5", "3"},
        {1, 0, 0, "X1", "0"},
        {0, 0, 1, "0", "1"},  // the last drone used; a level-only air strike while the stock is 0
        {0, 2, 1, "0", "2"},  // the stock wins while it is above 0
    };
    for (const Case& c : cases) {
        LevelGame g;
        LevelPointControl& lpc = g.load();
        lpc.DroneAmmo = c.drones;
        lpc.AirStrikeammo = c.air_strikes;
        lpc.AirStrikeammoTemp = c.level_only_strikes;
        lpc.Bombing = true;
        lpc.UpdateStats();
        EXPECT_EQ(hud_text(lpc, HudText::DroneAmmoText), c.drone_text);
        EXPECT_EQ(hud_text(lpc, HudText::TextNoAirStrikeammo), c.air_strike_text);
        // Only the stock is saved. In the third case the display shows "1" while the store gets 0,
        // so a level-only strike isn't carried into the next level.
        EXPECT_EQ(g.store().get_float("AirStrikeammo"), c.air_strikes);
    }
}

TEST(LevelBombing, TakesPrecedenceAndSavesNoGunStock) {
    LevelGame g;
    LevelPointControl& lpc = g.load();
    lpc.Gunammo = 77;
    lpc.AAtypeStandard = true;
    // Both flags are raised for one call. The Bombing pass wins and the gun side is skipped
    // completely, so the 77 reaches neither the store nor the text.
    lpc.Bombing = true;
    lpc.firAA = true;
    lpc.UpdateStats();
    EXPECT_FALSE(g.store().has("Gunammo"));
    EXPECT_EQ(hud_text(lpc, HudText::TextNoGunammo), "");
    EXPECT_TRUE(lpc.firAA);  // the gun controller clears its own flag
}

// ---------------------------------------------------------------- gun channels

TEST(LevelGuns, SelectedTypeIsShownAndSavedAndNegativesBecomeZero) {
    // One gun: the flag that asks for its pass, then four parallel arrays in which index i is the
    // same ammunition type in selected, stock and key. The four types share a single text.
    struct Gun {
        bool LevelPointControl::*channel;
        std::array<bool LevelPointControl::*, 4> selected;
        std::array<float LevelPointControl::*, 4> stock;
        std::array<std::string_view, 4> key;
        HudText text;
    };
    using L = LevelPointControl;
    const Gun guns[] = {
        {&L::firAA,
         {&L::AAtypeStandard, &L::AATYPE1, &L::AATYPE2, &L::AATYPE3},
         {&L::Gunammo, &L::GunammoT1, &L::GunammoT2, &L::GunammoT3},
         {"Gunammo", "GunammoT1", "GunammoT2", "GunammoT3"},
         HudText::TextNoGunammo},
        {&L::firGAT,
         {&L::GatlingtypeStandard, &L::GatlingTYPE1, &L::GatlingTYPE2, &L::GatlingTYPE3},
         {&L::CentreGunammo, &L::CentreGunammoT1, &L::CentreGunammoT2, &L::CentreGunammoT3},
         {"CentreGunammo", "CentreGunammoT1", "CentreGunammoT2", "CentreGunammoT3"},
         HudText::TextNoCentreGunammo},
        {&L::firVA,
         {&L::ValctypeStandard, &L::ValcTYPE1, &L::ValcTYPE2, &L::ValcTYPE3},
         {&L::ValcenGunammo, &L::ValcenGunammoT1, &L::ValcenGunammoT2, &L::ValcenGunammoT3},
         {"ValcenGunammo", "ValcenGunammoT1", "ValcenGunammoT2", "ValcenGunammoT3"},
         HudText::TextNoValcenGunammo},
    };
    struct Case {
        int selected;  // -1: none
        float stock;
        std::string_view text;
        bool saved;
        float saved_value;
    };
    // Covers each of the four types once, with normal and negative stocks, and then no selected
    // type at all. In that last case the pass writes no text and saves nothing, even though the
    // stocks hold 50.
    const Case cases[] = {
        {0, 120, "120", true, 120}, {1, 3, "3", true, 3},    {2, -1, "0", true, 0},
        {3, -0.5f, "0", true, 0},   {-1, 50, "", false, 0},
    };
    for (const Gun& gun : guns) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << gun.key[0] << " type " << c.selected << " stock " << c.stock);
            LevelGame g;
            // start() is needed rather than load(): with the first Bombing pass still pending,
            // UpdateStats would run that instead of the gun's pass.
            LevelPointControl& lpc = g.start();
            for (int i = 0; i < 4; ++i) {
                // All four types get the same stock, so the checks below can separate the clamp,
                // which covers the whole gun, from the save, which covers only the selected type.
                lpc.*gun.stock[i] = c.stock;
                lpc.*gun.selected[i] = i == c.selected;
            }
            lpc.*gun.channel = true;
            lpc.UpdateStats();
            // The pass leaves the gun flag up, so the caller lowers it, as the gun controller does
            // in the game.
            lpc.*gun.channel = false;
            EXPECT_EQ(hud_text(lpc, gun.text), c.text);
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(lpc.*gun.stock[i], c.stock < 0 ? 0 : c.stock);  // every type of the gun is clamped
                const bool saved_here = c.saved && i == c.selected;
                // Types that aren't selected must have no key at all; a saved 0 would count as a
                // failure too.
                EXPECT_EQ(g.store().has(gun.key[i]), saved_here) << gun.key[i];
                if (saved_here) {
                    EXPECT_EQ(g.store().get_float(gun.key[i]), c.saved_value);
                }
            }
        }
    }
}
TEST(LevelSetUp, CountersReadAtTheirTopStayThere) {
    struct Case {
        int stored_loyalty, loyalty;
        float stored_kills, casualties, kills;
    };
    // The visit count stops at INT_MAX instead of wrapping, so INT_MAX - 1 and INT_MAX both end
    // there. FLT_MAX plus 1e38 would be infinite and is held at FLT_MAX. In the last case 5 is far
    // smaller than the spacing of floats at that size, so the sum is still -FLT_MAX.
    const Case cases[] = {
        {INT_MAX - 1, INT_MAX, FLT_MAX, 0, FLT_MAX},
        {INT_MAX, INT_MAX, FLT_MAX, 1e38f, FLT_MAX},  // never infinite, never wrapped to the bottom
        {INT_MIN, INT_MIN + 1, -FLT_MAX, 5, -FLT_MAX + 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loyalty " << c.stored_loyalty);
        LevelGame g;
        g.store().set_int("LoyaltyCount", c.stored_loyalty);
        g.store().set_float("ALLKILLS", c.stored_kills);
        LevelPointControl& lpc = g.start();
        EXPECT_EQ(lpc.LoyaltyCount, c.loyalty);
        EXPECT_EQ(g.store().get_int("LoyaltyCount"), c.loyalty);
        lpc.Casulties = c.casualties;
        // Only a statistics pass with this flag adds the level's casualties to the stored total.
        lpc.FinalStatsCheck = true;
        lpc.UpdateStats();
        EXPECT_EQ(g.store().get_float("ALLKILLS"), c.kills);
    }
}


// ---------------------------------------------------------------- statistics pass and promotion

TEST(LevelPromotion, ThresholdIsStrictAndTheTopRankHolds) {
    struct Case {
        int rank, points;
        bool promoted;
        int rank_after, points_after;
    };
    // The threshold is rank * 19 + 100. Rank 5 needs more than 195, so 195 stays and 196 promotes;
    // rank 28 needs more than 632. At rank 29 the limit is 651, and 652 counts as a promotion
    // although the rank can't rise.
    const Case cases[] = {
        {0, 100, false, 0, 100},   // equal does not promote
        {0, 101, true, 1, 0},      // one more does
        {5, 195, false, 5, 195},   {5, 196, true, 6, 0},
        {3, 5000, true, 4, 0},     // one rank per pass, the rest is lost
        {28, 633, true, 29, 0},    {29, 651, false, 29, 651},
        {29, 652, true, 29, 0},    // the top rank stays, points return to 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rank " << c.rank << " points " << c.points);
        LevelGame g;
        g.store().set_int("RANKcount", c.rank);
        LevelPointControl& lpc = g.start();
        lpc.SPECIALcount = c.points;
        // No flag is raised after start(), so this is the statistics pass. It saves the points
        // before it looks at the promotion, which is why the store still holds the old number
        // afterwards.
        lpc.UpdateStats();
        EXPECT_EQ(lpc.RANKcount, c.rank_after);
        EXPECT_EQ(lpc.SPECIALcount, c.points_after);
        // The pass saves the points it started with; the zeroed points go out with the next pass.
        EXPECT_EQ(g.store().get_int("SPECIALcount"), c.points);
        EXPECT_EQ(g.store().get_string("PROMO"), c.promoted ? "YOUGOTPROMOTED" : "");
        EXPECT_EQ(g.store().get_int("RANKcount"), c.rank_after);
        EXPECT_EQ(rank_picture(lpc), "Rank" + std::to_string(c.rank_after));
        // The second pass can't promote again: the points are either 0 or still at or below the
        // threshold. It only brings the stored points level with the field.
        lpc.UpdateStats();
        EXPECT_EQ(g.store().get_int("SPECIALcount"), c.points_after);
    }
}

TEST(LevelPromotion, RuleAgreesWithTheLadderFormula) {
    // Tries 0 points and the three values around each threshold, also for ranks outside the
    // ladder. For rank -3 the threshold is 43, so 42 and 43 don't promote and 44 does.
    for (int rank = -3; rank <= 40; ++rank)
        for (int points : {0, rank * 19 + 99, rank * 19 + 100, rank * 19 + 101})
            EXPECT_EQ(LevelPointControl::promotion_due(rank, points), rank * 19 + 100 < points) << rank;
    // A damaged store cannot overflow the threshold.
    EXPECT_FALSE(LevelPointControl::promotion_due(std::numeric_limits<int>::max(),
                                                  std::numeric_limits<int>::max()));
}

TEST(LevelPromotion, MissingCameraIsSkippedAndLoggedOnce) {
    LevelGame g;
    LevelPointControl& lpc = g.start();
    // An inactive object isn't found by name, so to the promotion this is the same as having no
    // camera object.
    g.game.find(obj::Bombdrop)->set_active(false);
    pf::LogCapture cap;
    lpc.SPECIALcount = 500;
    lpc.UpdateStats();
    // The first promotion put the points back to 0, so they are set again. 500 is above both
    // thresholds, 100 and 119, which takes the rank from 0 to 2 while the missing object is
    // reported only once.
    lpc.SPECIALcount = 500;
    lpc.UpdateStats();
    EXPECT_EQ(lpc.RANKcount, 2);
    EXPECT_EQ(cap.count("Bombdrop"), 1u);
}

// Picks out the short-lived sources by their object name, since a scene can hold other audio
// sources too. These objects go away when their clip ends, so fetch the list again after stepping
// the game instead of keeping the pointers.
std::vector<pf::AudioSource*> one_shots(pf::Game& game) {
    std::vector<pf::AudioSource*> all, shots;
    game.find_all_of_type(all);
    for (pf::AudioSource* s : all)
        if (s->object().name() == "One shot audio") shots.push_back(s);
    return shots;
}

TEST(LevelPromotion, JetsAtOnceThenOneVoiceAfterSixPointThreeSeconds) {
    LevelGame g;
    LevelPointControl& lpc = g.start();
    // A position away from the origin, so that a sound left at the default place would fail the
    // comparison.
    const pf::Vec3 listener{10.0f, 20.0f, 30.0f};
    g.game.find(obj::AudioListener)->set_position(listener);
    lpc.SPECIALcount = 101;
    lpc.UpdateStats();
    // No frame has run since UpdateStats, so the jets sound must have been started within that
    // call.
    auto shots = one_shots(g.game);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->clip, lpc.PromotionJets);
    EXPECT_FLOAT_EQ(shots[0]->volume, 0.6f);
    EXPECT_EQ(shots[0]->object().position(), listener);

    // 6.2 s is just before the voice is due at 6.3 s and the next step ends at 6.4 s just after
    // it. Until then any source still playing must be the jets.
    g.game.step_seconds(6.2);
    for (pf::AudioSource* s : one_shots(g.game)) EXPECT_EQ(s->clip, lpc.PromotionJets);
    g.game.step_seconds(0.2);
    shots = one_shots(g.game);
    ASSERT_EQ(shots.size(), 1u);  // the jets clip is over
    // Which voice plays isn't fixed, so any clip from the list is accepted.
    EXPECT_NE(std::find(lpc.PromotionSound.begin(), lpc.PromotionSound.end(), shots[0]->clip),
              lpc.PromotionSound.end());
    EXPECT_FLOAT_EQ(shots[0]->volume, 0.32f);
    EXPECT_EQ(shots[0]->object().position(), listener);
}

TEST(LevelPromotion, WithoutVoiceClipsThePromotionStillHappens) {
    LevelGame g;
    LevelPointControl& lpc = g.start();
    // An empty list leaves nothing to choose from. The rank and the PROMO key must still change,
    // and the gap is logged once.
    lpc.PromotionSound.clear();
    pf::LogCapture cap;
    lpc.SPECIALcount = 101;
    lpc.UpdateStats();
    // Long enough for the jets to end and for the voice's 6.3 s to pass, so an empty list of
    // sources means that no voice was started.
    g.game.step_seconds(7.0);
    EXPECT_EQ(lpc.RANKcount, 1);
    EXPECT_EQ(g.store().get_string("PROMO"), "YOUGOTPROMOTED");
    EXPECT_TRUE(one_shots(g.game).empty());
    EXPECT_EQ(cap.count("PromotionSound"), 1u);
}

TEST(LevelStatistics, ShowsCountersAndSavesNoStock) {
    LevelGame g;
    LevelPointControl& lpc = g.start();
    lpc.typeBombTNTammo = 9;
    lpc.Casulties = 17;
    lpc.EconomyCost = 5000;
    lpc.UpdateStats();
    EXPECT_EQ(hud_text(lpc, HudText::TextNoCasulties), "17");
    // Casualties appear at once, but the cost is only set as a target here: the text starts at 0
    // and later frames move it up.
    EXPECT_EQ(hud_text(lpc, HudText::TextNoEconomyCost), "0");  // the counter counts up from here
    EXPECT_TRUE(lpc.counting());
    EXPECT_EQ(g.store().get_float("typeBombTNTammo"), 0.0f);  // as the Bombing pass saved it
    // The marine count, like the area's damage below, is saved only when FinalStatsCheck is set;
    // an ordinary statistics pass leaves both alone.
    EXPECT_FALSE(g.store().has("MarinePT"));
    EXPECT_EQ(g.store().get_float("DIS#DIS"), 0.0f);
    EXPECT_EQ(hud_text(lpc, HudText::TextNotypeBombTNTammo), "0");
}

// ---------------------------------------------------------------- economy counter

TEST(LevelEconomy, StepIsAThreeHundredthOfTheGapPlusOne) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        float cost, counter;
        std::int64_t step;
    };
    // The step is the whole-number gap divided by 300, plus 1: a gap of 1,000,000 gives 3333 + 1.
    // The 1 keeps the counter moving when the division gives 0, as for a gap of 299. Division cuts
    // towards zero, so a counter 1000 above the cost gives -3 + 1 = -2.
    const Case cases[] = {
        {1e6f, 0, 3334},
        {299, 0, 1},
        {300, 0, 2},
        {1e6f, 999999, 1},
        {10.75f, 10.5f, 1},                      // integer parts
        {5e9f, 0, 5000000000 / 300 + 1},         // a nuclear cost beyond 32 bits
        {3e38f, 0, kMax / 300 + 1},              // clamped, never undefined
        {std::numeric_limits<float>::infinity(), 0, kMax / 300 + 1},
        {std::numeric_limits<float>::quiet_NaN(), 0, 1},  // NaN counts as 0
        {3e38f, -3e38f, kMax / 300 + 1},         // no overflow in the difference
        {0, 1000, -1000 / 300 + 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelPointControl::economy_step(c.cost, c.counter), c.step) << c.cost << " " << c.counter;
}

TEST(LevelEconomy, CountsUpToOneMillionInShrinkingSteps) {
    LevelGame g;
    LevelPointControl& lpc = g.start();
    g.game.step_frames(10);
    lpc.EconomyCost = 1e6f;
    lpc.UpdateStats();
    ASSERT_TRUE(lpc.counting());
    std::vector<std::int64_t> steps;
    float last = lpc.EconomyCostcounter;
    // The limit of 5000 frames ends the loop if the counter gets stuck, so a fault fails the test
    // instead of hanging it.
    for (int i = 0; i < 5000 && lpc.EconomyCostcounter < lpc.EconomyCost; ++i) {
        g.game.step_frame();
        const float now = lpc.EconomyCostcounter;
        // Both values are whole numbers below 2^24, where a float is exact, so the difference is
        // the true step.
        steps.push_back(static_cast<std::int64_t>(now - last));
        last = now;
    }
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), 3334);
    // Each step makes the gap smaller, so the next can't be larger: after 3334 the gap is 996666
    // and the step 3323. A step never exceeds the gap left, so the counter lands on the cost
    // without passing it.
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1]) << i;
    EXPECT_EQ(steps.back(), 1);
    EXPECT_EQ(lpc.EconomyCostcounter, 1e6f);
    EXPECT_EQ(hud_text(lpc, HudText::TextNoEconomyCost), "1000000");
    // Nothing more once there; a statistics pass stops the counter.
    g.game.step_frames(5);
    EXPECT_EQ(lpc.EconomyCostcounter, 1e6f);
    lpc.UpdateStats();
    EXPECT_FALSE(lpc.counting());
}

TEST(LevelEconomy, NuclearCostsReachTheCost) {
    // At 3.5e9 neighbouring floats are 256 apart, so adding a small step wouldn't change the
    // counter, and 1e20 is beyond a 64-bit integer. The counter must still end exactly on the
    // cost.
    for (float cost : {3.5e9f, 7.25e12f, 1e20f}) {
        LevelGame g;
        LevelPointControl& lpc = g.start();
        lpc.EconomyCost = cost;
        lpc.UpdateStats();
        g.game.step_frames(5000);
        EXPECT_EQ(lpc.EconomyCostcounter, cost) << cost;
        // The last step used must be positive; an overflow in the arithmetic could have turned it
        // negative.
        EXPECT_GT(lpc.Addamout, 0);
    }
}

TEST(LevelEconomy, CounterDoesNotRunWithoutAStatisticsPass) {
    LevelGame g;
    LevelPointControl& lpc = g.start();
    // Changing the field alone starts nothing. The counter begins to run only once a statistics
    // pass sees that the cost is above it.
    lpc.EconomyCost = 900;  // a destroyed vehicle adds without calling
    g.game.step_frames(20);
    EXPECT_EQ(lpc.EconomyCostcounter, 0);
    lpc.UpdateStats();
    g.game.step_frames(1000);
    EXPECT_EQ(lpc.EconomyCostcounter, 900);
}

// ---------------------------------------------------------------- final statistics

void fill(LevelPointControl& l) {
    leveltest::fill_statistics(l);
    // The fraction matters: DIS#DIS must keep it, so the stored damage is the field as it stands
    // and not a rounded number.
    l.EconomyCost = 123456.5f;
    l.Casulties = 250;
    l.MarinePT = 6;
    l.TypeBANKcountbuilding = 1;
    l.TypeFUELcountbuilding = 2;
    l.TypeFactoryAmmocountbuilding = 3;
    l.TypeFactoryBombcountbuilding = 4;
}

TEST(LevelFinalStatistics, TextsLetterForLetter) {
    LevelGame g;
    g.store().set_float("ALLKILLS", 1000);
    LevelPointControl& lpc = g.start();
    fill(lpc);
    lpc.FinalStatsCheck = true;
    lpc.UpdateStats();
    // Compared as whole strings, so any change in wording, spacing or line breaks in the results
    // fails here.
    EXPECT_EQ(lpc.STATSRZcopy, leveltest::kFilledAmmoText);
    EXPECT_EQ(lpc.STATSsmallcopy, leveltest::filled_statistics_text("250752"));
    EXPECT_EQ(lpc.FoundinCrates, "GOLD BARS: 4  CASH: 2500");

    pf::PrefStore& s = g.store();
    EXPECT_EQ(s.get_float("MarinePT"), 6);
    EXPECT_EQ(s.get_float("TypeBANKcountbuilding"), 1);
    EXPECT_EQ(s.get_float("TypeFUELcountbuilding"), 2);
    EXPECT_EQ(s.get_float("TypeFactoryAmmocountbuilding"), 3);
    EXPECT_EQ(s.get_float("TypeFactoryBombcountbuilding"), 4);
    EXPECT_EQ(s.get_float("DIS#DIS"), 123456.5f);
    // The stored 1000 plus the 250 casualties of this level. The repeated pass below gives 1250
    // again, so the sum starts from the total read at load and not from the one just saved.
    EXPECT_EQ(s.get_float("ALLKILLS"), 1250);
    // A later pass in the same scene saves the same results again, not twice the kills.
    lpc.UpdateStats();
    EXPECT_EQ(s.get_float("ALLKILLS"), 1250);
}

TEST(LevelFinalStatistics, LargeValuesUseTheExponentForm) {
    LevelGame g;
    LevelPointControl& lpc = g.start();
    lpc.EconomyCost = 4e9f;
    lpc.FinalStatsCheck = true;
    lpc.UpdateStats();
    // The amount in this text is twice EconomyCost, 8e9 for a cost of 4e9, and a number of that
    // size is written in exponent form without a sign of thousands.
    EXPECT_NE(lpc.STATSsmallcopy.find("ECONOMIC DAMAGE TO AREA: $8E+09\n"), std::string::npos)
        << lpc.STATSsmallcopy;
}

TEST(LevelFinalStatistics, CrateText) {
    struct Case {
        int gold, money;
        std::string_view text;
    };
    // Each part appears only if its count is above 0. The two spaces belong to the cash part, so
    // cash alone begins with them, and with neither the text is empty.
    const Case cases[] = {
        {0, 0, ""}, {3, 0, "GOLD BARS: 3"}, {0, 1200, "  CASH: 1200"}, {1, 50, "GOLD BARS: 1  CASH: 50"},
    };
    for (const Case& c : cases) {
        LevelGame g;
        LevelPointControl& lpc = g.start();
        lpc.CratePickupGOLD = c.gold;
        lpc.CratePickupMoney = c.money;
        lpc.FinalStatsCheck = true;
        lpc.UpdateStats();
        EXPECT_EQ(lpc.FoundinCrates, c.text);
    }
}

// ---------------------------------------------------------------- area levels, gates, exit

TEST(LevelAreaLevels, DefconAndSupplyRiseToTheirCaps) {
    struct Case {
        float stored_defcon, stored_supply;
        float defcon_after_one, supply_after_one;  // after one call of each
        float defcon_after_four, supply_after_four;
    };
    // Loading corrects the value first and then each call adds 1. Stored 0 loads as 1, is 2 after
    // one call and 5 after four. Stored 4 reaches the cap of 6 at the second call and stays there.
    // A saved 6 loads as 1, so an area that reached the cap starts over on its next visit.
    const Case cases[] = {
        {0, 0, 2, 1, 5, 4},           // a first flight: DEFCON 0 reads as 1
        {4, 99, 5, 100, 6, 101},
        {5, 100, 6, 101, 6, 101},     // the caps: 6 and 101
        {6, 101, 2, 101, 5, 101},     // a stored 6 reads as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored_defcon << " / " << c.stored_supply);
        LevelGame g;
        g.store().set_float("AREA7#DEFCONLEVEL", c.stored_defcon);
        g.store().set_float("AREA7#SUPPLYLEVEL", c.stored_supply);
        LevelPointControl& lpc = g.start(scene::AREA7);
        lpc.UpdateDefcon();
        lpc.UpdateSupplies();
        // Each call saves its result at once, without waiting for a statistics pass.
        EXPECT_EQ(g.store().get_float("AREA7#DEFCONLEVEL"), c.defcon_after_one);
        EXPECT_EQ(g.store().get_float("AREA7#SUPPLYLEVEL"), c.supply_after_one);
        for (int i = 0; i < 3; ++i) {
            lpc.UpdateDefcon();
            lpc.UpdateSupplies();
        }
        EXPECT_EQ(lpc.DefconLevel, c.defcon_after_four);
        EXPECT_EQ(lpc.SupplyLevel, c.supply_after_four);
        EXPECT_EQ(g.store().get_float("AREA7#DEFCONLEVEL"), c.defcon_after_four);
        EXPECT_EQ(g.store().get_float("AREA7#SUPPLYLEVEL"), c.supply_after_four);
    }
}

TEST(LevelGates, PickupClosesForTwoSeconds) {
    LevelGame g;
    LevelPointControl& lpc = g.start();
    g.game.step_frames(2);
    // The gate closes within the call and opens by itself 2 s later; the two steps below check at
    // 1.9 s and 2.1 s.
    lpc.CPIP();
    EXPECT_FALSE(lpc.CreatePickup);
    g.game.step_seconds(1.9);
    EXPECT_FALSE(lpc.CreatePickup);
    g.game.step_seconds(0.2);
    EXPECT_TRUE(lpc.CreatePickup);
}

TEST(LevelGates, SplashClosesForADrawnTime) {
    struct Case {
        float drawn;
        double still_closed, open_by;
    };
    const Case cases[] = {{0.1f, 0.06, 0.16}, {0.3f, 0.26, 0.36}};
    for (const Case& c : cases) {
        LevelGame g;
        LevelPointControl& lpc = g.start();
        g.game.step_frames(2);
        // The wait is drawn inside WaterHitSoundWait, so the value has to be forced before the
        // call.
        g.game.random().force_float(c.drawn);
        lpc.WaterHitSoundWait();
        EXPECT_FALSE(lpc.WaterInpactSound);
        lpc.WaterHitSoundWait();  // closed: no second routine
        g.game.step_seconds(c.still_closed);
        EXPECT_FALSE(lpc.WaterInpactSound) << c.drawn;
        // Steps only the remaining time, so the total since the call is open_by: 0.06 s and then
        // 0.10 s make 0.16 s for a drawn wait of 0.1 s.
        g.game.step_seconds(c.open_by - c.still_closed);
        EXPECT_TRUE(lpc.WaterInpactSound) << c.drawn;
    }
}

TEST(LevelExit, ExitMenuLoadsTheMenuNextFrameAndSavesNothing) {
    LevelGame g;
    LevelPointControl& lpc = g.start();
    lpc.typeBombTNTammo = 55;
    lpc.ExitMenu();
    // The call only asks for the change. The old scene stays active until the next frame, so code
    // that runs after ExitMenu in the same frame still sees the level.
    EXPECT_EQ(g.game.active_scene(), "AREA2");
    g.game.step_frame();
    EXPECT_EQ(g.game.active_scene(), "ZORBMENU");
    // The store still holds the 0 saved by the first Bombing pass, so the 55 is lost on leaving.
    // The check reads the store and not lpc, which belongs to the scene just left.
    EXPECT_EQ(g.store().get_float("typeBombTNTammo"), 0.0f);
}

TEST(LevelTypes, RegisteredByNameWithTheirMethods) {
    register_level_types();
    const pf::TypeInfo* t = pf::find_type("LevelPointControl");
    ASSERT_NE(t, nullptr);
    // These methods are looked up by their text names, so renaming one without changing its
    // registration would show up here.
    for (auto m : {"UpdateStats", "UpdateDefcon", "UpdateSupplies", "CPIP", "WaterHitSoundWait",
                   "CheckRankImage", "ExitMenu"})
        EXPECT_NE(t->find_method(m), nullptr) << m;
    EXPECT_NE(pf::find_type("QuickScoreAdd"), nullptr);

    LevelGame g;
    LevelPointControl& lpc = g.start();
    lpc.EconomyCost = 10;
    // A true result means the name was found. The running counter then shows that the method
    // really ran, as the cost of 10 is above the counter's 0.
    EXPECT_TRUE(lpc.call_method("UpdateStats"));
    EXPECT_TRUE(lpc.counting());
}

// ---------------------------------------------------------------- every key with its table type

TEST(LevelKeys, EveryKeyTheLevelWritesHasItsTableType) {
    LevelGame g;
    LevelPointControl& lpc = g.start(scene::AREA4);
    g.game.step_seconds(0.2);  // first Bombing pass
    for (bool LevelPointControl::*channel : {&LevelPointControl::firAA, &LevelPointControl::firGAT, &LevelPointControl::firVA}) {
        // All types of all guns are selected together, so the three passes write all twelve gun
        // stocks and each key can be checked.
        lpc.AAtypeStandard = lpc.AATYPE1 = lpc.AATYPE2 = lpc.AATYPE3 = true;
        lpc.GatlingtypeStandard = lpc.GatlingTYPE1 = lpc.GatlingTYPE2 = lpc.GatlingTYPE3 = true;
        lpc.ValctypeStandard = lpc.ValcTYPE1 = lpc.ValcTYPE2 = lpc.ValcTYPE3 = true;
        lpc.*channel = true;
        lpc.UpdateStats();
        lpc.*channel = false;
    }
    // Well above the first threshold of 100, so the same pass also promotes and writes PROMO,
    // together with the keys of the final statistics.
    lpc.SPECIALcount = 1000;
    lpc.FinalStatsCheck = true;
    lpc.UpdateStats();
    lpc.UpdateDefcon();
    lpc.UpdateSupplies();
    ASSERT_TRUE(g.store().commit());

    std::set<std::string> checked;
    for (const prefs::FixedKey& k : prefs::kFixedKeys) {
        // Keys that this run didn't write are skipped, and only those found are added to checked.
        // Comparing its size with the store's afterwards reveals a key that is written but not
        // listed in the table.
        if (!g.store().has(k.name)) continue;
        EXPECT_EQ(g.store().type_of(k.name), k.type) << k.name;
        checked.insert(std::string(k.name));
    }
    EXPECT_EQ(g.store().type_of("AREA4#DEFCONLEVEL"), pf::PrefStore::Type::Float);
    EXPECT_EQ(g.store().type_of("AREA4#SUPPLYLEVEL"), pf::PrefStore::Type::Float);
    // Every key the level writes is in the table (2 per-scene keys besides).
    EXPECT_EQ(checked.size() + 2, g.store().size());
    // The loop above passes over absent keys without complaint, so this list makes sure that the
    // load, the bomb and gun passes, the promotion and the final statistics each really wrote
    // theirs.
    for (auto key : {"LoyaltyCount", "SPECIALcount", "RANKcount", "PROMO", "DIS#DIS", "ALLKILLS", "MarinePT",
                     "typeBombTNTammo", "AirStrikeammo", "GunammoT3", "CentreGunammo", "ValcenGunammoT2",
                     "TypeFactoryBombcountbuilding"})
        EXPECT_TRUE(checked.count(key)) << key;
}

}  // namespace
