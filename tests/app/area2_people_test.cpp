// The people's player check in the game itself: content/input/area2_people.txt flown over AREA2 as the
// executable flies it headless (set PAYLOAD_PEOPLE_TRACE to follow the bomber and the crowds second by
// second). The script guns a flamingo in the falls pool and the people on the way, drops TNT on the
// quay's crowds and on the far bank's farm. Checked: the statistics screen's civilian and military
// casualties and livestock, quay crowds that died (not merely thinned or switched off), people moved from
// where they started, and the shot flamingo gone 6 s after its death. The bomber's start shift (a random
// draw at 0.7 s) is forced to 0, so the script's line holds whatever the map draws before it.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/area2_people_flight.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/core/numfmt.hpp"
#include "platform/host/level_end.hpp"
#include "support/start_shift.hpp"
#include "world/Crowdcontrol.hpp"
#include "world/FlamingoDie.hpp"
#include "world/NPCcontrol.hpp"

namespace {

// The number after `label` in the statistics screen's texts.
double figure(const std::vector<std::string>& texts, const std::string& label) {
    for (const std::string& t : texts) {
        const auto at = t.find(label);
        if (at == std::string::npos) continue;
        const auto end = t.find('\n', at);
        if (auto v = pf::parse_number(t.substr(at + label.size(), end - at - label.size()))) return *v;
    }
    ADD_FAILURE() << "no " << label;
    return -1;
}

TEST(Area2People, TheFlightKillsCrowdsPeopleAnimalsAndAFlamingoAndTheStatisticsCountThem) {
    area2_people::Flight flight;
    pf::Game& game = flight.game;

    // Where everyone starts, and every crowd.
    std::vector<NPCcontrol*> people;
    game.find_all_of_type(people, true);
    std::map<const NPCcontrol*, pf::Vec3> start;
    std::vector<pf::Handle<pf::Object>> npcs;
    for (NPCcontrol* n : people) {
        start[n] = n->object().position();
        npcs.emplace_back(&n->object());
    }
    std::vector<Crowdcontrol*> crowd_list;
    game.find_all_of_type(crowd_list, true);
    struct Crowd {
        std::string name;
        pf::Handle<pf::Object> object;
        bool stayed;  // not removed by thinning
    };
    std::vector<Crowd> crowds;
    for (Crowdcontrol* c : crowd_list) crowds.push_back({c->object().name(), &c->object(), c->object().active_self()});
    std::vector<FlamingoDie*> animals;
    game.find_all_of_type(animals, true);

    // The bomber starts on the map's centre line (the start's sideways draw forced to 0).
    ASSERT_TRUE(testsupport::force_start_shift(game, area2_people::kStartShift))
        << "the forced start shift was drawn by something else";
    pf::Object* bomber = game.find(obj::BOMBERPLANE);

    const bool trace = std::getenv("PAYLOAD_PEOPLE_TRACE") != nullptr;
    std::map<const FlamingoDie*, double> died_at, gone_at;
    const auto& ends = game.system<pf::LevelEndReport>().reports();
    double next_trace = 0.0;
    for (int f = 0; f < 6000 && ends.empty(); ++f) {
        game.step_frame(area2_people::kFrame);
        const double now = game.time().time;
        for (FlamingoDie* a : animals) {
            if (!a->Once && !died_at.count(a)) died_at[a] = now;
            if (died_at.count(a) && !gone_at.count(a) && !a->object().active_self()) gone_at[a] = now;
        }
        if (trace && now >= next_trace) {
            next_trace = now + 1.0;
            const pf::Vec3 p = bomber->position();
            std::cout << "t " << now << " bomber " << p.x << " " << p.z;
            for (const Crowd& c : crowds)
                if (c.stayed) std::cout << " " << c.name << (c.object ? "" : "+dead");
            int dead = 0;
            for (const auto& h : npcs) dead += h && !h->get_component<NPCcontrol>()->OnlyOnce2;
            std::cout << " people dead " << dead << " animals dead " << died_at.size() << "\n";
        }
    }
    ASSERT_FALSE(ends.empty()) << "the flight did not reach the map's end";
    const std::vector<std::string>& stats = ends.back().texts;
    if (trace)
        for (const std::string& t : stats) std::cout << t << "\n";

    EXPECT_GE(figure(stats, "CIVILIANS: "), 3) << "the gatling and the TNT";
    EXPECT_GE(figure(stats, "SERVICE MEN: "), 1) << "the soldiers on the way";
    EXPECT_GE(figure(stats, "LIVESTOCK KILLED: "), 1) << "the farm";

    // Crowds: one on the quay died (destroyed by its death), not only left the map when it was made.
    int quay = 0;
    for (const Crowd& c : crowds)
        if (c.stayed && !c.object) quay += c.name.rfind("QuayCrowd", 0) == 0;
    EXPECT_GE(quay, 1) << "a quay crowd died under the TNT";

    // People ran: the living ones on the map moved from where they started.
    int moved = 0, counted = 0;
    for (std::size_t i = 0; i < npcs.size(); ++i) {
        if (!npcs[i] || !npcs[i]->active()) continue;
        auto* n = npcs[i]->get_component<NPCcontrol>();
        if (n->DontMove || n->NeverMove) continue;
        ++counted;
        moved += pf::distance(npcs[i]->position(), start[people[i]]) > 5.0f;
    }
    EXPECT_GT(counted, 0);
    EXPECT_GT(moved, counted / 2) << moved << " of " << counted << " moved";

    // The shot flamingo: gone 6 s after its death.
    bool flamingo = false;
    for (const auto& [a, t] : died_at) {
        if (a->object().name().rfind("Flamingo", 0) != 0) continue;
        flamingo = true;
        ASSERT_TRUE(gone_at.count(a)) << a->object().name() << " not gone";
        EXPECT_NEAR(gone_at[a] - t, 6.0, 0.1);
    }
    EXPECT_TRUE(flamingo) << "a flamingo was shot";
    game.quit();
}

}  // namespace
