// The vehicles' player check: content/input/area2_vehicles.txt flown over AREA2 as content builds it.
// The traffic drives its markers, the 50 cal kills a parked car's engine and its driver runs off, the
// troop truck unloads before TNT wrecks it (and the cargo truck parked beside it), the train is bombed,
// and the statistics count the vehicles and their cost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/core/game.hpp"
#include "platform/host/level_end.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/layout.hpp"
#include "support/start_shift.hpp"
#include "support/input_script.hpp"
#include "support/temp_dir.hpp"
#include "world/NPCcontrol.hpp"
#include "world/TrainControl.hpp"
#include "world/TroopTruck.hpp"
#include "world/VEHICLEcontrol.hpp"

namespace {

constexpr int kStartShift = 0;  // over MainStreet
const std::filesystem::path kScript = std::filesystem::path(PAYLOAD_SOURCE_DIR) / "content/input/area2_vehicles.txt";

TEST(Area2Vehicles, TrafficDrivesAShotCarsDriverRunsTheTruckUnloadsBeforeTheBombAndTheTrainIsBombed) {
    testsupport::TempDir dir{"area2_vehicles"};
    pf::Game game{dir.file("prefs.sqlite")};
    pf::set_content_root(std::filesystem::path(PAYLOAD_SOURCE_DIR) / "content");
    content::register_all(game);
    game.prefs().set_float("typeBombTNTammo", 10);
    game.prefs().set_float("Gunammo", 400);
    game.prefs().set_string(keys::MAXUNITS.name, std::string(flag::MAXUNITSON));  // all six soldiers
    game.system<pf::Input>().script(testsupport::read_script(kScript));
    ASSERT_TRUE(game.load_scene_now(scene::AREA2));
    // The script is written for a start straight over MainStreet: the start point's sideways draw is
    // fixed to it (the seed's own draw moves whenever the map holds more that draws before it).
    ASSERT_TRUE(testsupport::force_start_shift(game, kStartShift));

    pf::Handle<pf::Object> parked = game.find("ParkedCar"), woken = game.find("TrafficCar5"),
                           truck = game.find(obj::cmp::Militarytruck_transport), beside = game.find("ParkedTruck");
    ASSERT_TRUE(parked && woken && truck && beside);
    auto* cargo = beside->get_component<VEHICLEcontrol>();
    const pf::Vec3 woken_start = woken->position();
    auto* shot = parked->get_component<VEHICLEcontrol>();
    auto* troops = truck->get_component<TroopTruck>();
    std::vector<TrainControl*> trains;
    game.find_all_of_type(trains, true);
    ASSERT_EQ(trains.size(), 2u);

    bool focused = false, truck_wrecked = false;
    int unloaded_before_bomb = -1;
    pf::Handle<pf::Object> driver;
    pf::Vec3 driver_out{0.0f};
    std::vector<pf::Object*> found;
    while (game.active_scene() == scene::AREA2 && game.time().time < 120.0 &&
           game.system<pf::LevelEndReport>().reports().empty()) {
        game.step_frame();
        game.find_all_with_tag(tag::DriveFocus, found);
        focused = focused || !found.empty();
        if (!truck_wrecked && !truck->active_self()) {
            truck_wrecked = true;
            unloaded_before_bomb = troops->unloaded();
        }
        if (!driver && !shot->Donce3) {
            // The driver is the civilian that appeared at the car's side.
            std::vector<NPCcontrol*> people;
            game.find_all_of_type(people);
            for (NPCcontrol* p : people)
                if (p->Civl && pf::distance(p->object().position(), parked->position()) < 3.0f) {
                    driver = &p->object();
                    driver_out = p->object().position();
                }
        }
    }
    ASSERT_FALSE(game.system<pf::LevelEndReport>().reports().empty()) << "the flight reaches the map's end";

    // The traffic: a woken car drove its markers, and a reached marker turned "DriveFocus".
    EXPECT_GT(pf::distance(woken->position(), woken_start), 15.0f) << "two markers and more";
    EXPECT_TRUE(focused);
    // The shot car: its engine is dead, its driver got out and ran.
    EXPECT_TRUE(shot->EngineDies);
    EXPECT_TRUE(shot->Donce) << "the 50 cal kills the engine, it does not destroy the car";
    ASSERT_TRUE(driver) << "a driver got out";
    EXPECT_GT(pf::distance(driver->position(), driver_out), 10.0f) << "and ran away";
    // The troop truck unloaded before the bomb, which wrecked it.
    EXPECT_TRUE(truck_wrecked);
    EXPECT_GT(unloaded_before_bomb, 0);
    // The cargo truck parked beside it went with it: a civilian vehicle destroyed.
    EXPECT_FALSE(cargo->Donce) << "the TNT on the troop truck also wrecks the truck beside it";
    // The train units are wrecks.
    for (TrainControl* t : trains) EXPECT_TRUE(t->destroyed);

    // The statistics: vehicles destroyed and the damage's cost.
    auto* level = game.find(obj::LevelControl)->get_component<LevelPointControl>();
    EXPECT_GE(level->CARtruckcounter, 1.0f);
    EXPECT_GE(level->EconomyCost, 2.0f * 2.0f * 1500.0f) << "both train units at least";
    const auto& texts = game.system<pf::LevelEndReport>().reports().back().texts;
    std::string all;
    for (const std::string& t : texts) all += t + "\n";
    EXPECT_NE(all.find("ECONOMIC DAMAGE"), std::string::npos) << all;
}

}  // namespace
