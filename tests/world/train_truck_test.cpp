// Trains and troop trucks: the cost of a train's damage stages, its carriages falling free, a wheel
// set falling apart, a two-part vehicle's stages bound by name, and a troop truck unloading by the
// population setting and wrecked by blasts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/renderer.hpp"
#include "support/test_game.hpp"
#include "world/MilitaryExplode.hpp"
#include "world/NPCcontrol.hpp"
#include "world/TrainControl.hpp"
#include "world/TrainWheelControl.hpp"
#include "world/TroopTruck.hpp"

namespace {

// Holds one game with a loaded level. The order in the constructor matters: templates and the
// population setting go in first, then the scenes are built with the test's own objects placed in
// them, then the level loads. A setting stored after load() would come too late for anything that
// looks at it while the level starts. With units null the key is not written at all, which is the
// "absent" case.
struct Level : testsupport::TestGame {
    explicit Level(std::function<void(pf::Game&)> place, const char* units = nullptr) {
        // Stand-alone empty objects are enough for the explosion and the wreck, because the tests
        // just count them by name.
        for (const char* name : {"TrainBoom", "TruckWreck"})
            game.register_template(name, [name](pf::Game& g, pf::Object* parent) { return g.create_object(name, parent); });
        // A soldier carries the NPC tag and a real NPCcontrol, so a test can read back how the
        // truck set him running.
        game.register_template("Trooper", [](pf::Game& g, pf::Object* parent) {
            pf::Object* o = g.create_object("Trooper", parent);
            o->set_tag(tag::NPC);
            auto* n = o->add_component<NPCcontrol>();
            n->Milit = n->Human = true;
            return o;
        });
        if (units) store().set_string(keys::MAXUNITS.name, units);
        build_level_scenes_with(std::move(place));
        load();
    }
    // Counts root objects of this name that are active; active() adds 0 or 1. An object that
    // exists but is switched off, such as a thinned-out soldier, is therefore not counted.
    int roots_called(std::string_view name) const {
        int n = 0;
        for (pf::Object* o : roots_named(name)) n += o->active();
        return n;
    }
};

// Builds a piece that can later break loose. Its body starts kinematic and without gravity, so it
// stays in place until the code under test frees it, and a change of these flags proves that it
// did. Carriages and vehicle halves start solid, wheel parts start as triggers, because the wheel
// test expects them to turn solid.
pf::Object* part(pf::Game& g, const char* name, pf::Object* parent, bool trigger) {
    pf::Object* p = g.create_object(name, parent);
    p->add_component<pf::MeshRenderer>()->set_mesh("Cube");
    p->add_component<pf::BoxCollider>(pf::Vec3(1.0f))->set_trigger(trigger);
    auto* body = p->add_component<pf::RigidBody>();
    body->set_kinematic(true);
    body->set_use_gravity(false);
    return p;
}

// Builds a train unit with two carriages. The two wreck meshes differ from each other and from the
// "Cube" the carriages start with, so a test can tell which wreck mesh a carriage got. With manual
// set, carriage 1 takes the first mesh and carriage 2 the second; otherwise they are drawn at
// random.
TrainControl* train(pf::Game& g, float cost, bool manual) {
    pf::Object* unit = g.create_object("TrainUnit");
    unit->set_tag(tag::TrainCab);
    unit->set_position({0, 2, 0});
    unit->add_component<pf::BoxCollider>(pf::Vec3(3.0f, 3.0f, 20.0f));
    unit->add_component<pf::RigidBody>()->set_kinematic(true);
    auto* t = unit->add_component<TrainControl>();
    t->TrainP1 = part(g, "Carriage1", unit, false);
    t->TrainP2 = part(g, "Carriage2", unit, false);
    t->MeshTotaliDes1 = "Sphere";
    t->MeshTotaliDes2 = "Capsule";
    t->Manualmesh = manual;
    t->CostAmmount = cost;
    t->Explode = {"TrainBoom"};
    pf::Object* smoke = g.create_object("Smoke", unit);
    smoke->set_active(false);
    t->SmokeFire = smoke;
    return t;
}

// The object must be alive and have a renderer with a mesh, as nothing is checked here. For a
// piece made by part(), "Cube" means that its mesh has not been swapped.
std::string mesh_of(const pf::Handle<pf::Object>& o) { return o->get_component<pf::MeshRenderer>()->mesh()->name(); }

TEST(Trains, EveryDamageStageChargesItsCostAndTheDestructionTwice) {
    struct Case {
        int semis;
        bool total;
        // A multiple of the unit's cost: a damage stage counts 1 and the destruction 2. Three
        // stages and the destruction make 3 + 2 = 5, so 5 * 250 = 1250 is charged.
        float cost;  // in CostAmmount
    } cases[] = {{1, false, 1}, {3, false, 3}, {0, true, 2}, {3, true, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.semis) + (c.total ? " + total" : ""));
        TrainControl* t = nullptr;
        // Every case gets a level of its own, so neither the damage nor the charges of one case
        // reach the next.
        Level l([&](pf::Game& g) { t = train(g, 250.0f, true); });
        l.game.step_frame();
        // Taken after the first frame, so that whatever the start of the level charges is left out
        // of the difference.
        const float cost0 = l.level().EconomyCost;
        for (int i = 0; i < c.semis; ++i) EXPECT_TRUE(t->TrainSemiDestroy());
        if (c.total) {
            EXPECT_TRUE(t->TrainTotalDestroy());
            // The refused calls come before the cost is compared, so a call that returned false
            // but still charged would fail the test too.
            EXPECT_FALSE(t->TrainTotalDestroy()) << "once";
            EXPECT_FALSE(t->TrainSemiDestroy()) << "nothing left to damage";
        }
        EXPECT_FLOAT_EQ(l.level().EconomyCost - cost0, c.cost * 250.0f);
    }
}

TEST(Trains, TheDestroyedUnitGoesAndItsCarriagesFallFreeAsWrecks) {
    TrainControl* t = nullptr;
    Level l([&](pf::Game& g) { t = train(g, 100.0f, true); });
    l.game.step_frame();
    EXPECT_TRUE(t->TrainTotalDestroy());
    // The unit is switched off and not deleted, which is why t may still be used below.
    EXPECT_FALSE(t->object().active_self());
    EXPECT_EQ(l.roots_called("TrainBoom"), 1);
    // Both handles are checked before use. The carriages have to leave the unit: active() also
    // depends on the parents, so a carriage still hanging under the switched-off unit would not
    // count as active.
    for (const pf::Handle<pf::Object>* c : {&t->TrainP1, &t->TrainP2}) {
        ASSERT_TRUE(*c);
        EXPECT_EQ((*c)->parent(), nullptr);
        EXPECT_TRUE((*c)->active());
        EXPECT_FALSE((*c)->get_component<pf::RigidBody>()->is_kinematic());
        EXPECT_TRUE((*c)->get_component<pf::RigidBody>()->use_gravity());
    }
    EXPECT_EQ(mesh_of(t->TrainP1), "Sphere") << "by hand: carriage 1 the first wreck mesh";
    EXPECT_EQ(mesh_of(t->TrainP2), "Capsule");
    // The height is read after the destruction, so the drop measured over the next second comes
    // from the freed body's own fall.
    const float y = t->TrainP1->position().y;
    l.step_game_seconds(1.0);
    EXPECT_LT(t->TrainP1->position().y, y) << "falling";
}

TEST(Trains, DrawnWreckMeshesTwoGivesTheFirstOneTheSecond) {
    // The first draw belongs to carriage 1 and the second to carriage 2. A 2 picks the first mesh
    // (Sphere) and a 1 the second (Capsule). The draws are independent, so both carriages may end
    // up with the same mesh, as in the last two cases.
    struct Case {
        int draw1, draw2;
        const char *mesh1, *mesh2;
    } cases[] = {{2, 1, "Sphere", "Capsule"}, {1, 1, "Capsule", "Capsule"}, {2, 2, "Sphere", "Sphere"}};
    for (const Case& c : cases) {
        TrainControl* t = nullptr;
        Level l([&](pf::Game& g) { t = train(g, 0.0f, false); });
        // The first frame runs the unit's own start. It has to pass before the draws are forced,
        // or that start would use them up and the second one below would draw freely.
        l.game.step_frame();
        l.game.random().force_int(c.draw1);
        l.game.random().force_int(c.draw2);
        t->on_start();  // again, with known draws
        // wreck_mesh() tells which mesh was chosen without having to destroy the train.
        EXPECT_EQ(t->wreck_mesh(1), c.mesh1);
        EXPECT_EQ(t->wreck_mesh(2), c.mesh2);
    }
}

TEST(Trains, AWheelSetFallsApartIntoItsSixPartsOnce) {
    TrainWheelControl* w = nullptr;
    Level l([&](pf::Game& g) {
        pf::Object* unit = g.create_object("Unit");
        // The set hangs under a unit and the parts under the set, so the test can see two separate
        // detachments: the set from the unit, and the parts from the set.
        pf::Object* set = g.create_object("Wheels", unit);
        set->set_tag(tag::TrainWheel);
        set->add_component<pf::BoxCollider>(pf::Vec3(2.0f));
        w = set->add_component<TrainWheelControl>();
        w->Wheel1 = part(g, "Wheel1", set, true);
        w->Wheel2 = part(g, "Wheel2", set, true);
        w->SupportFrame1 = part(g, "Frame1", set, true);
        w->SupportFrame2 = part(g, "Frame2", set, true);
        w->SupportFrame3 = part(g, "Frame3", set, true);
        w->Spring = part(g, "Spring", set, true);
    });
    l.game.step_frame();
    EXPECT_TRUE(w->SemiDamage());
    // The second call must report false, since the set has already come apart.
    EXPECT_FALSE(w->SemiDamage());
    EXPECT_EQ(w->object().parent(), nullptr);
    // The set's own collider turns into a trigger while the parts turn solid, so the emptied set
    // no longer blocks the pieces that fell out of it.
    EXPECT_TRUE(w->object().get_component<pf::BoxCollider>()->is_trigger());
    for (const auto* p : {&w->Wheel1, &w->Wheel2, &w->SupportFrame1, &w->SupportFrame2, &w->SupportFrame3, &w->Spring}) {
        EXPECT_EQ((*p)->parent(), nullptr);
        EXPECT_FALSE((*p)->get_component<pf::BoxCollider>()->is_trigger());
        EXPECT_FALSE((*p)->get_component<pf::RigidBody>()->is_kinematic());
    }
}

TEST(Trains, ATwoPartVehiclesStagesRunByNameWithoutCost) {
    MilitaryExplode* m = nullptr;
    Level l([&](pf::Game& g) {
        pf::Object* v = g.create_object("Halftrack");
        v->add_component<pf::BoxCollider>(pf::Vec3(2.0f));
        v->add_component<pf::RigidBody>()->set_kinematic(true);
        m = v->add_component<MilitaryExplode>();
        m->VehicleP1 = part(g, "Front", v, false);
        m->VehicleP2 = part(g, "Back", v, false);
        // One mesh serves both halves here, as the choice between meshes is the subject of the
        // train tests.
        m->MeshTotaliDes1 = m->MeshTotaliDes2 = "Sphere";
    });
    l.game.step_frame();
    const float cost0 = l.level().EconomyCost;
    // The stages are called by string, so a method renamed in the class without its binding would
    // still compile and show up here.
    EXPECT_TRUE(m->call_method("TrainSemiDestroy"));
    EXPECT_EQ(mesh_of(m->VehicleP1), "Sphere");
    EXPECT_TRUE(m->call_method("TrainTotalDestroy"));
    // Unlike the train unit, the vehicle stays active with its halves attached: its collider is
    // switched off and the halves' bodies are let go in place.
    EXPECT_FALSE(m->object().get_component<pf::BoxCollider>()->enabled());
    EXPECT_FALSE(m->VehicleP2->get_component<pf::RigidBody>()->is_kinematic());
    EXPECT_EQ(m->VehicleP1->parent(), &m->object()) << "nothing detached";
    EXPECT_TRUE(m->object().active_self());
    EXPECT_FLOAT_EQ(l.level().EconomyCost, cost0);
}

// Builds a troop truck with one kind of soldier and a wreck. The visible mesh sits on a child,
// which is what Truck refers to, so the damaged look is checked on that child. The deploy point
// lies 4 units behind the truck's origin.
TroopTruck* truck(pf::Game& g, float health, bool extra = false) {
    pf::Object* o = g.create_object(obj::cmp::Militarytruck_transport);
    o->set_tag(tag::Metalsurface);
    o->add_component<pf::BoxCollider>(pf::Vec3(2.5f, 2.5f, 6.0f));
    auto* t = o->add_component<TroopTruck>();
    t->Troops = {{"Trooper"}};
    pf::Object* door = g.create_object("Door", o);
    door->set_local_position({0, 0, -4});
    t->DeployPoint = door;
    pf::Object* body = g.create_object("Body", o);
    body->add_component<pf::MeshRenderer>()->set_mesh("Cube");
    t->Truck = body;
    t->TruckHealth = health;
    t->TruckDestroy = {{"TruckWreck"}};
    t->ExtraGuys = extra;
    return t;
}

TEST(TroopTrucks, UnloadsFourOrSixByThePopulationSettingOnceAndTheFirstAfterFiveToTwelveSeconds) {
    struct Case {
        const char* units;  // nullptr: absent
        // ExtraGuys as set on the truck itself. Either this or the MAXUNITSON setting raises the
        // load from four to six; the setting is not needed when the flag is already on.
        bool editor_extra;
        int soldiers;
    } cases[] = {{nullptr, false, 4}, {"MAXUNITSOFF", false, 4}, {"MAXUNITSON", false, 6}, {nullptr, true, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units ? c.units : "absent");
        TroopTruck* t = nullptr;
        Level l([&](pf::Game& g) { t = truck(g, 2000.0f, c.editor_extra); }, c.units);
        l.game.step_frame();
        const double t0 = l.game.time().time;
        t->DeployTroops();
        t->DeployTroops();  // the sweep again: nothing more
        // The limit of 13 s lies just above the longest allowed wait of 12 s, so a truck that
        // never unloads ends the case here.
        ASSERT_TRUE(l.step_until([&] { return t->unloaded() > 0; }, 13.0));
        const double first = l.game.time().time - t0;
        // The 0.03 s on both ends allows for the wait ending on a whole game step.
        EXPECT_GE(first, 5.3 - 0.03);
        EXPECT_LE(first, 12.0 + 0.03);
        // Long enough for the remaining soldiers, and also for a second series from the repeated
        // call to show up in the count. unloaded() counts those let out, whether or not the
        // population setting keeps them afterwards.
        l.step_game_seconds(15.0);
        EXPECT_EQ(t->unloaded(), c.soldiers);
        // The reduced population thins the soldiers as it thins everyone (about half stay).
        if (!c.units || std::string(c.units) != "MAXUNITSOFF") {
            EXPECT_EQ(l.roots_called("Trooper"), c.soldiers);
        }
    }
}

TEST(TroopTrucks, TheSoldiersRunUnlessNotRunningOutAndLeaveAtFour) {
    for (bool stay : {false, true}) {
        TroopTruck* t = nullptr;
        Level l([&](pf::Game& g) {
            t = truck(g, 2000.0f);
            // Set while the level is being built, so it holds before the truck's first frame.
            t->NotRunningOut = stay;
        });
        l.game.step_frame();
        t->DeployTroops();
        ASSERT_TRUE(l.step_until([&] { return t->unloaded() > 0; }, 13.0));
        // The level has no population setting, so the first soldier is not thinned out and at(0)
        // finds him.
        pf::Object* soldier = l.roots_named("Trooper").at(0);
        auto* npc = soldier->get_component<NPCcontrol>();
        EXPECT_EQ(npc->RUNTHIS2, stay) << "panicked unless told to stay";
        // Checked for both values of stay: the flag decides about the panic, not about the speed.
        EXPECT_GT(npc->mySpeed, 3.9f);
    }
}

TEST(TroopTrucks, HeavyHitsWreckItAtZeroOnceAndEndTheUnloading) {
    // The cases fit a heavy hit that takes at least 1005 and less than 2000 hit points: 1005 and
    // 500 are used up by the first hit, while 2000 survives it and falls to the second.
    struct Case {
        float health;
        int wrecked_at;
    } cases[] = {{1005, 1}, {500, 1}, {2000, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        TroopTruck* t = nullptr;
        Level l([&](pf::Game& g) { t = truck(g, c.health); });
        l.game.step_frame();
        // The unloading is started before the hits, so a wait is already running when the truck is
        // wrecked and has to be ended by the wreck.
        t->DeployTroops();
        int wrecked = 0;
        for (int i = 1; i <= 4; ++i) {
            // The hit that wrecks the truck still returns true; the ones after it return false.
            // Four hits leave at least two on the wreck in every case, and these must not create a
            // second one.
            EXPECT_EQ(t->TakeDamageTotal(), i <= c.wrecked_at) << "true until wrecked, hit " << i;
            if (!wrecked && !t->object().active_self()) wrecked = i;
        }
        EXPECT_EQ(wrecked, c.wrecked_at);
        EXPECT_EQ(l.roots_called("TruckWreck"), 1);
        // Far beyond the longest first wait of 12 s, so a soldier from an unloading that was still
        // running would have appeared.
        l.step_game_seconds(25.0);
        EXPECT_EQ(t->unloaded(), 0) << "a wrecked truck unloads nobody";
    }
}

TEST(TroopTrucks, TheDamagedLookNeedsItsMeshAndTheSmallHitLooksOnlyAtTheFirst) {
    // One truck without a damaged mesh, one with it, and one with so few hit points that the
    // second small hit takes it below zero.
    TroopTruck *plain = nullptr, *meshed = nullptr, *small = nullptr;
    Level l([&](pf::Game& g) {
        plain = truck(g, 100.0f);
        meshed = truck(g, 100.0f);
        meshed->TrucksemiDestroy = "Sphere";
        small = truck(g, 7.0f);
        small->TrucksemiDestroy = "Sphere";
        // Dust is created active and handed over before the first frame, so the check that follows
        // shows that the truck itself turns it off.
        for (TroopTruck* t : {plain, meshed, small}) {
            pf::Object* dust = g.create_object("Dust", &t->object());
            t->Dust = dust;
        }
    });
    l.game.step_frame();
    EXPECT_FALSE(plain->Dust->active_self()) << "off from the first frame";
    EXPECT_FALSE(plain->TakeSemiDestroy());
    EXPECT_FALSE(plain->Dust->active_self()) << "no damaged mesh: not even the dust";
    EXPECT_TRUE(meshed->TakeSemiDestroy());
    EXPECT_EQ(mesh_of(meshed->Truck), "Sphere");
    EXPECT_TRUE(meshed->Dust->active_self());
    EXPECT_FLOAT_EQ(meshed->TruckHealth, 100.0f) << "no hit points lost";
    small->TakeDamageSmall();  // 7 -> 2: still standing, and the look is checked on this first call only
    small->TakeDamageSmall();  // -3
    EXPECT_FLOAT_EQ(small->TruckHealth, -3.0f);
    // Still the starting mesh although the truck has a damaged one and its hit points are below
    // zero: the second small hit no longer checks the look.
    EXPECT_EQ(mesh_of(small->Truck), "Cube");
    EXPECT_FALSE(small->Dust->active_self());
}

}  // namespace
