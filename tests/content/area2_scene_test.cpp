// "AREA2", TROUT SPRING FALLS, as content builds it: the named objects every component finds, the
// map of its layout file (ground and river, sections under their holders, buildings, power station,
// info points, mission targets, spawn points, the map's end) and the menu stand-in's way back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "aircraft/BomberWeaponControl.hpp"
#include "content/area2.hpp"
#include "content/content.hpp"
#include "content/sweep_objects.hpp"
#include "content/test_hooks.hpp"
#include "contract/SceneContract.hpp"
#include "level/INFOcubeControl.hpp"
#include "level/LEVELtargets.hpp"
#include "level/LevelPointControl.hpp"
#include "level/SPAWNER.hpp"
#include "level/SpawnLine.hpp"
#include "level/WaterCube.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/layout.hpp"
#include "support/temp_dir.hpp"

namespace {

std::filesystem::path content_dir() { return std::filesystem::path(PAYLOAD_SOURCE_DIR) / "content"; }

struct Area2 {
    testsupport::TempDir dir{"area2"};
    pf::Game game{dir.file("prefs.sqlite")};
    Area2() {
        pf::set_content_root(content_dir());
        content::register_all(game);
    }
    std::vector<pf::Object*> tagged(std::string_view tag) {
        std::vector<pf::Object*> out;
        game.find_all_with_tag(tag, out);
        return out;
    }
    // Wakes every map section, as the sweep does on its way.
    void show_all_sections() {
        for (pf::Object* holder : tagged(tag::SECTIONHOLDER))
            if (auto* w = holder->get_component<WaterCube>()) w->ShowContent();
    }
};

TEST(Area2Scene, CarriesTheNamedObjectsAndTheMap) {
    Area2 a;
    pf::LogCapture log;
    ASSERT_TRUE(a.game.load_scene_now(scene::AREA2));
    a.game.step_seconds(1.0);
    for (const auto& line : log.lines()) EXPECT_NE(line.level, pf::LogLevel::Error) << line.text;

    for (std::string_view name : {obj::LevelControl, obj::BOMBERPLANE, obj::Bombdrop, obj::TargetPlayer, obj::Text_drone,
                                  obj::AudioListener, obj::Main_Camera, obj::LINEspawn, obj::FlySpawnPoint,
                                  obj::DustHolderTrget, obj::KVArea1})
        EXPECT_NE(a.game.find(name), nullptr) << name;

    // Ground and river have colliders that bombs meet.
    for (std::string_view t : {tag::Ground, tag::WaterRiver}) {
        const auto found = a.tagged(t);
        ASSERT_FALSE(found.empty()) << t;
        EXPECT_NE(found.front()->get_component<pf::Collider>(), nullptr) << t;
    }
    // One map end, far enough ahead that the flight takes a while.
    const auto ends = a.tagged(tag::END);
    ASSERT_EQ(ends.size(), 1u);
    pf::Object* bomber = a.game.find(obj::BOMBERPLANE);
    EXPECT_GT(ends.front()->position().z - bomber->position().z, 200.0f);
    EXPECT_NE(a.tagged(tag::AAtarget).size(), 0u);

    // The bomber starts where the map says.
    pf::Object* start = a.game.find(content::kBomberStartName);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(bomber->position(), start->position());

    // Sections under holders, each with content hidden until the sweep wakes it.
    const auto holders = a.tagged(tag::SECTIONHOLDER);
    EXPECT_GE(holders.size(), 3u);
    for (pf::Object* h : holders) {
        auto* w = h->get_component<WaterCube>();
        ASSERT_NE(w, nullptr) << h->name();
        EXPECT_TRUE(w->Content) << h->name();
    }

    a.show_all_sections();
    a.game.step_frames(1);
    // Buildings: the roots of the building segments, of several kinds (their template names).
    std::set<pf::Object*> buildings;
    for (pf::Object* seg : a.tagged(tag::BuildingSegment))
        if (seg->parent() && seg->parent()->parent()) buildings.insert(seg->parent());
    EXPECT_GE(buildings.size(), 30u);
    for (std::string_view t : {tag::ROOF, tag::DoorWindow, tag::FenceHedge, tag::WALL, tag::PowerS, tag::Tree})
        EXPECT_FALSE(a.tagged(t).empty()) << t;

    std::vector<LEVELtargets*> targets;
    a.game.find_all_of_type(targets);
    EXPECT_GE(targets.size(), 4u);
    // Targets to destroy are info points the blasts reach; people to rescue wait on a landing zone for
    // the medics; a building to capture is an info point the blasts reach, or a landing zone for the
    // engineers.
    int kinds[3] = {0, 0, 0};
    for (LEVELtargets* t : targets) {
        const bool zone = t->object().compare_tag(tag::ParaLandingZone);
        EXPECT_TRUE(t->RescuePerson ? zone : t->BuildingCapture ? zone || t->object().compare_tag(tag::INFOcube)
                                                                 : t->object().compare_tag(tag::INFOcube))
            << t->TargetName;
        EXPECT_FALSE(t->SubText.empty()) << t->TargetName;
        EXPECT_FALSE(t->playsoundvoice.empty()) << t->TargetName;
        kinds[0] += t->TargetPerson;
        kinds[1] += t->RescuePerson;
        kinds[2] += t->BuildingCapture;
    }
    EXPECT_EQ(kinds[0], 2);
    EXPECT_EQ(kinds[1], 1);
    EXPECT_EQ(kinds[2], 2);
    std::vector<INFOcubeControl*> infos;
    a.game.find_all_of_type(infos);
    EXPECT_GE(infos.size(), 2u);
    std::vector<SPAWNER*> spawners;
    a.game.find_all_of_type(spawners);
    EXPECT_GE(spawners.size(), 1u);
    for (SPAWNER* s : spawners) EXPECT_TRUE(s->object().compare_tag(tag::SPAWNER));
}

// What the map gives the bomber's systems: the river's colliders in the weapons bay's group, sirens
// for the nuclear alarm along the flight, physic materials on the buildings' parts for the rounds,
// and an end far enough north that the sweep meets it only after the bomber crossed every section.
TEST(Area2Scene, TheMapServesTheBombersSystems) {
    Area2 a;
    ASSERT_TRUE(a.game.load_scene_now(scene::AREA2));
    a.game.step_frame();
    auto* bay = a.game.find(obj::Bombdrop)->get_component<BomberWeaponControl>();
    ASSERT_TRUE(bay->RiverColliders);
    std::vector<pf::Collider*> river;
    bay->RiverColliders->get_components_in_children(river);
    ASSERT_GE(river.size(), 1u);
    for (pf::Collider* c : river) EXPECT_TRUE(c->object().compare_tag(tag::WaterRiver)) << c->object().name();
    for (pf::Object* water : a.tagged(tag::WaterRiver))
        EXPECT_TRUE(water->parent() == bay->RiverColliders.get()) << water->name() << " switched with the group";

    const auto sirens = a.tagged(tag::NukeWarn);
    EXPECT_GE(sirens.size(), 3u);

    a.show_all_sections();
    a.game.step_frames(1);
    std::map<std::string, int> materials;
    for (std::string_view t : {tag::ROOF, tag::DoorWindow, tag::WALL, tag::PowerS, tag::BuildingSegment})
        for (pf::Object* o : a.tagged(t))
            if (auto* c = o->get_component<pf::Collider>()) ++materials[c->material()];
    for (const char* m : {"Roof", "Glass", "Brick", "Wood", "Metal"}) EXPECT_GT(materials[m], 0) << m;

    // The sweep runs this far ahead of the bomber: every section's content lies behind the point where
    // the bomber is when the sweep meets the end.
    const float end_z = a.tagged(tag::END).front()->position().z;
    const float bomber_at_end = end_z - content::kSweepOffset.z;
    for (pf::Object* h : a.tagged(tag::SECTIONHOLDER)) {
        pf::Object* section = h->get_component<WaterCube>()->Content.get();
        std::vector<pf::Object*> parts;
        for (pf::Object* c : section->children()) parts.push_back(c);
        for (pf::Object* c : parts) EXPECT_LT(c->position().z, bomber_at_end) << c->name() << " is flown over";
    }
}

// Where the map spawns: the market set out by its spawner brings its crowd out two seconds later
// with a targeting line on the stallholder; the quay's stalls earn promotion points when set out.
TEST(Area2Scene, SpawnedGroupsRevealTheirCrowdAndScore) {
    Area2 a;
    ASSERT_TRUE(a.game.load_scene_now(scene::AREA2));
    content::skip_slow_start(a.game);  // game seconds from the first frame
    a.game.step_frame();
    LevelPointControl* level = a.game.find(obj::LevelControl)->get_component<LevelPointControl>();
    std::vector<SPAWNER*> spawners;
    a.game.find_all_of_type(spawners, true);
    SPAWNER* market = nullptr;
    SPAWNER* quay = nullptr;
    for (SPAWNER* s : spawners) {
        if (s->object().name() == "SpawnerMarket") market = s;
        if (s->object().name() == "SpawnerQuay") quay = s;
    }
    ASSERT_TRUE(market && quay);
    pf::Handle<pf::Object> crowd = market->EnableOBJ->find_child("MarketCrowd");
    ASSERT_TRUE(crowd);
    EXPECT_FALSE(crowd->active_self()) << "held back until the market is set out";
    market->SpawnObjectGroup();
    a.game.step_seconds(1.0);
    EXPECT_FALSE(crowd->active_self());
    a.game.step_seconds(1.2);
    EXPECT_TRUE(crowd->active()) << "out two seconds after the stalls";
    auto* line = crowd->find_child("Stallholder")->get_component<SpawnLine>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->Clone) << "the stallholder gets a targeting line";

    const int points = level->SPECIALcount;
    quay->SpawnObjectGroup();
    a.game.step_frames(2);
    EXPECT_EQ(level->SPECIALcount, points + 2);
}

TEST(Area2Scene, AMapWithoutTheBomberStartIsAContentError) {
    testsupport::TempDir dir{"area2-bad"};
    std::filesystem::create_directories(dir.file("scenes"));
    std::ofstream(dir.file("scenes/AREA2.json")) << R"({"objects": [{"name": "KVArea1", "tag": "Ground"}]})";
    pf::Game game;
    pf::set_content_root(dir.path());
    std::string message;
    try {
        content::register_area2(game);
    } catch (const pf::ContentError& e) {
        message = e.what();
    }
    pf::set_content_root(content_dir());
    EXPECT_NE(message.find("AREA2.json"), std::string::npos) << message;
    EXPECT_NE(message.find(std::string(content::kBomberStartName)), std::string::npos) << message;
}

}  // namespace
