// Road and water vehicles: hits by calibre, what a wreck counts by kind, the driver getting out, the
// route of markers and turning away from a vehicle ahead, in a level with the real level state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/clip.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "support/test_game.hpp"
#include "world/DriverCubes.hpp"
#include "world/NPCcontrol.hpp"
#include "world/VEHICLEcontrol.hpp"

namespace {

constexpr const char* kDoor = "TestCarDoor";

// Fixture for the tests in this file. The door controller, the templates and the stored MAXUNITS
// value are all in place before load() runs. The scene builder's lambda captures this and calls
// the place member, so the function given to the constructor is kept for as long as the fixture
// lives.
struct Vehicles : testsupport::TestGame {
    std::function<void(pf::Game&)> place;
    explicit Vehicles(std::function<void(pf::Game&)> p) : place(std::move(p)) {
        pf::AnimatorController door;
        door.parameters = {{std::string(param::OpenDoor), false}};
        door.states = {{.name = "Closed", .length = 1.0f}};
        pf::register_animator_controller(kDoor, door);
        for (const char* name : {"Wreck", "Boom", "Sinking"})
            game.register_template(name, [name](pf::Game& g, pf::Object* parent) { return g.create_object(name, parent); });
        game.register_template("Driver", [](pf::Game& g, pf::Object* parent) {
            pf::Object* o = g.create_object("Driver", parent);
            o->set_tag(tag::NPC);
            o->add_component<NPCcontrol>()->Human = true;
            return o;
        });
        store().set_string(keys::MAXUNITS.name, "MAXUNITSON");
        build_level_scenes_with([this](pf::Game& g) { place(g); });
        load();
    }
    // Steps frames until game time has moved on by the given seconds. The 1e-9 slack keeps
    // rounding in the summed time from costing an extra frame. ASSERT_TRUE returns only from this
    // helper, so after a time-out the calling test carries on with a recorded failure.
    void run_for(double seconds) {
        const double end = game.time().time + seconds;
        ASSERT_TRUE(step_until([&] { return game.time().time >= end - 1e-9; }, seconds + 1.0));
    }
};

// A vehicle with a body, a door animator, a driver's seat and door, and wreck templates.
VEHICLEcontrol* vehicle(pf::Game& g, const pf::Vec3& at, const std::function<void(VEHICLEcontrol&)>& setup = {}) {
    // Every link and template list gets a working default first and setup runs last, so a test can
    // override or clear any of them. The vehicle is kinematic, so gravity and contacts do not move
    // it.
    pf::Object* o = g.create_object("Vehicle");
    o->set_tag(tag::CAR);
    o->set_position(at);
    o->add_component<pf::BoxCollider>(pf::Vec3(2.0f, 1.5f, 4.0f));
    o->add_component<pf::RigidBody>()->set_kinematic(true);
    auto* v = o->add_component<VEHICLEcontrol>();
    pf::Object* body = g.create_object("Body", o);
    body->add_component<pf::Animator>()->set_controller(kDoor);
    v->CAR = body;
    pf::Object* seat = g.create_object("Seat", o);
    // Two units to the left of the vehicle: with the vehicle at (0, 1, 0) the seat is at (-2, 1,
    // 0), the point the driver test measures from.
    seat->set_local_position({-2.0f, 0.0f, 0.0f});
    v->SurvivorSpawn = seat;
    pf::Object* door = g.create_object("Door", o);
    door->add_component<pf::BoxCollider>(pf::Vec3(0.1f, 1.0f, 1.0f));
    v->DriverDoor = door;
    v->Survivor = {{"Driver"}};
    v->DESTROYEDcar = {{"Wreck"}};
    v->CarExplosion = {{"Boom"}};
    v->BoatSink = {{"Sinking"}};
    if (setup) setup(*v);
    return v;
}

// One stop on the route. The DriveCube tag marks it as available; the route test sees the tag
// change to DriveFocus once a car has reached it.
pf::Object* marker(pf::Game& g, const char* name, const pf::Vec3& at) {
    pf::Object* m = g.create_object(name);
    m->set_tag(tag::DriveCube);
    m->set_position(at);
    m->add_component<DriverCubes>();
    return m;
}

// Counts active root objects only, so something spawned under a parent or switched off is not
// included. Each root adds 1 or 0, because the whole condition is a bool.
int count_named(pf::Game& g, std::string_view name) {
    std::vector<pf::Object*> roots;
    g.roots(roots);
    int n = 0;
    for (pf::Object* r : roots) n += r->name() == name && r->active();
    return n;
}

TEST(Vehicles, HitsByCalibreKillTheEngineOrDestroyAndAMilitaryVehicleHasASecondPool) {
    using Op = bool (VEHICLEcontrol::*)();
    // One row is one fresh vehicle hit ten times by the same calibre. The two expected numbers are
    // independent: the medium hit on a military vehicle kills the engine at hit 4, but the wreck
    // comes only at hit 7, when the second pool is gone too.
    struct Case {
        const char* what;
        bool military, submarine;
        float health;
        Op hit;
        int engine_dies_at, destroyed_at;  // hit number (0: not within 10 hits)
    } cases[] = {
        {"civilian, small", false, false, 20, &VEHICLEcontrol::HealthHit, 4, 0},
        {"civilian, medium", false, false, 100, &VEHICLEcontrol::HealthHitmedium, 4, 0},
        {"civilian, big", false, false, 150, &VEHICLEcontrol::HealthHitBig, 1, 1},
        {"civilian, big, sturdy", false, false, 300, &VEHICLEcontrol::HealthHitBig, 2, 2},
        {"submarine, big", false, true, 1400, &VEHICLEcontrol::HealthHitBig, 2, 2},
        {"military, medium: the second pool of 200 goes at the seventh", true, false, 100,
         &VEHICLEcontrol::HealthHitmedium, 4, 7},
        {"military, small: the second pool stays", true, false, 20, &VEHICLEcontrol::HealthHit, 4, 0},
        {"military, big: both pools fall", true, false, 500, &VEHICLEcontrol::HealthHitBig, 4, 4},
        {"military, massive", true, false, 1000, &VEHICLEcontrol::HealthHitBMassive, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VEHICLEcontrol* v = nullptr;
        Vehicles t([&](pf::Game& g) {
            v = vehicle(g, {0, 1, 0}, [&](VEHICLEcontrol& p) {
                p.MilitaryVehicle = c.military;
                p.SUBmarine = c.submarine;
                p.CarHealth = c.health;
                // Keeps the driver inside, so only the damage is under test.
                p.DontOpenDoor = true;
            });
        });
        t.game.step_frame();  // the set-up fills the second pool
        int engine = 0, destroyed = 0;
        for (int i = 1; i <= 10; ++i) {
            // Donce is true until the vehicle is destroyed. It is read before the hit, so the
            // destroying hit must still return true and every later one false: for the civilian
            // under big rounds, hit 1 returns true and hits 2 to 10 return false.
            const bool was_destroyed = !v->Donce;
            EXPECT_EQ((v->*c.hit)(), !was_destroyed) << "hit " << i << ": a hit runs while not destroyed";
            // Notes only the first hit after which the state holds; 0 means it has not happened
            // yet. Both states are checked after the same hit, so one round may set both, as in
            // the row with 1 and 1.
            if (!engine && v->EngineDies) engine = i;
            if (!destroyed && !v->Donce) destroyed = i;
        }
        EXPECT_EQ(engine, c.engine_dies_at);
        EXPECT_EQ(destroyed, c.destroyed_at);
    }
}

TEST(Vehicles, AWreckCountsByKindWithItsTemplatesAndNews) {
    // Expected level counters after one wreck. The countasCiv row shows that the flag moves the
    // wreck from MilitaryUnits to the car counter and drops the 3 military casualties, while the
    // cost of 499 and the wreck staying active remain as for a military vehicle.
    struct Case {
        const char* what;
        bool military, as_civilian, boat;
        float cars, units, boats, civ, mil, cost;
        bool stays;
    } cases[] = {
        // Forced draws at the top of each range.
        {"civilian", false, false, false, 1, 0, 0, 0, 0, 799, false},
        {"military", true, false, false, 0, 1, 0, 0, 3, 499, true},
        {"military counted as civilian", true, true, false, 1, 0, 0, 0, 0, 499, true},
        {"boat", false, false, true, 0, 0, 1, 4, 24, 0, false},
        {"military boat", true, false, true, 0, 0, 1, 4, 24, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VEHICLEcontrol* v = nullptr;
        Vehicles t([&](pf::Game& g) {
            v = vehicle(g, {0, 1, 0}, [&](VEHICLEcontrol& p) {
                p.MilitaryVehicle = c.military;
                p.countasCiv = c.as_civilian;
                p.BoatShip = c.boat;
                p.RecordNews = true;
                p.TypeOfVehicleNews = "TANK";
            });
        });
        LevelPointControl& lv = t.level();
        // The cost is compared as a difference, so whatever the level had already added to
        // EconomyCost does not matter.
        const float cost0 = lv.EconomyCost;
        // Queued after the level has loaded, so that the wreck's own draws take them. The value
        // lies far above the expected results, which are the upper ends, such as 799 for the
        // civilian's cost.
        for (int i = 0; i < 4; ++i) t.game.random().force_int(100000);
        EXPECT_TRUE(v->TotalDestroy());
        // The counters below are read after both calls, so a second wreck that still counted would
        // show up, for example as 2 cars instead of 1.
        EXPECT_FALSE(v->TotalDestroy()) << "once";
        EXPECT_FLOAT_EQ(lv.CARtruckcounter, c.cars);
        EXPECT_FLOAT_EQ(lv.MilitaryUnits, c.units);
        EXPECT_FLOAT_EQ(lv.BoatsSubsDestroyed, c.boats);
        EXPECT_FLOAT_EQ(lv.CasultiescounterCIV, c.civ);
        EXPECT_FLOAT_EQ(lv.CasultiescounterMIL, c.mil);
        EXPECT_FLOAT_EQ(lv.Casulties, c.civ + c.mil);
        EXPECT_FLOAT_EQ(lv.EconomyCost - cost0, c.cost);
        // Military vehicles stay active as wrecks, even when counted as civilian; the others
        // switch their object off.
        EXPECT_EQ(v->object().active_self(), c.stays);
        EXPECT_TRUE(v->EngineDies) << "a wreck's engine is dead too";
        EXPECT_EQ(count_named(t.game, "Wreck"), 1);
        EXPECT_EQ(count_named(t.game, "Boom"), 1);
        EXPECT_EQ(t.store().get_string(keys::BRAKINGNEWSvehicle.name), flag::VehicleDestroyed);
        EXPECT_EQ(t.store().get_string(keys::BRAKINGNEWSvehicletype.name), "TANK");
    }
}

// With no wreck template, driver, seat, door or body, the destruction must still run to its end:
// the explosion appears, the car is counted and the object is switched off.
TEST(Vehicles, EmptyListsAndMissingLinksSkipOnlyTheirStep) {
    VEHICLEcontrol* v = nullptr;
    pf::Handle<pf::Object> tank;
    Vehicles t([&](pf::Game& g) {
        v = vehicle(g, {0, 1, 0}, [&](VEHICLEcontrol& p) {
            p.FuelTruck = true;
            p.DESTROYEDcar.clear();
            p.Survivor.clear();
            p.SurvivorSpawn.reset();
            p.DriverDoor.reset();
            p.CAR.reset();
        });
    });
    for (int i = 0; i < 4; ++i) t.game.random().force_int(100000);
    EXPECT_TRUE(v->TotalDestroy());
    EXPECT_EQ(count_named(t.game, "Wreck"), 0);
    EXPECT_EQ(count_named(t.game, "Boom"), 1);
    EXPECT_FLOAT_EQ(t.level().CARtruckcounter, 1.0f);
    EXPECT_FALSE(v->object().active_self());
    // Waits well past the 0.3 s after which a driver would get out, so a late spawn from the empty
    // list would be seen.
    t.run_for(1.0);
    EXPECT_EQ(count_named(t.game, "Driver"), 0);
}

TEST(Vehicles, AShotCarsDriverGetsOutAndRunsButNotFromAWreckUnlessABlastClearedTheFlag) {
    // The action runs after the first frame, on a vehicle that is already set up. With a health of
    // 100 a single big round is enough to destroy it.
    struct Case {
        const char* what;
        std::function<void(VEHICLEcontrol&)> act;
        int drivers;
    } cases[] = {
        {"engine shot dead", [](VEHICLEcontrol& v) { v.EngineDie(); }, 1},
        {"no door opening", [](VEHICLEcontrol& v) { v.DontOpenDoor = true; v.EngineDie(); }, 0},
        {"destroyed by a big round", [](VEHICLEcontrol& v) { v.HealthHitBig(); }, 0},
        {"destroyed by a blast that clears NoSurvivors after its hit",
         [](VEHICLEcontrol& v) {
             // The order is the point of this row: the hit comes first and the flag is cleared
             // afterwards. A driver is still expected, so the decision must fall after the hit has
             // returned, during the wait before he gets out.
             v.HealthHitBig();
             v.NoSurvivors = false;
         },
         1},
        {"military", [](VEHICLEcontrol& v) { v.MilitaryVehicle = true; v.EngineDie(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VEHICLEcontrol* v = nullptr;
        Vehicles t([&](pf::Game& g) { v = vehicle(g, {0, 1, 0}, [](VEHICLEcontrol& p) { p.CarHealth = 100; }); });
        t.game.step_frame();
        c.act(*v);
        if (c.drivers) {
            // No frame is stepped between the action and this check, so the door has to be told to
            // open within the call itself, ahead of the driver.
            EXPECT_TRUE(v->CAR->get_component<pf::Animator>()->get_bool(param::OpenDoor));
        }
        // The two waits of 0.2 s put one check on either side of the 0.3 s delay: nobody at 0.2 s,
        // the driver at 0.4 s.
        t.run_for(0.2);
        EXPECT_EQ(count_named(t.game, "Driver"), 0) << "not before 0.3 s";
        t.run_for(0.2);
        EXPECT_EQ(count_named(t.game, "Driver"), c.drivers);
        if (c.drivers) {
            pf::Object* man = t.game.find("Driver");
            ASSERT_NE(man, nullptr);
            auto* npc = man->get_component<NPCcontrol>();
            EXPECT_GT(npc->mySpeed, 3.9f) << "out of the car at 4 (people start at 3)";
            EXPECT_FALSE(npc->RUNTHIS2) << "it panicked";
            // He has been out for about 0.1 s, which at speed 4 is some 0.4 units, so he must
            // still be within 1 unit of the seat.
            EXPECT_LT(pf::distance(man->position(), pf::Vec3(-2, 1, 0)), 1.0f) << "from the driver's seat";
        }
        // A second engine death lets nobody else out.
        EXPECT_FALSE(v->EngineDie());
        t.run_for(1.0);
        EXPECT_EQ(count_named(t.game, "Driver"), c.drivers);
    }
}

TEST(Vehicles, WokenCarsDriveTheMarkersAndAReachedMarkerDropsOutFor33Seconds) {
    VEHICLEcontrol *first = nullptr, *second = nullptr, *sleeper = nullptr;
    pf::Handle<pf::Object> near, far;
    Vehicles t([&](pf::Game& g) {
        near = marker(g, "Near", {0, 1, 30});
        far = marker(g, "Far", {0, 1, 90});
        first = vehicle(g, {0, 1, 0}, [](VEHICLEcontrol& p) {
            p.DontDisable = true;
            p.mySpeed = 8;
        });
        second = vehicle(g, {-6, 1, -25}, [](VEHICLEcontrol& p) {
            p.DontDisable = true;
            p.mySpeed = 8;
        });
        // Unlike the other two it leaves DontDisable unset, so its first frame hides the body and
        // disables the component. Its position is compared later to show that it never drove.
        sleeper = vehicle(g, {40, 1, 0}, [](VEHICLEcontrol& p) { p.mySpeed = 8; });
    });
    t.game.step_frame();
    EXPECT_TRUE(first->CAR->active_self());
    EXPECT_FALSE(sleeper->CAR->active_self()) << "hidden until the sweep";
    EXPECT_FALSE(sleeper->enabled());
    const pf::Vec3 sleeper_at = sleeper->object().position();
    // At speed 8 a car covers at most about 48 units in 6 s: past the near marker at 30, but short
    // of the far one at 90, which must therefore be its target now.
    t.run_for(6.0);
    EXPECT_EQ(near->tag_name(), tag::DriveFocus) << "reached";
    EXPECT_GT(first->object().position().z, 30.0f);
    EXPECT_EQ(first->myTarget.get(), far.get());
    t.run_for(3.0);
    EXPECT_EQ(second->myTarget.get(), far.get()) << "the second one heads for the next marker";
    EXPECT_EQ(sleeper->object().position(), sleeper_at);
    // This brings the clock to 36 s and the next wait to 39 s. The near marker was reached within
    // the first 6 s, so with 33 s out of the route it has to be back by the last check; still
    // being out at 36 s means it was reached after the third second.
    t.run_for(27.0);
    EXPECT_EQ(near->tag_name(), tag::DriveFocus) << "out of the route for 33 s";
    t.run_for(3.0);
    EXPECT_EQ(near->tag_name(), tag::DriveCube) << "back in the route 33 s after it was reached";
}

TEST(Vehicles, AWokenCarBeforeItsFirstFrameStaysAwake) {
    VEHICLEcontrol* v = nullptr;
    Vehicles t([&](pf::Game& g) {
        marker(g, "Ahead", {0, 1, 60});
        v = vehicle(g, {0, 1, 0}, [](VEHICLEcontrol& p) { p.mySpeed = 5; });
        // Called while the scene is being built, before any frame. DontDisable is unset, so the
        // first frame's set-up would otherwise put the car to sleep like the sleeper in the route
        // test.
        v->CarSpawnStart();
    });
    t.run_for(2.0);
    EXPECT_TRUE(v->enabled());
    EXPECT_TRUE(v->CAR->active_self());
    // Two seconds at speed 5 would give 10 units; half of that is enough to prove that it drives.
    EXPECT_GT(v->object().position().z, 5.0f);
}

TEST(Vehicles, NoseToTailTheRearOneHootsOnceTurnsAwayForTwoSecondsThenMayHootAgain) {
    VEHICLEcontrol *rear = nullptr;
    Vehicles t([&](pf::Game& g) {
        // Far enough away that it is not reached during the test and stays the rear car's target.
        marker(g, "Ahead", {0, 1, 400});
        // The centres are 5 apart and each box is 4 long, which leaves a gap of 1 unit between the
        // two vehicles.
        vehicle(g, {0, 1, 5}, [](VEHICLEcontrol& p) {
            p.DontDisable = true;
            p.NeverMove = true;  // parked in the way
        });
        rear = vehicle(g, {0, 1, 0}, [](VEHICLEcontrol& p) {
            p.DontDisable = true;
            p.mySpeed = 0.5f;
            p.playsound = {pf::find_clip("CarHorn", false)};
        });
    });
    t.game.step_frame();
    ASSERT_TRUE(t.step_until([&] { return !rear->NoObsticals; }, 2.0));
    // hoot is true while the car may still sound its horn, so false means that it has just done
    // so.
    EXPECT_FALSE(rear->hoot) << "hooted";
    // 1.5 s falls inside the two seconds of turning away, and the further 0.7 s makes 2.2 s, just
    // past them. By then the car may have met the parked one again, so the last check accepts
    // either state.
    t.run_for(1.5);
    EXPECT_FALSE(rear->NoObsticals);
    t.run_for(0.7);
    EXPECT_TRUE(rear->NoObsticals || !rear->hoot) << "heads for its marker again, or met the car again";
}

TEST(Vehicles, ASinkingBoatLeavesItsSinkTemplateAndGoes) {
    VEHICLEcontrol* boat = nullptr;
    Vehicles t([&](pf::Game& g) {
        marker(g, "Ahead", {0, 0, 400});
        boat = vehicle(g, {0, 0, 0}, [&](VEHICLEcontrol& p) {
            p.BoatShip = true;
            p.DontDisable = true;
            p.mySpeed = 3;
            p.SinkSpeed = 10;
            p.Shaddow = &p.object();
        });
    });
    t.game.step_frame();
    const float y0 = boat->object().position().y;
    // For a boat the death of the engine is enough to start the sinking; no call to TotalDestroy
    // is needed. The height is read before it, so the later comparison measures the sinking alone.
    EXPECT_TRUE(boat->EngineDie());
    t.run_for(1.6);
    EXPECT_EQ(count_named(t.game, "Sinking"), 1);
    EXPECT_LT(boat->object().position().y, y0);
    // The sinking takes a while, so the boat is still moving down at the first check and is only
    // expected to be switched off after this long wait.
    t.run_for(25.0);
    EXPECT_FALSE(boat->object().active_self());
}

}  // namespace
