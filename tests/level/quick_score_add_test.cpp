/*
 * Runs scorer components through one frame of a level and checks what they leave in its counters,
 * in the saved values and on the head-up display. Each case builds its own LevelGame, so no count
 * carries over from one row to the next. The order matters: prepare the store, start the level,
 * set counters or force the random draw, add the scorer, then step the frame in which it does its
 * work.
 */
#include "level/QuickScoreAdd.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "level/LevelPointControl.hpp"
#include "level_game.hpp"
#include "platform/core/log.hpp"

namespace {

using leveltest::LevelGame;
using leveltest::hud_text;
using leveltest::rank_picture;

struct Flags {
    bool casualties = false, civilian = false, military = false, economy = false, turret = false;
};

// The fields are filled in after add_component returns, so the tests rely on the component not
// reading them before the next step_frame.
QuickScoreAdd* add_scorer(pf::Game& game, float amount, Flags f, int points = 0, bool random = false) {
    auto* q = game.create_object("Scorer")->add_component<QuickScoreAdd>();
    q->Ammount = amount;
    q->RandomAmount = random;
    q->SpecialAmmount = points;
    q->CasultiesAdd = f.casualties;
    q->CivilianCasuties = f.civilian;
    q->MilataryCasuties = f.military;
    q->EconamyAdd = f.economy;
    q->Turret = f.turret;
    return q;
}

// The casualty flags are tried in the order casualties, civilian, military; the first one set
// takes the amount and ends the scoring. With none set, economy adds the amount to the cost,
// turret adds one, and the points go in either way: both flags with amount 5 and 3 points give
// cost 5, turrets 1, points 3.
TEST(QuickScoreAdd, FirstCasualtyKindWinsElseCostTurretAndPoints) {
    struct Case {
        const char* label;
        Flags flags;
        float casualties, civilian, military, cost, turrets;
        int points;
        bool stats_pass;
    };
    const Case cases[] = {
        {"casualties and economy", {true, false, false, true, false}, 5, 0, 0, 0, 0, 0, false},
        {"civilian before military", {false, true, true, false, false}, 0, 5, 0, 0, 0, 0, false},
        {"all casualty kinds", {true, true, true, true, true}, 5, 0, 0, 0, 0, 0, false},
        {"military", {false, false, true, false, true}, 0, 0, 5, 0, 0, 0, false},
        {"economy", {false, false, false, true, false}, 0, 0, 0, 5, 0, 3, true},
        {"turret", {false, false, false, false, true}, 0, 0, 0, 0, 1, 3, true},
        {"economy and turret", {false, false, false, true, true}, 0, 0, 0, 5, 1, 3, true},
        {"no kind: points only", {}, 0, 0, 0, 0, 0, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LevelGame g;
        LevelPointControl& lpc = g.start();
        // The display shows 0 from the start; a mark shows whether a pass wrote it again.
        (lpc.*LevelPointControl::hud_link(HudText::TextNoCasulties))->text = "-";
        add_scorer(g.game, 5, c.flags, 3);
        g.game.step_frame();
        EXPECT_EQ(lpc.Casulties, c.casualties);
        EXPECT_EQ(lpc.CasultiescounterCIV, c.civilian);
        EXPECT_EQ(lpc.CasultiescounterMIL, c.military);
        EXPECT_EQ(lpc.EconomyCost, c.cost);
        EXPECT_EQ(lpc.TurretDestroyed, c.turrets);
        EXPECT_EQ(lpc.SPECIALcount, c.points);
        // A statistics pass saves the points and shows the casualty count.
        EXPECT_EQ(g.store().has("SPECIALcount"), c.stats_pass);
        EXPECT_EQ(hud_text(lpc, HudText::TextNoCasulties), c.stats_pass ? "0" : "-");
    }
}

TEST(QuickScoreAdd, RandomAmountIsTheWholePartOfADrawFromOne) {
    struct Case {
        float set, drawn, added;
    };
    const Case cases[] = {{10, 7.9f, 7}, {10, 1.0f, 1}, {10, 10.0f, 10}, {0.5f, 0.7f, 0}};
    for (const Case& c : cases) {
        LevelGame g;
        LevelPointControl& lpc = g.start();
        // Forced before the frame, because the draw is made there. In the last row the set amount
        // of 0.5 lies below the lower bound of 1, and the draw of 0.7 is cut to 0.
        g.game.random().force_float(c.drawn);
        QuickScoreAdd* q = add_scorer(g.game, c.set, {false, false, false, true, false}, 0, true);
        g.game.step_frame();
        // The set amount is kept here, since the draw overwrites Ammount.
        EXPECT_EQ(q->Ammountorg, c.set);
        EXPECT_EQ(q->Ammount, c.added) << c.drawn;
        EXPECT_EQ(lpc.EconomyCost, c.added);
    }
}

TEST(QuickScoreAdd, PointsCanPromote) {
    LevelGame g;
    LevelPointControl& lpc = g.start();
    lpc.SPECIALcount = 90;
    // 90 + 11 = 101, just over the 100 points that promote from rank 0.
    add_scorer(g.game, 0, {}, 11);
    g.game.step_frame();
    EXPECT_EQ(lpc.RANKcount, 1);
    EXPECT_EQ(g.store().get_string("PROMO"), "YOUGOTPROMOTED");
}

TEST(QuickScoreAdd, PointsStopAtTheLimitsOfTheirType) {
    struct Case {
        int held, added, saved;
    };
    // Each plain sum would leave the range of int, and signed overflow is undefined in C++, so the
    // addition has to stop at the limit.
    const Case cases[] = {{INT_MAX - 2, 5, INT_MAX}, {INT_MAX, 1, INT_MAX}, {INT_MIN + 1, -7, INT_MIN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << " + " << c.added);
        LevelGame g;
        g.store().set_int("RANKcount", 29);  // at the top rank: promotion leaves the rank where it is
        LevelPointControl& lpc = g.start();
        lpc.SPECIALcount = c.held;
        add_scorer(g.game, 0, {}, c.added);
        g.game.step_frame();
        EXPECT_EQ(g.store().get_int("SPECIALcount"), c.saved);  // the pass saves the points before promoting
        EXPECT_EQ(lpc.RANKcount, 29);
    }
}

TEST(QuickScoreAdd, WithoutLevelStateNothingHappensAndOneLineIsLogged) {
    LevelGame g;
    g.start();
    // Switched off after the start, so the scorers find no level state when their frame comes; two
    // of them must still share a single log line.
    g.game.find("LevelControl")->set_active(false);
    pf::LogCapture cap;
    add_scorer(g.game, 5, {true});
    add_scorer(g.game, 5, {true});
    g.game.step_frame();
    EXPECT_EQ(cap.count("QuickScoreAdd"), 1u);
}

}  // namespace
