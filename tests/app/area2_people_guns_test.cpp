// The gatling on people and animals in the game itself: content/input/area2_people_guns.txt flown over
// AREA2 as the executable flies it headless, at the start shift the script was written for. Checked:
// soldiers at the mill counted as military casualties, each dying in the frame one of the bomber's rounds
// reaches them (a soldier who walks into the falls' kill volume dies too, far from any round, and does
// not count here), and the market's crowds cut down by the rounds (the "CrowdPop" burst only a round's
// kill leaves), not merely thinned when the level was made. The market's crowds are all kept on the map,
// so the check does not depend on what the thinning drew for them. Later in the same flight the farm's
// chickens and pigs on the far bank are shot, each death counted as livestock.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "aircraft/AAfireControl.hpp"
#include "app/area2_people_flight.hpp"
#include "content/gun_templates.hpp"
#include "contract/SceneContract.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/core/game.hpp"
#include "support/start_shift.hpp"
#include "world/Crowdcontrol.hpp"
#include "world/NPCcontrol.hpp"

namespace {

constexpr float kRoundReach = 3.0f;  // a round this near a person in the frame it dies shot it
// The farm's part of the flight, in game time: after the mill and the market, until the last hold ends.
constexpr double kFarmFrom = 20.0, kFarmUntil = 70.0;

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Where the bomber's gatling rounds in flight are (the scanner each round carries).
std::vector<pf::Vec3> gatling_rounds(pf::Game& game) {
    std::vector<AAfireControl*> scanners;
    game.find_all_of_type(scanners);
    const std::string gatling(content::gun_names::projectileGatling);
    std::vector<pf::Vec3> at;
    for (const AAfireControl* s : scanners) {
        const pf::Object* round = s->object().parent();
        if (round && starts_with(round->name(), gatling.c_str())) at.push_back(s->object().position());
    }
    return at;
}

float nearest(const std::vector<pf::Vec3>& rounds, const pf::Vec3& at) {
    float best = std::numeric_limits<float>::infinity();
    for (const pf::Vec3& r : rounds) best = std::min(best, pf::distance(r, at));
    return best;
}

// The level's people and animals, switched on or not, that `pick` takes.
template <class Pick>
std::vector<pf::Handle<pf::Object>> people_where(pf::Game& game, Pick pick) {
    std::vector<NPCcontrol*> people;
    game.find_all_of_type(people, true);
    std::vector<pf::Handle<pf::Object>> picked;
    for (NPCcontrol* n : people)
        if (pick(*n)) picked.emplace_back(&n->object());
    return picked;
}

// How near the nearest of the bomber's gatling rounds is to `at`.
float nearest_round(pf::Game& game, const pf::Vec3& at) { return nearest(gatling_rounds(game), at); }

TEST(Area2PeopleGuns, TheGatlingShootsSoldiersAtTheMillAndCutsDownTheMarketsCrowds) {
    area2_people::Flight flight(area2_people::kGunsScript, area2_people::kGunsStartShift);
    pf::Game& game = flight.game;

    std::vector<Crowdcontrol*> crowd_list;
    game.find_all_of_type(crowd_list, true);
    std::vector<pf::Handle<pf::Object>> market;
    for (Crowdcontrol* c : crowd_list)
        if (starts_with(c->object().name(), "MarketCrowd")) {
            c->object().set_active(true);  // whatever the thinning drew
            market.emplace_back(&c->object());
        }
    ASSERT_EQ(market.size(), 3u);
    const std::vector<pf::Handle<pf::Object>> soldiers = people_where(game, [](const NPCcontrol& n) {
        return starts_with(n.object().name(), "MillSoldier") || starts_with(n.object().name(), "MillStinger");
    });
    ASSERT_FALSE(soldiers.empty());

    ASSERT_TRUE(testsupport::force_start_shift(game, area2_people::kGunsStartShift))
        << "the forced start shift was drawn by something else";
    const auto* level = game.find_first_of_type<LevelPointControl>();
    ASSERT_NE(level, nullptr);
    const float rounds_before = level->CentreGunammo;

    int shot_soldiers = 0, cut_down = 0;
    while (game.time().time < 16.0) {
        std::vector<bool> crowd_alive, soldier_alive;
        for (const auto& h : market) crowd_alive.push_back(h && h->get_component<Crowdcontrol>()->Once);
        for (const auto& h : soldiers) soldier_alive.push_back(h->get_component<NPCcontrol>()->OnlyOnce2);
        const float military_before = level->CasultiescounterMIL;
        game.step_frame(area2_people::kFrame);
        for (std::size_t i = 0; i < soldiers.size(); ++i) {
            if (!soldier_alive[i] || soldiers[i]->get_component<NPCcontrol>()->OnlyOnce2) continue;
            SCOPED_TRACE(soldiers[i]->name());
            EXPECT_GT(level->CasultiescounterMIL, military_before) << "a soldier's death is a military casualty";
            shot_soldiers += nearest_round(game, soldiers[i]->position()) < kRoundReach;
        }
        for (std::size_t i = 0; i < market.size(); ++i) {
            if (!crowd_alive[i] || (market[i] && market[i]->get_component<Crowdcontrol>()->Once)) continue;
            EXPECT_NE(game.find(res::CrowdPop), nullptr) << "a market crowd died, but not by a round";
            ++cut_down;
        }
    }
    EXPECT_GE(shot_soldiers, 1) << "no soldier at the mill was shot";
    EXPECT_GE(cut_down, 2) << "the market's crowds were not cut down";
    EXPECT_LT(level->CentreGunammo, rounds_before) << "the gatling fired";
    game.quit();
}


// The far bank's farm: the script holds the guns on its pigs and chickens in turn from ~46 s of game
// time. A round that finds an animal in its scan mostly meets the ground in the same physics step and
// is gone by the frame's end, so the round is looked for where it was at the end of the frame before
// (the step's start, at most a step's flight from the animal) as well as at the end of this one.
TEST(Area2PeopleGuns, TheGatlingGunsTheFarmsChickensAndPigsAndEachCountsAsLivestock) {
    area2_people::Flight flight(area2_people::kGunsScript, area2_people::kGunsStartShift);
    pf::Game& game = flight.game;

    const std::vector<pf::Handle<pf::Object>> animals = people_where(game, [](const NPCcontrol& n) {
        return (n.Chicken || n.Pig) && starts_with(n.object().name(), "Farm");
    });
    ASSERT_FALSE(animals.empty());

    ASSERT_TRUE(testsupport::force_start_shift(game, area2_people::kGunsStartShift))
        << "the forced start shift was drawn by something else";
    const auto* level = game.find_first_of_type<LevelPointControl>();
    ASSERT_NE(level, nullptr);
    while (game.time().time < kFarmFrom) game.step_frame(area2_people::kFrame);
    const float rounds_before = level->CentreGunammo;
    for (const auto& h : animals) ASSERT_TRUE(h->get_component<NPCcontrol>()->OnlyOnce2) << h->name() << " died early";

    std::vector<float> round_before(animals.size(), std::numeric_limits<float>::infinity());
    int shot = 0;
    while (game.time().time < kFarmUntil) {
        std::vector<bool> alive;
        for (const auto& h : animals) alive.push_back(h->get_component<NPCcontrol>()->OnlyOnce2);
        const float livestock_before = level->CasultiesLiveStock;
        game.step_frame(area2_people::kFrame);
        const std::vector<pf::Vec3> rounds = gatling_rounds(game);
        for (std::size_t i = 0; i < animals.size(); ++i) {
            const auto* npc = animals[i]->get_component<NPCcontrol>();
            const float round_now = nearest(rounds, animals[i]->position());
            if (alive[i] && !npc->OnlyOnce2) {
                SCOPED_TRACE(animals[i]->name());
                EXPECT_GT(level->CasultiesLiveStock, livestock_before) << "a farm animal's death is livestock";
                shot += std::min(round_now, round_before[i]) < kRoundReach;
            }
            round_before[i] = round_now;
        }
    }
    EXPECT_GE(shot, 1) << "no farm animal was shot by the gatling";
    EXPECT_LT(level->CentreGunammo, rounds_before) << "the gatling fired at the farm";
    game.quit();
}

}  // namespace
