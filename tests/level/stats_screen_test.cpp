// The statistics screen of the level objects: every ending reaches it with its reason, its texts
// from a filled level, the star score, the damage counter, the count-up boxes and the two buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "aircraft/AircraftTypes.hpp"
#include "aircraft/CameraControl.hpp"
#include "aircraft/PlayerHealthFuel.hpp"
#include "content/aircraft_objects.hpp"
#include "content/stats_canvas.hpp"
#include "contract/LevelEndReasons.hpp"
#include "level/CountDelay.hpp"
#include "level/LevelTypes.hpp"
#include "level/StatsControl.hpp"
#include "level/Typeouttext.hpp"
#include "level_game.hpp"
#include "statistics_texts.hpp"
#include "platform/core/log.hpp"
#include "platform/core/numfmt.hpp"
#include "platform/host/level_end.hpp"
#include "platform/ui/button.hpp"

namespace {

using leveltest::LevelGame;
namespace sn = content::stats_names;

// A level of the level objects with handles to the screen's parts taken before it ends (lookups by name see
// active objects only, and the canvas is off until the level ends).
struct StatsGame : LevelGame {
    pf::Handle<LevelPointControl> level;
    pf::Handle<CameraControl> cams;
    pf::Handle<StatsControl> stats;

    // Starts the level and takes the handles the other helpers use, so it has to run before any of
    // them. Values the level reads at its start, such as the rank, must be in the store before
    // this call.
    void begin(std::string_view scene_name = scene::AREA2) {
        level = &start(scene_name);
        cams = game.find(obj::Bombdrop)->get_component<CameraControl>();
        std::vector<StatsControl*> all;
        // The second argument takes in inactive objects; without it the search would miss the
        // screen, which is still off here.
        game.find_all_of_type(all, true);
        // A failed ASSERT leaves the function with a plain return, which is why this helper
        // returns void.
        ASSERT_EQ(all.size(), 1u);
        stats = all[0];
    }
    // The reason goes in first because StatsScreen reads it during the call; set afterwards, it
    // would not reach the screen or the report to the host.
    void end_with(std::string_view reason) {
        level->ReasonLevelEnd = std::string(reason);
        cams->StatsScreen();
    }
    // Searches below the statistics object, not by name through the whole game, so it also reaches
    // parts that are switched off.
    pf::Object* part(std::string_view name) const { return stats->object().find_descendant(name); }
    std::string text_of(std::string_view name) const {
        pf::Object* o = part(name);
        const pf::Text* t = o ? o->get_component<pf::Text>() : nullptr;
        // A missing part or text gives a marker instead of an empty string, so a check for ""
        // cannot pass by accident.
        return t ? t->text : std::string("<no text>");
    }
    // A part that does not exist counts as off. For one that does, this is its state in the scene,
    // unlike active_self, which the star test reads.
    bool active(std::string_view name) const {
        pf::Object* o = part(name);
        return o && o->active();
    }
};

// ---------------------------------------------------------------- reasons

TEST(StatsScreen, EveryEndingReachesTheScreenWithItsReason) {
    struct Case {
        LevelEnd which;
        // How the ending comes about in the level; empty: the ending sets its reason and opens the
        // screen as its caller does.
        std::function<void(StatsGame&)> end;
    };
    const Case cases[] = {
        {LevelEnd::Default, [](StatsGame& g) { g.cams->StatsScreen(); }},
        {LevelEnd::MapEnd, {}},
        {LevelEnd::MissionCompleted, {}},
        {LevelEnd::NoFuel,
         [](StatsGame& g) {
             // This ending comes from the player's own fuel check: with the tank at 0,
             // CheckFuelHealth sets the reason and opens the screen without further help from the
             // test.
             auto* health = g.game.find(obj::TargetPlayer)->get_component<PlayerHealthFuel>();
             health->FUEL = 0;
             health->CheckFuelHealth();
         }},
        {LevelEnd::ShotDown, {}},
        {LevelEnd::EveryoneDead, {}},
    };
    // Ties the table to the list of reasons: a reason added there fails here until it has a row.
    ASSERT_EQ(std::size(cases), kLevelEndReasons.size());
    for (const Case& c : cases) {
        // The enum value serves as the index, so the order of LevelEnd and that of
        // kLevelEndReasons must agree.
        const LevelEndReason& reason = kLevelEndReasons[static_cast<std::size_t>(c.which)];
        SCOPED_TRACE(std::string(reason.text));
        StatsGame g;
        g.begin();
        // Checked before the ending, so that finding the button on later proves that the ending
        // switched it on.
        EXPECT_FALSE(g.active(obj::RestartButton));
        // An empty std::function tests false, which sends the rows with {} through end_with and
        // the reason's own text.
        if (c.end)
            c.end(g);
        else
            g.end_with(reason.text);
        g.game.step_frame();
        EXPECT_TRUE(g.cams->level_ended());
        EXPECT_TRUE(g.stats->object().active());
        EXPECT_EQ(g.text_of(sn::ReasonLevelEndText), reason.text);
        EXPECT_EQ(g.stats->ReasonLevelEnd, reason.text);
        EXPECT_TRUE(g.active(sn::BackButton));
        // One flag of the reason governs both the notice and the restart button, so they appear
        // together or not at all.
        EXPECT_EQ(g.active(sn::StatsInacurate), reason.nuclear_notice);
        EXPECT_EQ(g.active(obj::RestartButton), reason.nuclear_notice);
        EXPECT_TRUE(g.active(obj::OtherTargets));
    }
}

// ---------------------------------------------------------------- texts

void fill(LevelPointControl& l) {
    // Adds what the shared filler leaves out: the six numbers of the count-up boxes, the target,
    // rescue and building totals, and the cost and casualties that each test chooses for itself.
    leveltest::fill_statistics(l);
    l.AirCraftcounter = 8;
    l.CasultiescounterMIL = 17;
    l.CasultiescounterCIV = 23;
    l.MilitaryUnits = 4;
    l.CARtruckcounter = 13;
    l.TurretDestroyed = 2;
    // The fraction shows where the value is cut to whole units: the report to the host gives
    // 12000.
    l.EconomyCost = 12000.75f;
    l.Casulties = 45;
    l.ALLtargets = 3;
    l.TargetsKilled = 2;
    l.ALLRescues = 1;
    l.TargetsRescued = 1;
    l.ALLbuildings = 4;
    l.TargetControled = 3;
}

TEST(StatsScreen, TextsLetterForLetterFromAFilledLevel) {
    StatsGame g;
    // Stored before begin, since the badge checked at the end comes from the rank the level
    // started with.
    g.store().set_int("RANKcount", 3);
    g.begin();
    fill(*g.level);
    g.end_with(level_end_text(LevelEnd::MapEnd));
    // The three long texts type one character per 0.05 s.
    g.game.step_seconds(2.0);
    // After 2 s at 0.05 s a character, about 40 characters are out, so the text must be neither
    // empty nor complete. STATSsmallcopy holds the whole text to compare with.
    EXPECT_LT(g.text_of(sn::SmallstatsLeft).size(), g.level->STATSsmallcopy.size());
    EXPECT_FALSE(g.text_of(sn::SmallstatsLeft).empty());
    // 62 s in all leave time for about 1240 characters, more than twice what the statistics text
    // needs, so typing has ended by the checks below.
    g.game.step_seconds(60.0);

    const std::string statistics = leveltest::filled_statistics_text("27840.5");
    EXPECT_EQ(g.text_of(sn::SmallstatsLeft), statistics);
    EXPECT_EQ(g.text_of(sn::SmallstatsRight), statistics);
    EXPECT_EQ(g.text_of(obj::RZstatsMain), leveltest::kFilledAmmoText);
    EXPECT_EQ(g.text_of(sn::TargetsAlltext), "2 of 3 targets killed");
    EXPECT_EQ(g.text_of(sn::TargetsAlltextSubCopy), "");
    EXPECT_EQ(g.text_of(sn::RescueAlltext), "1 of 1 targets rescued");
    EXPECT_EQ(g.text_of(sn::BuildingsAlltext), "3 of 4 Buildings controled");
    EXPECT_EQ(g.text_of(sn::CrateCount), "<size=46>8</size><size=26> CRATES DESTROYED</size>");
    EXPECT_EQ(g.text_of(sn::CrateContets), "GOLD BARS: 4  CASH: 2500");
    EXPECT_EQ(g.text_of(sn::ReasonLevelEndText), "You reached map end, Defcon Update");
    EXPECT_EQ(g.part(sn::RANKim)->get_component<pf::Image>()->sprite, "Rank3") << "the level's rank badge";
    // The count-up boxes end at their numbers.
    const std::string numbers[] = {"8", "17", "23", "4", "13", "2"};
    for (std::size_t i = 0; i < sn::kCountBoxes.size(); ++i) EXPECT_EQ(g.text_of(sn::kCountBoxes[i]), numbers[i]);
    EXPECT_EQ(g.text_of(sn::TextNoEconomyCost), "11819") << "22 s are not enough for 12000";
}

// The host gets the screen's texts at once, whole (not as typed so far), in reading order.
TEST(StatsScreen, PublishesItsTextsToTheHostOnce) {
    StatsGame g;
    g.begin();
    fill(*g.level);
    g.end_with(level_end_text(LevelEnd::MapEnd));
    // A reference to the live list, so the size check at the end would see a second report. No
    // frame has run yet: the report is made inside StatsScreen.
    const auto& reports = g.game.system<pf::LevelEndReport>().reports();
    ASSERT_EQ(reports.size(), 1u);
    const pf::LevelEnd& end = reports.front();
    EXPECT_EQ(end.scene, scene::AREA2);
    // The order is part of what is checked. The ammunition and statistics texts are compared with
    // the level's full copies because the screen has barely begun typing them, and the damage is
    // the final cost, not the running counter. The line under the targets is empty in this level
    // and has no entry.
    const std::vector<std::string> expected{
        "You reached map end, Defcon Update",
        "AIRCRAFT: 8", "SERVICE MEN: 17", "CIVILIANS: 23", "MILITARY UNITS: 4", "CARS AND TRUCKS: 13", "TURRETS: 2",
        "2 of 3 targets killed", "1 of 1 targets rescued", "3 of 4 Buildings controled",
        "<size=46>8</size><size=26> CRATES DESTROYED</size>", "GOLD BARS: 4  CASH: 2500",
        g.level->STATSRZcopy, g.level->STATSsmallcopy, "ECONOMIC DAMAGE: 12000"};
    EXPECT_EQ(end.texts, expected);
    // Typing and counting go on during these seconds, and neither may send another report.
    g.game.step_seconds(5.0);
    EXPECT_EQ(reports.size(), 1u) << "one report per level end";
}

// A total of zero counts as reached: 0 of 0 brings up the sentence for all targets taken, while 2
// of 3 in the filled level leaves that line empty. With neither gold nor money the crate line
// changes to a sentence of its own.
TEST(StatsScreen, NoTargetsCountsZeroOfZeroAndAllTaken) {
    StatsGame g;
    g.begin();
    g.cams->StatsScreen();
    g.game.step_frame();
    EXPECT_EQ(g.text_of(sn::TargetsAlltext), "0 of 0 targets killed");
    EXPECT_EQ(g.text_of(sn::TargetsAlltextSubCopy), "ALL TARGERS TAKEN OUT ON MAP, NICELY DONE!");
    EXPECT_EQ(g.text_of(sn::RescueAlltext), "0 of 0 targets rescued");
    EXPECT_EQ(g.text_of(sn::BuildingsAlltext), "0 of 0 Buildings controled");
    EXPECT_EQ(g.text_of(sn::CrateContets), "NO GOLD FOUND");
    EXPECT_EQ(g.text_of(sn::CrateCount), "<size=46>0</size><size=26> CRATES DESTROYED</size>");
}

// ---------------------------------------------------------------- stars

TEST(StatsScore, EconomyBands) {
    // Each pair of rows sits on the two sides of a band edge. The upper edge belongs to the lower
    // band: 10,000 still gives 10 points and 10,001 gives 20. Past 155,550,000 the points drop
    // back to 0 instead of staying at 90.
    struct Case {
        std::int64_t cost;
        int points;
    };
    const Case cases[] = {
        {-5, 0},           {0, 0},           {3'999, 0},        {4'000, 10},       {10'000, 10},
        {10'001, 20},      {15'000, 20},     {15'001, 30},      {22'000, 30},      {22'001, 40},
        {30'000, 40},      {30'001, 50},     {44'000, 50},      {44'001, 60},      {66'000, 60},
        {66'001, 70},      {88'000, 70},     {88'001, 80},      {100'000, 80},     {100'001, 90},
        {155'550'000, 90}, {155'550'001, 0}, {INT64_MAX, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(StatsControl::economy_points(c.cost), c.points) << c.cost;
}

TEST(StatsScore, StarsLitByScore) {
    struct Case {
        float score;
        std::size_t stars, lit;
    };
    // The rows fit one star for each of the limits 5, 15, 25 and so on that the score exceeds. A
    // score of 45 passes 5, 15, 25 and 35 but not 45 itself, so four are lit. The result never
    // goes above the number of stars, and a negative score lights none.
    const Case cases[] = {
        {0, 16, 0}, {5, 16, 0}, {5.5f, 16, 1}, {15, 16, 1}, {16, 16, 2}, {45, 16, 4}, {165, 16, 16}, {500, 16, 16},
        {500, 3, 3}, {-20, 16, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatsControl::lit_stars(c.score, c.stars), c.lit) << c.score << " of " << c.stars;
}

TEST(StatsScore, BonusesAndStarsOnTheScreen) {
    struct Case {
        const char* what;
        std::function<void(LevelPointControl&)> set;
        float score;
    };
    const Case cases[] = {
        {"nothing", [](LevelPointControl&) {}, 0},
        {"the worked example: 12000 damage, 45 casualties, 200 points",
         [](LevelPointControl& l) {
             l.EconomyCost = 12000;
             l.Casulties = 45;
             l.SPECIALcount = 200;
         },
         45},
        {"every bonus at its threshold, base 7",
         [](LevelPointControl& l) {
             l.ENDSTARcount = 7;
             l.Casulties = 40;
             l.CreatsEmpty = 20;
             l.WindowsDestroyed = 40;
             l.TOTALGunammoAA = 500;
             l.TOTALGunammoCennter = 1000;
             l.ALLtargets = 2;
             l.ALLRescues = 2;
         },
         7 + 50 + 5 + 5},
        {"just below every threshold",
         [](LevelPointControl& l) {
             l.Casulties = 39;
             l.CreatsEmpty = 19;
             l.WindowsDestroyed = 39;
             l.TOTALGunammoAA = 499;
             l.TOTALGunammoCennter = 999;
             l.SPECIALcount = 199;
             l.ALLtargets = 1;
             l.ALLRescues = 1;
             // Cut to whole units this is 3999, one short of the first band; rounding up would
             // give 10 points.
             l.EconomyCost = 3999.9f;
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StatsGame g;
        g.store().set_int("RANKcount", 10);  // high enough that 200 points promote no one
        g.begin();
        // Set after begin and before StatsScreen, because the score is worked out within that
        // call.
        c.set(*g.level);
        g.cams->StatsScreen();
        // Exact comparison of floats works here, as the score is a sum of small whole numbers.
        EXPECT_EQ(g.stats->ENDSTARcountFinal, c.score);
        const std::size_t lit = StatsControl::lit_stars(c.score, g.stats->ENDstarsTotal.size());
        // Every star is off at first, then each appears 0.4 s after the one before; only the lit
        // ones have their picture on.
        for (std::size_t shown = 0; shown <= g.stats->ENDstarsTotal.size(); ++shown) {
            for (std::size_t i = 0; i < g.stats->ENDstarsTotal.size(); ++i) {
                pf::Object* star = g.stats->ENDstarsTotal[i].get();
                ASSERT_NE(star, nullptr);
                // Reads the star's own switch, which tells when it appears. Whether it is lit is a
                // separate matter, held by its picture and settled from the start: with a score of
                // 45, the pictures of stars 0 to 3 are on in every round.
                EXPECT_EQ(star->active_self(), i < shown) << "star " << i << " after " << shown;
                EXPECT_EQ(star->get_component<pf::Image>()->enabled(), i < lit) << "star " << i;
            }
            g.game.step_seconds(0.4);
        }
    }
}

TEST(StatsScore, PointsZeroedByAPromotionInTheFinalPassCountNothing) {
    StatsGame g;
    g.begin();  // rank 0: more than 100 points promote
    // 250 points would be enough for the points bonus, but the final pass promotes first and sets
    // them to zero, so the score computed after it finds nothing.
    g.level->SPECIALcount = 250;
    g.cams->StatsScreen();
    EXPECT_EQ(g.level->RANKcount, 1);
    EXPECT_EQ(g.stats->ENDSTARcountFinal, 0.0f);
}

// ---------------------------------------------------------------- damage counter

TEST(StatsDamageCounter, CountsUpToTheCostAndStops) {
    struct Case {
        float cost;
        std::string shown_at_end;  // "" = below the full value
        float fill;                // at the end; < 0: below 1
    };
    // The gap shrinks by a three-hundredth of itself plus 1 per step: about 13 s for 1000, while 12000
    // would already stay short of its value at 22 s.
    const Case cases[] = {
        {1000.75f, "1000", 1.0f},
        {1.0f, "1", 1.0f},
        {0.5f, "0", 0.0f},  // no whole unit: nothing counts, the scene's values stay
        {4e9f, "", -1.0f},  // stops after 22 s below its full value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        StatsGame g;
        g.begin();
        g.level->EconomyCost = c.cost;
        g.cams->StatsScreen();
        pf::Object* circle_object = g.part(sn::EconomyCostcircle);
        const pf::Image* circle = circle_object->get_component<pf::Image>();
        // Starts below zero so that a counter still at 0 passes the first comparison.
        std::int64_t last = -1;
        for (int i = 0; i < 5; ++i) {
            g.game.step_frame();
            // Below one whole unit the counter never starts, so its value says nothing about the
            // cost and is left unchecked.
            if (c.cost >= 1.0f) {
                EXPECT_GE(g.stats->EconomyCostcounter, last);
                EXPECT_LE(g.stats->EconomyCostcounter, g.stats->EconomyCost);
            }
            last = g.stats->EconomyCostcounter;
        }
        // The five frames above count towards the 22 s, so these two steps end just before and
        // just after the stop. The flag stays set until the time is up, even when the full value
        // was reached long before, as with a cost of 1.
        g.game.step_seconds(21.7);
        EXPECT_TRUE(g.stats->counting);
        g.game.step_seconds(0.2);
        EXPECT_FALSE(g.stats->counting);
        const std::string stopped = g.text_of(sn::TextNoEconomyCost);
        // Kept to show that nothing moves in the 5 s that follow, neither the counter nor its
        // text.
        const std::int64_t counter = g.stats->EconomyCostcounter;
        g.game.step_seconds(5.0);
        EXPECT_EQ(g.stats->EconomyCostcounter, counter) << "stopped for good";
        EXPECT_EQ(g.text_of(sn::TextNoEconomyCost), stopped);
        if (!c.shown_at_end.empty()) {
            EXPECT_EQ(stopped, c.shown_at_end);
            EXPECT_FLOAT_EQ(circle->fill_amount, c.fill);
        } else {
            // The large cost has to stop part of the way: above zero, below the cost, with the
            // circle not full and the text agreeing with the counter.
            EXPECT_LT(counter, g.stats->EconomyCost);
            EXPECT_GT(counter, 0);
            EXPECT_LT(circle->fill_amount, 1.0f);
            EXPECT_EQ(stopped, pf::format_number(counter));
        }
    }
}

// ---------------------------------------------------------------- count-up boxes

TEST(StatsCountBoxes, CountInOnesAfterTheirDelay) {
    StatsGame g;
    g.begin();
    g.level->AirCraftcounter = 5;
    g.cams->StatsScreen();
    pf::Object* box = g.part(sn::kCountBoxes[0]);
    auto* count = box->get_component<CountDelay>();
    ASSERT_TRUE(count->enabled());
    // The ending hands the level's number to the box as its goal and resets the shown text to 0 in
    // the same call, before a frame has run.
    EXPECT_EQ(count->CountUp, 5.0f);
    EXPECT_EQ(g.text_of(sn::kCountBoxes[0]), "0");
    g.game.step_seconds(0.45);
    EXPECT_EQ(g.text_of(sn::kCountBoxes[0]), "0") << "waits DelayTimer + 0.5 s";
    // 0.57 s after the ending the wait is over but the count is not, so the text must lie strictly
    // between 0 and 5. Longer steps here could jump over that stretch.
    g.game.step_seconds(0.12);
    EXPECT_NE(g.text_of(sn::kCountBoxes[0]), "0") << "counting";
    EXPECT_NE(g.text_of(sn::kCountBoxes[0]), "5") << "in ones";
    g.game.step_seconds(0.5);
    EXPECT_EQ(g.text_of(sn::kCountBoxes[0]), "5");
    g.game.step_seconds(10.0);
    EXPECT_EQ(g.text_of(sn::kCountBoxes[0]), "5") << "never beyond its number";
}

// Takes the box back to a state from which it can be enabled again. The ending has already started
// it, so pending calls are cancelled too; otherwise one could still count towards the earlier
// number.
void count_off(pf::Object* box) {
    auto* count = box->get_component<CountDelay>();
    count->set_enabled(false);
    count->cancel_invoke();
}

TEST(StatsCountBoxes, ABoxWithoutANumberIsASceneError) {
    StatsGame g;
    g.begin();
    g.cams->StatsScreen();
    pf::LogCapture log;
    pf::Object* box = g.stats->CountBox2.get();
    count_off(box);
    // Written while the component is off, because it reads its goal from the text when enabled.
    // The complaint is logged inside set_enabled, so no frame is needed before the check.
    box->get_component<pf::Text>()->text = "many";
    auto* count = box->get_component<CountDelay>();
    count->set_enabled(true);
    EXPECT_TRUE(log.contains("not a number"));
    // Well past the delay before counting, so a counter still at 0 means that the count never
    // started.
    g.game.step_seconds(3.0);
    EXPECT_EQ(count->CountUpTextcounter, 0.0f);
}

// ---------------------------------------------------------------- typing

TEST(StatsTyping, TypesByCharacterNotByte) {
    StatsGame g;
    g.begin();
    g.cams->StatsScreen();
    pf::Object* o = g.stats->SmallstatsLeft.get();
    // In UTF-8 these characters take 2, 2 and 3 bytes, so typing byte by byte would show broken
    // characters along the way. StartTypeing takes the text it finds as its goal, which is why the
    // text is set first.
    o->get_component<pf::Text>()->text = "Žé€";
    o->get_component<Typeouttext>()->StartTypeing();
    // The first character is there as soon as the call returns; each further one takes 0.05 s, so
    // 0.06 s adds exactly one.
    EXPECT_EQ(g.text_of(sn::SmallstatsLeft), "Ž");
    g.game.step_seconds(0.06);
    EXPECT_EQ(g.text_of(sn::SmallstatsLeft), "Žé");
    g.game.step_seconds(0.5);
    EXPECT_EQ(g.text_of(sn::SmallstatsLeft), "Žé€");
}

// ---------------------------------------------------------------- buttons

TEST(StatsButtons, BackAndRestart) {
    {
        StatsGame g;
        g.begin(scene::AREA5);
        g.end_with(level_end_text(LevelEnd::EveryoneDead));
        pf::Handle<pf::Object> back(g.part(sn::BackButton));
        back->get_component<pf::Button>()->click();
        // The click writes the store at once, but the change of scene is looked at after a frame.
        EXPECT_EQ(g.store().get_string("BankTrigger"), "TRIGGER#TRIGGER");
        g.game.step_frame();
        EXPECT_EQ(g.game.active_scene(), scene::ZORBMENU);
        EXPECT_NE(g.game.find("Office"), nullptr);
    }
    {
        StatsGame g;
        g.begin(scene::AREA5);
        g.end_with(level_end_text(LevelEnd::EveryoneDead));
        g.part(obj::RestartButton)->get_component<pf::Button>()->click();
        g.game.step_frame();
        EXPECT_EQ(g.game.active_scene(), scene::AREA5);
        // Looked up again because the restart has built the scene anew; the handle from begin
        // belongs to the level that ended.
        pf::Object* control = g.game.find(obj::LevelControl);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->get_component<LevelPointControl>()->ReasonLevelEnd, "Level Ended") << "a fresh level";
        EXPECT_EQ(g.store().type_of("BankTrigger"), pf::PrefStore::Type::None) << "restart writes nothing";
    }
}

}  // namespace

namespace {

// A capture area: its stopwatch counts on the head-up display and writes its line on the statistics
// screen when the level ends.
TEST(StatsScreen, ACaptureAreaShowsItsStopwatchLine) {
    StatsGame g;
    // Registered before begin, which starts the scene by this name. It is the usual set of level
    // objects plus the stopwatch and its eleven target names.
    g.game.register_scene("CaptureArea", [](pf::Game& game) {
        content::build_level_objects(game);
        content::add_capture_stopwatch(game, {"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9", "T10", "T11"});
    });
    g.begin("CaptureArea");
    pf::Object* timer = g.game.find(content::kCaptureTimer);
    ASSERT_NE(timer, nullptr) << "shown in a capture area";
    g.game.step_seconds(3.0);
    EXPECT_EQ(timer->get_component<pf::Text>()->text, "0:03");
    g.end_with(level_end_text(LevelEnd::Default));
    // The line is written during the ending itself, without another frame, and carries the same
    // 0:03 as the display.
    EXPECT_EQ(g.text_of(sn::CaptureTime), "<size=41> TIME SO FAR: </size>0:03");
}

TEST(StatsScreen, OtherAreasShowNoStopwatch) {
    StatsGame g;
    g.begin();
    // The lookup sees active objects only, so null means that no stopwatch is showing. The ending
    // then has to leave the line on the screen empty.
    EXPECT_EQ(g.game.find(content::kCaptureTimer), nullptr);
    g.end_with(level_end_text(LevelEnd::Default));
    EXPECT_EQ(g.text_of(sn::CaptureTime), "");
}

}  // namespace
