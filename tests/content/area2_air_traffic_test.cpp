// The air-traffic player check (content/input/area2_air_traffic.txt), headless over the real AREA2:
// the first info point releases an airliner, the gatling brings it down, it burns, spins and breaks
// up on the ground; the statistics count it with its casualties; the parked plane on the FarBank
// airstrip takes off when the bomber passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "content/test_hooks.hpp"
#include "contract/SceneContract.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/core/game.hpp"
#include "platform/host/key_bindings.hpp"
#include "platform/host/level_end.hpp"
#include "platform/input/input.hpp"
#include "platform/render/screen.hpp"
#include "platform/scene/layout.hpp"
#include "support/input_script.hpp"
#include "support/temp_dir.hpp"
#include "world/Planemove.hpp"

namespace {

// The game as the executable sets it up for a scripted flight.
struct ScriptedArea2 {
    testsupport::TempDir dir{"area2_air_traffic"};
    pf::Game game{dir.file("prefs.sqlite")};

    explicit ScriptedArea2(const std::string& script_file) {
        pf::set_content_root(std::filesystem::path(PAYLOAD_SOURCE_DIR) / "content");
        game.random().seed(5);
        content::register_all(game);
        content::fix_start_shift(game, -11);  // the start the scripts were written for
        game.prefs().set_float("CentreGunammo", 400);
        testsupport::set_up_script_input(game);
        EXPECT_TRUE(game.load_scene_now(scene::AREA2));
        game.system<pf::Input>().script(testsupport::read_script(script_file));
    }
    LevelPointControl& level() { return *game.find(obj::LevelControl)->get_component<LevelPointControl>(); }
    Planemove* plane(std::string_view name) {
        std::vector<Planemove*> all;
        game.find_all_of_type(all, true);
        for (Planemove* p : all)
            if (p->object().name() == name) return p;
        return nullptr;
    }
};

TEST(Area2AirTraffic, TheGatlingDownsTheAirlinerAndTheParkedPlaneTakesOff) {
    ScriptedArea2 run(std::string(PAYLOAD_SOURCE_DIR) + "/content/input/area2_air_traffic.txt");
    pf::Game& game = run.game;
    // The airfield shows with the FarBank section, when the sweep reaches it.
    float parked_height = -1.0f;

    bool crashed = false, broke_up = false, airborne = false;
    float crash_casualties = 0.0f;
    while (!game.system<pf::LevelEndReport>().reports().size() && game.time().real_time < 120.0) {
        // What the break-up adds in its frame (people on the map die to the flight's guns as well).
        const float casualties_before = run.level().Casulties;
        game.step_frame();
        if (Planemove* airliner = run.plane("Airliner")) {
            crashed = crashed || airliner->crashing;
            if (!broke_up && !airliner->OnlyOnce4) {
                broke_up = true;
                crash_casualties = run.level().Casulties - casualties_before;
            }
        }
        if (pf::Object* p = game.find("ParkedPlane")) {
            if (parked_height < 0.0f) parked_height = p->position().y;
            const auto* move = p->get_component<Planemove>();
            airborne = airborne || (!move->TakeOff && p->position().y > parked_height + 3.0f);
        }
    }
    EXPECT_TRUE(crashed) << "the gatling brings the airliner down";
    EXPECT_TRUE(broke_up);
    EXPECT_GT(parked_height, 0.0f) << "the airfield showed";
    EXPECT_TRUE(airborne) << "the parked plane lifts off once the bomber has passed";

    // Its ground break-up: an airliner counts 5 civilians per unit of its draw of 2..5.
    EXPECT_GE(crash_casualties, 10.0f);
    EXPECT_LE(crash_casualties, 25.0f);
    ASSERT_EQ(game.system<pf::LevelEndReport>().reports().size(), 1u) << "the flight reaches the map's end";
    const std::vector<std::string>& texts = game.system<pf::LevelEndReport>().reports()[0].texts;
    std::string all;
    for (const std::string& t : texts) all += t + "\n";
    EXPECT_NE(all.find("PASSENGER PLANES SHOT DOWN: 1"), std::string::npos) << all;
    LevelPointControl& l = run.level();
    EXPECT_GE(l.AirCraftcounter, 1.0f);
    EXPECT_GE(l.CasultiescounterCIV, 10.0f);
}

}  // namespace
