// "AREA2", TROUT SPRING FALLS, as content builds it: the named objects every component finds, the
// map of its layout file (ground and river, sections under their holders, buildings, power station,
// info points, mission targets, spawn points, the map's end) and the menu stand-in's way back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "content/area2.hpp"
#include "content/content.hpp"
#include "contract/SceneContract.hpp"
#include "level/INFOcubeControl.hpp"
#include "level/LEVELtargets.hpp"
#include "level/SPAWNER.hpp"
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
    EXPECT_GE(targets.size(), 2u);
    for (LEVELtargets* t : targets) EXPECT_TRUE(t->object().compare_tag(tag::INFOcube)) << t->TargetName;
    std::vector<INFOcubeControl*> infos;
    a.game.find_all_of_type(infos);
    EXPECT_GE(infos.size(), 2u);
    std::vector<SPAWNER*> spawners;
    a.game.find_all_of_type(spawners);
    EXPECT_GE(spawners.size(), 1u);
    for (SPAWNER* s : spawners) EXPECT_TRUE(s->object().compare_tag(tag::SPAWNER));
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
