// The vehicles' templates in AREA2 as content builds them: what their wrecks do once they appear.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "content/weapon_templates.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/layout.hpp"
#include "support/temp_dir.hpp"
#include "world/MilitaryExplode.hpp"
#include "world/TrainControl.hpp"
#include "world/TroopTruck.hpp"

namespace {

// AREA2 as content builds it, one frame in.
struct Area2 {
    testsupport::TempDir dir{"vehicle_templates"};
    pf::Game game{dir.file("prefs.sqlite")};
    bool loaded = false;
    Area2() {
        pf::set_content_root(std::filesystem::path(PAYLOAD_SOURCE_DIR) / "content");
        content::register_all(game);
        loaded = game.load_scene_now(scene::AREA2);
        if (loaded) game.step_frame();
    }
};

// The troop truck's wreck bursts by its own animation: at once wrecked meshes, dust and small smoke,
// its cab and bed still held; then both fall free in fire onto the road and lie there.
TEST(VehicleTemplates, TheTroopTrucksWreckShowsItsDamageThenItsCabAndBedFallFreeOntoTheRoad) {
    Area2 area;
    ASSERT_TRUE(area.loaded);
    pf::Game& game = area.game;
    pf::Object* truck = game.find(obj::cmp::Militarytruck_transport);
    ASSERT_NE(truck, nullptr);
    while (truck->get_component<TroopTruck>()->TakeDamageTotal()) game.step_frame();
    ASSERT_FALSE(truck->active_self());

    pf::Handle<pf::Object> wreck = game.find("TruckWreck");
    ASSERT_TRUE(wreck);
    auto* m = wreck->get_component<MilitaryExplode>();
    ASSERT_NE(m, nullptr);
    pf::Object* parts[] = {m->VehicleP1.get(), m->VehicleP2.get()};
    ASSERT_TRUE(parts[0] && parts[1]);
    const float start_y[] = {parts[0]->position().y, parts[1]->position().y};
    auto mesh_of = [](pf::Object* o) { return o->get_component<pf::MeshRenderer>()->mesh()->name(); };
    auto held = [](pf::Object* o) {
        return o->get_component<pf::RigidBody>()->is_kinematic() && !o->get_component<pf::BoxCollider>()->enabled();
    };

    // Game time (the level's slow start runs it slower than real time at first).
    auto step_game_time = [&](double seconds) {
        const double end = game.time().time + seconds;
        while (game.time().time < end) game.step_frame();
    };
    step_game_time(0.2);
    for (pf::Object* p : parts) {
        EXPECT_TRUE(mesh_of(p) == m->MeshTotaliDes1 || mesh_of(p) == m->MeshTotaliDes2) << mesh_of(p);
        EXPECT_TRUE(held(p)) << p->name();
    }
    EXPECT_TRUE(m->Dust->active_self());
    EXPECT_TRUE(m->SmokeFireSmall->active_self());
    EXPECT_FALSE(m->SmokeFire->active_self()) << "no fire before the burst";

    step_game_time(3.0);
    EXPECT_TRUE(m->SmokeFire->active_self());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(parts[i]->name());
        EXPECT_FALSE(held(parts[i]));
        EXPECT_EQ(parts[i]->parent(), &*wreck) << "nothing is detached";
        const float y = parts[i]->position().y;
        EXPECT_LT(y, start_y[i] - 0.1f) << "it dropped";
        EXPECT_GT(y, 0.3f) << "onto the road, not through it";
    }
}

// A damaging blast drops a train unit (its own body turns dynamic): it settles on the railway where it
// stood; nothing that moves with it (carriages, wheel sets) pushes it away.
TEST(VehicleTemplates, ATrainUnitDroppedByABlastSettlesWhereItStood) {
    Area2 area;
    ASSERT_TRUE(area.loaded);
    pf::Game& game = area.game;
    pf::Object* unit = game.find("TrainUnit1");
    ASSERT_NE(unit, nullptr);
    const pf::Vec3 start = unit->position();
    unit->get_component<TrainControl>()->TrainSemiDestroy();
    const double end = game.time().time + 3.0;
    while (game.time().time < end) game.step_frame();
    EXPECT_TRUE(unit->active_self());
    EXPECT_LT(pf::distance(unit->position(), start), 2.0f) << "thrown to " << unit->position().x << " "
                                                          << unit->position().y << " " << unit->position().z;
}

// TNT that comes down on a train goes off on its metal roof and wrecks the unit, also off its middle
// and to one side of it; falling beside the train it goes off on the ground.
TEST(VehicleTemplates, TNTDroppedOnATrainGoesOffOnItsRoof) {
    struct Case {
        const char* where;
        pf::Vec3 off;  // from the unit's origin, where the bomb is let go 8 units above the roof
        float burst_above;  // the least height of the burst above the unit's origin
    };
    const Case cases[] = {
        {"on its middle", {0.0f, 0.0f, 0.0f}, 3.5f},
        {"off its middle, to one side", {1.1f, 0.0f, 4.0f}, 3.5f},
        {"beside it", {4.0f, 0.0f, 0.0f}, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Area2 area;
        ASSERT_TRUE(area.loaded);
        pf::Game& game = area.game;
        pf::Object* unit = game.find("TrainUnit1");
        ASSERT_NE(unit, nullptr);
        const pf::Vec3 at = unit->position() + unit->rotation() * c.off + pf::Vec3(0.0f, 12.0f, 0.0f);
        game.instantiate(content::weapon_names::BombTNT, at, pf::kIdentity);
        pf::Object* burst = nullptr;
        const double end = game.time().time + 4.0;
        while (game.time().time < end && !burst) {
            game.step_frame();
            std::vector<pf::Object*> roots;
            game.roots(roots);
            for (pf::Object* o : roots)
                if (o->name() == content::weapon_names::BombTNTground) burst = o;
        }
        ASSERT_NE(burst, nullptr) << "the bomb did not go off";
        EXPECT_GT(burst->position().y, unit->position().y + c.burst_above);
        if (c.burst_above > 0.0f) {
            for (int i = 0; i < 50; ++i) game.step_frame();
            EXPECT_TRUE(unit->get_component<TrainControl>()->destroyed);
        }
    }
}

}  // namespace
