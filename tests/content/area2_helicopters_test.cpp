// AREA2's helicopters. The player check content/input/area2_helicopters.txt, headless over the real
// map: the mill's info point releases a business helicopter, the cannon brings it down, its wreck
// spins and falls, bursts on the ground with its blades flying and throws burning pieces; the grounded
// helicopter on the FarBank helipad is bombed; both are counted. The traffic's scene events release
// the transport helicopter from the side and another helicopter ahead. And the grounded one on its
// pad, downed by a blast, falls through the pad and bursts on the ground below.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/air_traffic.hpp"
#include "content/content.hpp"
#include "content/test_hooks.hpp"
#include "contract/SceneContract.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/core/game.hpp"
#include "platform/host/key_bindings.hpp"
#include "platform/host/level_end.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/screen.hpp"
#include "platform/scene/layout.hpp"
#include "support/input_script.hpp"
#include "support/temp_dir.hpp"
#include "world/ChopperCrash.hpp"
#include "world/ChopperMove.hpp"
#include "world/PlaneCrash.hpp"
#include "world/chopperBlades.hpp"

namespace {

namespace an = content::air_names;

struct Area2 {
    testsupport::TempDir dir{"area2_helicopters"};
    pf::Game game{dir.file("prefs.sqlite")};

    // The map as the executable sets it up; with a script, the start shift it was written for.
    explicit Area2(const std::string& script_file = "") {
        pf::set_content_root(std::filesystem::path(PAYLOAD_SOURCE_DIR) / "content");
        game.random().seed(5);
        content::register_all(game);
        if (script_file.empty()) {
            EXPECT_TRUE(game.load_scene_now(scene::AREA2));
            return;
        }
        content::fix_start_shift(game, 12);
        game.prefs().set_float("CentreGunammo", 400);
        game.prefs().set_float("ValcenGunammo", 200);
        game.prefs().set_float("typeBombTNTammo", 10);
        testsupport::set_up_script_input(game);
        EXPECT_TRUE(game.load_scene_now(scene::AREA2));
        game.system<pf::Input>().script(testsupport::read_script(script_file));
    }
    LevelPointControl& level() { return *game.find(obj::LevelControl)->get_component<LevelPointControl>(); }
    std::vector<ChopperMove*> helicopters() {
        std::vector<ChopperMove*> all;
        game.find_all_of_type(all, true);
        return all;
    }
    void run_for(double seconds) {
        const double until = game.time().time + seconds;
        while (game.time().time < until - 1e-9) game.step_frame();
    }
};

// What one helicopter's fall looked like.
struct Fall {
    pf::Handle<pf::Object> root, wreck, blade, body;
    double crash_at = -1.0, burst_at = -1.0;
    float wreck_height_at_crash = 0.0f, lowest_before_burst = 1e9f, spin = 0.0f;
    float burst_casualties = 0.0f, burst_cost = 0.0f;
    float body_height_at_burst = 0.0f;
    bool seen = false;

    // The first helicopter of its name only.
    void watch(ChopperMove& c) {
        if (seen) return;
        seen = true;
        root = pf::Handle<pf::Object>(&c.object());
        wreck = c.PlanHolder;
        auto* crash = wreck->get_component<ChopperCrash>();
        blade = crash->ChopperBlade1->get_component<chopperBlades>()->BladePart1;
        body = crash->ChopperBody;
    }
};

TEST(Area2Helicopters, TheCannonDownsOneTheGroundedOneIsBombedAndBothBurstAndCount) {
    Area2 run(std::string(PAYLOAD_SOURCE_DIR) + "/content/input/area2_helicopters.txt");
    pf::Game& game = run.game;
    LevelPointControl& l = run.level();
    Fall flying, grounded;
    bool side_transport = false, ahead_helicopter = false, pieces_exploded = false, looked_after_burst = false;
    std::vector<pf::Handle<pf::Object>> debris_pieces;
    while (game.system<pf::LevelEndReport>().reports().empty() && game.time().real_time < 120.0) {
        const float helicopters = l.AirCraftcounterHelicopter, casualties = l.Casulties, cost = l.EconomyCost;
        game.step_frame();
        for (ChopperMove* c : run.helicopters()) {
            const std::string& name = c->object().name();
            if (name == "ParkedHelicopter") grounded.watch(*c);
            if (name == an::BusinessHelicopter) flying.watch(*c);
            // The scene events: the transport from the side at 40 s, a helicopter ahead at 54 s.
            if (name == an::Chinook && c->object().position().x < -200.0f) side_transport = true;
            if (!c->GROUNDED && game.time().time > 54.0 && c->object().position().z > 200.0f) ahead_helicopter = true;
        }
        for (Fall* f : {&flying, &grounded}) {
            if (!f->root || !f->wreck) continue;
            auto* move = f->root ? f->root->get_component<ChopperMove>() : nullptr;
            if (f->crash_at < 0 && move && move->crashing) {
                f->crash_at = game.time().time;
                f->wreck_height_at_crash = f->wreck->position().y;
            }
            if (f->crash_at >= 0 && f->burst_at < 0) {
                f->lowest_before_burst = std::min(f->lowest_before_burst, f->wreck->position().y);
                if (auto* b = f->wreck->get_component<pf::RigidBody>())
                    f->spin = std::max(f->spin, pf::length(b->angular_velocity()));
            }
        }
        if (l.AirCraftcounterHelicopter > helicopters) {
            // Which one burst: the one whose wreck has just left its helicopter.
            for (Fall* f : {&flying, &grounded}) {
                if (f->burst_at >= 0 || !f->wreck || f->wreck->parent() != nullptr) continue;
                f->burst_at = game.time().time;
                f->burst_casualties = l.Casulties - casualties;
                f->burst_cost = l.EconomyCost - cost;
                f->body_height_at_burst = f->body->position().y;
            }
        }
        // The burning pieces a burst throws explode where they strike the ground.
        std::vector<PlaneCrash*> pieces;
        game.find_all_of_type(pieces, true);
        for (PlaneCrash* p : pieces) {
            if (p->object().name().rfind("HeliDebrisPiece", 0) != 0) continue;
            const pf::Handle<pf::Object> h(&p->object());
            if (std::find(debris_pieces.begin(), debris_pieces.end(), h) == debris_pieces.end())
                debris_pieces.push_back(h);
        }
        for (const pf::Handle<pf::Object>& h : debris_pieces)
            if (h && !h->active_self() && h->get_component<PlaneCrash>()->timeLeft > 0.0f) pieces_exploded = true;
        // Once burst: the blades fly free, the pieces fall, the wreck goes.
        if (flying.burst_at > 0 && game.time().time > flying.burst_at + 0.5 && !looked_after_burst) {
            looked_after_burst = true;
            ASSERT_TRUE(flying.blade);
            EXPECT_EQ(flying.blade->parent(), nullptr) << "the blades are free of the wreck";
            EXPECT_TRUE(flying.blade->active_self());
            ASSERT_TRUE(flying.body);
            EXPECT_EQ(flying.body->parent(), nullptr);
            EXPECT_FALSE(flying.body->get_component<pf::RigidBody>()->is_kinematic()) << "the pieces fall free";
            EXPECT_FALSE(flying.wreck && flying.wreck->active_self()) << "the wreck is gone";
        }
    }
    ASSERT_GT(flying.crash_at, 0.0) << "the cannon brings the helicopter down";
    ASSERT_GT(flying.burst_at, 0.0) << "its wreck bursts";
    EXPECT_GT(flying.wreck_height_at_crash, 15.0f) << "it was downed in flight";
    EXPECT_LT(flying.lowest_before_burst, flying.wreck_height_at_crash - 10.0f) << "the wreck falls";
    EXPECT_GT(flying.spin, 0.05f) << "and spins";
    EXPECT_LT(flying.burst_at - flying.crash_at, 10.0) << "it bursts before its removal";
    EXPECT_LT(flying.body_height_at_burst, 6.0f) << "on the ground";
    EXPECT_TRUE(pieces_exploded) << "burning pieces explode on the ground";
    EXPECT_GT(grounded.crash_at, 0.0) << "the bomb's blast downs the grounded helicopter";
    EXPECT_GT(grounded.burst_at, 0.0) << "its wreck falls through the pad and bursts";
    for (const Fall* f : {&flying, &grounded}) {
        // A burst counts 3n casualties (n = 1..3) and 1500..2499 of cost.
        EXPECT_GE(f->burst_casualties, 3.0f);
        EXPECT_LE(f->burst_casualties, 9.0f);
        EXPECT_GE(f->burst_cost, 1500.0f);
        EXPECT_LE(f->burst_cost, 2499.0f);
    }
    EXPECT_TRUE(looked_after_burst);
    EXPECT_FALSE(flying.root) << "the helicopter is removed 10 s after its crash";
    EXPECT_TRUE(side_transport) << "the transport helicopter crosses from the side";
    EXPECT_TRUE(ahead_helicopter) << "a helicopter comes from ahead at 54 s";
    EXPECT_FLOAT_EQ(l.AirCraftcounterHelicopter, 2.0f);
    EXPECT_GE(l.AirCraftcounter, 2.0f);
    ASSERT_EQ(game.system<pf::LevelEndReport>().reports().size(), 1u) << "the flight reaches the map's end";
    std::string all;
    for (const std::string& t : game.system<pf::LevelEndReport>().reports()[0].texts) all += t + "\n";
    EXPECT_NE(all.find("HELICOPTERS DESTROYED: 2"), std::string::npos) << all;
}

TEST(Area2Helicopters, TheGroundedOneStandsAndABlastBurstsItsWreckOnTheGroundBelowThePad) {
    Area2 a;
    // The airfield shows with the FarBank section.
    pf::Object* airfield = a.game.find("AirTraffic")->find_child("Airfield");
    ASSERT_NE(airfield, nullptr);
    EXPECT_EQ(a.game.find("ParkedHelicopter"), nullptr);
    airfield->set_active(true);
    pf::Object* heli = a.game.find("ParkedHelicopter");
    ASSERT_NE(heli, nullptr);
    auto* c = heli->get_component<ChopperMove>();
    ASSERT_NE(c, nullptr);
    const pf::Vec3 at = heli->position();
    a.run_for(2.0);
    EXPECT_EQ(heli->position(), at) << "grounded";
    EXPECT_FALSE(c->crashing);
    LevelPointControl& l = a.level();
    const float helicopters = l.AirCraftcounterHelicopter;
    // What the heavy band of a bomb's blast does to it.
    c->PlaneHealth = 0;
    ASSERT_TRUE(c->CheckChopperHealth());
    const pf::Handle<pf::Object> wreck = c->PlanHolder;
    const double t0 = a.game.time().time;
    const auto burst = [&] { return l.AirCraftcounterHelicopter > helicopters; };
    while (!burst() && a.game.time().time < t0 + 5.0) a.game.step_frame();
    ASSERT_TRUE(burst()) << "the wreck fell through the pad onto the ground";
    EXPECT_LT(wreck->position().y, at.y);
    a.run_for(10.0);
    EXPECT_EQ(a.game.find("ParkedHelicopter"), nullptr) << "removed 10 s after the crash";
}

}  // namespace
