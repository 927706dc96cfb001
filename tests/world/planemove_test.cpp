// Non-hostile aircraft in a level with the real level state: the counting of a break-up by kind and
// path, one crash start whichever path comes first, round damage and engines breaking off, exactly
// one break-up, the take-off from a runway, the steering without targets, the spawner's operations
// and the fighter groups of the sky.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/store/prefs.hpp"
#include "support/test_game.hpp"
#include "world_game.hpp"
#include "world/AircraftWing.hpp"
#include "world/EnviromentControl.hpp"
#include "world/PlaneEngin.hpp"
#include "world/PlaneSpawner.hpp"
#include "world/Planemove.hpp"
#include "world/WorldTypes.hpp"

namespace {

using worldtest::Sky;

// With a body the part can fall when it is let go; without one it is a plain child, as for
// PlanHolder, which a break-up hides instead of dropping.
pf::Object* part(pf::Game& g, pf::Object* parent, const char* name, bool body = true) {
    return body ? worldtest::kinematic_part(g, parent, name) : g.create_object(name, parent);
}

// An engine starts as a trigger on the aircraft and becomes solid only when it breaks off. Smoke
// and Fire are its own children, so they go with it when it leaves the aircraft.
pf::Object* engine(pf::Game& g, pf::Object* parent, const char* name) {
    pf::Object* e = part(g, parent, name);
    e->get_component<pf::BoxCollider>()->set_trigger(true);
    auto* pe = e->add_component<PlaneEngin>();
    pe->Smoke = g.create_object("Smoke", e);
    pe->Fire = g.create_object("Fire", e);
    return e;
}

// An aircraft high in the sky with every part it needs and four engines; empty effect lists.
Planemove* aircraft(pf::Game& g, const pf::Vec3& at, const std::function<void(Planemove&)>& setup = {}) {
    pf::Object* root = g.create_object("Aircraft");
    root->set_tag(tag::Plane);
    root->set_position(at);
    root->add_component<pf::BoxCollider>(pf::Vec3(10.0f, 3.0f, 10.0f))->set_trigger(true);
    auto* body = root->add_component<pf::RigidBody>();
    // The aircraft starts kinematic and without gravity, and a crash reverses both. The crash test
    // checks exactly that change, so the start values here have to stay as they are.
    body->set_kinematic(true);
    body->set_use_gravity(false);
    auto* p = root->add_component<Planemove>();
    p->mySpeed = 10.0f;
    p->PlaneHealth = 100.0f;
    p->PlanHolder = part(g, root, "PlanHolder", false);
    p->PlaneBody = part(g, root, "PlaneBody");
    p->Cockpit = part(g, root, "Cockpit");
    p->Tail = part(g, root, "Tail");
    // Character 4 of the name is its digit, which selects the link: Wing1 has '1' there and goes
    // to p->Wing1, the other goes to p->Wing2.
    for (const char* w : {"Wing1", "Wing2"}) {
        pf::Object* wing = part(g, root, w);
        wing->add_component<AircraftWing>();
        (w[4] == '1' ? p->Wing1 : p->Wing2) = wing;
    }
    p->Engin1 = engine(g, root, "Engin1");
    p->Engin2 = engine(g, root, "Engin2");
    p->Engin3 = engine(g, root, "Engin3");
    p->Engin4 = engine(g, root, "Engin4");
    // Runs last, so a test can replace the speed of 10, the 100 hit points or any link set above,
    // and still before the aircraft's first frame.
    if (setup) setup(*p);
    return p;
}

// A trigger box with a tag. Many tests put one at y -500, far from the aircraft, and pass its
// collider to on_trigger_enter themselves, so that the contact happens at a chosen moment and only
// once.
pf::Object* tagged_box(pf::Game& g, const char* name, std::string_view tag, const pf::Vec3& at, const pf::Vec3& size) {
    pf::Object* o = g.create_object(name);
    o->set_tag(tag);
    o->set_position(at);
    o->add_component<pf::BoxCollider>(size)->set_trigger(true);
    return o;
}

// Both effects have to be on: smoke without fire does not count as burning. Their own switches are
// read, so the answer stays the same if something above the engine is hidden.
bool burning(const Planemove::Link& engine) {
    const auto* e = engine->get_component<PlaneEngin>();
    return e->Smoke->active_self() && e->Fire->active_self();
}

// Checks the books after one break-up. On the ground the victims count as civilians or as soldiers
// by kind; in the air only the total rises, and the loss adds a cost. One shared counter and one
// counter per kind go up in every row.
TEST(Aircraft, BreakUpCountsByKindAndPath) {
    enum Kind { Airliner, Small, Fighter, Drone };
    struct Case {
        const char* name;
        Kind kind;
        bool ground;
        // Forced values are used in order, so their order must follow the draws. The airliner's 3
        // on the ground gives 15 dead and the small plane's 4 gives 4. The fighter in the air
        // takes the 9 yet counts one dead, and the next value, 2000, becomes the cost.
        std::vector<int> forced;  // ground: n; air: the casualty draw (where there is one), then the cost
        float casualties, civilians, soldiers, cost;
        // A pointer to the member lets each row name the counter it expects, which is read below
        // as l.*c.counter.
        float LevelPointControl::*counter;
    } cases[] = {
        {"airliner on the ground, n 3", Airliner, true, {3}, 15, 15, 0, 0, &LevelPointControl::AirCraftcounterPlane},
        {"small plane on the ground, n 4", Small, true, {4}, 4, 4, 0, 0, &LevelPointControl::AirCraftcounterPlane},
        {"fighter on the ground, n 3", Fighter, true, {3}, 3, 0, 3, 0, &LevelPointControl::AirCraftcounterFighterJet},
        {"drone on the ground", Drone, true, {5}, 0, 0, 0, 0, &LevelPointControl::AirCraftcounterDrone},
        {"airliner in the air", Airliner, false, {47, 3999}, 47, 0, 0, 3999, &LevelPointControl::AirCraftcounterPlane},
        {"small plane in the air", Small, false, {2, 500}, 2, 0, 0, 500, &LevelPointControl::AirCraftcounterPlane},
        {"fighter in the air: exactly one", Fighter, false, {9, 2000}, 1, 0, 0, 2000,
         &LevelPointControl::AirCraftcounterFighterJet},
        {"drone in the air", Drone, false, {1999}, 0, 0, 0, 1999, &LevelPointControl::AirCraftcounterDrone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Planemove* p = nullptr;
        pf::Collider* ground = nullptr;
        Sky t([&](pf::Game& g) {
            p = aircraft(g, {0, 60, 0}, [&](Planemove& m) {
                m.Plane1 = c.kind == Airliner || c.kind == Small;
                // A small plane carries both flags, Plane1 and Plane1small. With Plane1small alone
                // the row would not describe the kind that the table means.
                m.Plane1small = c.kind == Small;
                m.Fighter1 = c.kind == Fighter;
                m.Drone1 = c.kind == Drone;
            });
            ground = tagged_box(g, "Ground", tag::Ground, {0, -500, 0}, pf::Vec3(1.0f))->get_component<pf::Collider>();
        });
        LevelPointControl& l = t.level();
        // Only the cost is measured as a difference. The casualty and aircraft counts are compared
        // as they stand, which relies on each row having its own new level.
        const float cost0 = l.EconomyCost;
        for (int v : c.forced) t.game.random().force_int(v);
        // The two ways to break up: touching something tagged as ground, or the direct call used
        // in the air.
        if (c.ground) p->on_trigger_enter(*ground);
        else p->PlaneDestroy();
        // Drops forced values that no draw has taken, so they cannot turn up in a later one.
        t.game.random().clear_forced();
        EXPECT_FLOAT_EQ(l.Casulties, c.casualties);
        EXPECT_FLOAT_EQ(l.CasultiescounterCIV, c.civilians);
        EXPECT_FLOAT_EQ(l.CasultiescounterMIL, c.soldiers);
        EXPECT_FLOAT_EQ(l.*c.counter, 1.0f);
        EXPECT_FLOAT_EQ(l.AirCraftcounter, 1.0f) << "every break-up counts one aircraft";
        EXPECT_FLOAT_EQ(l.EconomyCost - cost0, c.cost);
        // The parts come free and fall; the intact body is gone.
        EXPECT_FALSE(p->PlanHolder->active_self());
        for (const Planemove::Link* piece : {&p->PlaneBody, &p->Cockpit, &p->Tail, &p->Wing1, &p->Wing2}) {
            // A piece needs both: no parent, so that it no longer follows the aircraft, and a body
            // that is not kinematic, so that physics can move it.
            EXPECT_EQ((*piece)->parent(), nullptr);
            EXPECT_FALSE((*piece)->get_component<pf::RigidBody>()->is_kinematic());
        }
        EXPECT_TRUE(p->Wing1->get_component<AircraftWing>()->ImpactAlready);
    }
}

// A crash can start from a blast (Crashthisplane) or from rounds that use up the hit points, and
// the first to come decides the outcome. A blast writes the news and sets all engines on fire;
// rounds write nothing and leave the third engine unlit.
TEST(Aircraft, TheCrashStartsOnceAndOnlyABlastThatComesFirstWritesTheNews) {
    struct Case {
        const char* name;
        bool blast_first;
        bool news;
        bool all_engines;
    } cases[] = {{"blast first", true, true, true}, {"rounds first", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Planemove* p = nullptr;
        pf::Collider* round = nullptr;
        Sky t([&](pf::Game& g) {
            p = aircraft(g, {0, 60, 0}, [](Planemove& m) {
                m.RecordNews = true;
                m.TypeOfplaneNews = "PLANE";
                // Exactly what one AAbig round takes, so a single hit brings the aircraft to 0 and
                // starts the crash from the rounds' side.
                m.PlaneHealth = 60;
            });
            round = tagged_box(g, "Round", tag::AAbig, {0, -500, 0}, pf::Vec3(0.5f))->get_component<pf::Collider>();
        });
        t.game.step_frame();  // the engines hide their smoke and fire before their first frame
        EXPECT_FALSE(burning(p->Engin1));
        if (c.blast_first) {
            EXPECT_TRUE(p->Crashthisplane());
            // With no hit points left, the next round meets the condition that would start a crash
            // by itself. The checks below then show that it changed nothing the blast had set.
            p->PlaneHealth = 0;
            p->on_trigger_enter(*round);
        } else {
            p->on_trigger_enter(*round);  // 60 of 60: down
            EXPECT_TRUE(p->crashing);
            EXPECT_FALSE(p->Crashthisplane()) << "the crash has started already";
        }
        EXPECT_EQ(::prefs::read(t.store(), keys::BRAKINGNEWSplane), c.news ? "PlaneDestroyed" : "");
        EXPECT_EQ(::prefs::read(t.store(), keys::BRAKINGNEWSplanetype), c.news ? "PLANE" : "");
        EXPECT_TRUE(burning(p->Engin1) && burning(p->Engin2));
        // The engine that tells the two starts apart: the first two burn either way.
        EXPECT_EQ(burning(p->Engin3), c.all_engines);
        // The zone is a tag. The steering looks for objects with it, which the test with the crash
        // spots further down relies on.
        EXPECT_EQ(p->CrashZone, "CrashPoint");
        EXPECT_FALSE(p->object().get_component<pf::RigidBody>()->is_kinematic());
        EXPECT_TRUE(p->object().get_component<pf::RigidBody>()->use_gravity());
    }
}

// From 100 hit points a small round takes 10, a medium one 40 and a big one 60, so none of them
// brings the aircraft down alone. An engine has no such reserve: one hit of any calibre breaks it
// off.
TEST(Aircraft, RoundsTakeHitPointsByCalibreAndBreakAnEngineOffAtOnce) {
    struct Case {
        std::string_view tag;
        float left;
    } cases[] = {{tag::AAsmall, 90}, {tag::AAmedium, 60}, {tag::AAbig, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag));
        Planemove* p = nullptr;
        pf::Collider* round = nullptr;
        Sky t([&](pf::Game& g) {
            p = aircraft(g, {0, 60, 0});
            round = tagged_box(g, "Round", c.tag, {0, -500, 0}, pf::Vec3(0.5f))->get_component<pf::Collider>();
        });
        // Smoke and fire are on until the engines' first frame. Without this step the last check
        // would find them burning even if the hit had lit nothing.
        t.game.step_frame();
        p->on_trigger_enter(*round);
        EXPECT_FLOAT_EQ(p->PlaneHealth, c.left);
        EXPECT_FALSE(p->crashing);
        // The same round on an engine breaks it off, whatever the aircraft's hit points.
        pf::Object* e = p->Engin1.get();
        e->get_component<PlaneEngin>()->on_trigger_enter(*round);
        EXPECT_EQ(e->parent(), nullptr);
        EXPECT_FALSE(e->get_component<PlaneEngin>()->OnceOff);
        // No longer a trigger, the engine can now hit the ground and come to rest instead of
        // passing through it.
        EXPECT_FALSE(e->get_component<pf::BoxCollider>()->is_trigger());
        EXPECT_EQ(e->get_component<pf::BoxCollider>()->material(), "Crash");
        // Slightly faster than the aircraft's own 10, along the direction it is flying.
        EXPECT_EQ(e->get_component<pf::RigidBody>()->velocity(), pf::Vec3(0, 0, 11));
        EXPECT_TRUE(burning(p->Engin1));
    }
}

// Three causes compete for the same break-up: contact, the direct call and the timer that a crash
// starts. Whichever wins, the other two must find it done, or the aircraft would be counted twice.
TEST(Aircraft, ExactlyOneBreakUpWhicheverComesFirst) {
    for (bool ground_first : {true, false}) {
        SCOPED_TRACE(ground_first ? "ground first" : "air first");
        Planemove* p = nullptr;
        pf::Collider *ground = nullptr, *water = nullptr;
        Sky t([&](pf::Game& g) {
            p = aircraft(g, {0, 60, 0}, [](Planemove& m) { m.Fighter1 = true; });
            ground = tagged_box(g, "Ground", tag::BuildingSegment, {0, -500, 0}, pf::Vec3(1.0f))->get_component<pf::Collider>();
            water = tagged_box(g, "Water", tag::WaterRiver, {0, -500, 0}, pf::Vec3(1.0f))->get_component<pf::Collider>();
        });
        // Starts the crash first, so that its timer is already running when the break-up comes
        // from elsewhere.
        EXPECT_TRUE(p->Crashthisplane());
        if (ground_first) p->on_trigger_enter(*ground);
        else p->PlaneDestroy();
        // Both ways are tried again right after the first, now with water as the contact, before
        // time is given to the timer.
        p->PlaneDestroy();
        p->on_trigger_enter(*water);
        t.run_for(9.0);  // past the break-up timer
        EXPECT_FLOAT_EQ(t.level().AirCraftcounter, 1.0f);
        EXPECT_FLOAT_EQ(t.level().AirCraftcounterFighterJet, 1.0f);
        // The break-up also ends the crash state, so nothing that depends on it goes on for the
        // empty root.
        EXPECT_FALSE(p->crashing);
        EXPECT_TRUE(p->object().active()) << "the root flies on unseen until an exit";
    }
}

// Follows one take-off along its timeline: parked, a pass of the RunPoints collider, a wait of 5
// s, the roll with rising speed, then the lift-off. The times below add up, so changing one
// run_for moves all the checks after it.
TEST(Aircraft, APassingBomberStartsTheTakeOffAndTheLiftOffFollows) {
    Planemove* p = nullptr;
    pf::Collider* sweep = nullptr;
    Sky t([&](pf::Game& g) {
        p = aircraft(g, {0, 3, 0}, [](Planemove& m) {
            // EnginsOff holds the aircraft still, TakeOff marks that it starts from the runway,
            // and FighterTakeOff makes it a fighter, whose engines are hidden until they start.
            m.EnginsOff = m.TakeOff = m.FighterTakeOff = true;
            m.mySpeed = 12.0f;
        });
        sweep = tagged_box(g, "Passing", tag::RunPoints, {0, -500, 0}, pf::Vec3(1.0f))->get_component<pf::Collider>();
    });
    t.skip_slow_start();
    EXPECT_FALSE(p->Engin1->active_self()) << "a fighter's engines stay hidden while parked";
    const pf::Vec3 parked = p->object().position();
    t.run_for(1.0);
    EXPECT_EQ(p->object().position(), parked) << "parked: nothing moves";
    // Set just before the pass, so that the wait takes it and no earlier draw does. The engines
    // are still off at 4.9 s and on at 5.1 s.
    t.game.random().force_int(5);
    p->on_trigger_enter(*sweep);
    t.run_for(4.9);
    EXPECT_TRUE(p->EnginsOff);
    t.run_for(0.2);
    EXPECT_FALSE(p->EnginsOff);
    EXPECT_TRUE(p->SlowStart && p->TakeOff);
    EXPECT_TRUE(p->Engin1->active_self() && p->Engin2->active_self());
    // About 7 s after the engines start the aircraft is still rolling, and 1.1 s later the roll is
    // over, so its end lies at about 8 s.
    t.run_for(7.0);
    EXPECT_GT(p->mySpeed, 5.0f) << "the speed ramps up while rolling";
    EXPECT_TRUE(p->TakeOff);
    t.run_for(1.1);
    EXPECT_FALSE(p->TakeOff || p->SlowStart);
    // mySpeed was set to 12, but the aircraft leaves the ground with what the ramp has reached by
    // then, so it must still be below that.
    EXPECT_LT(p->mySpeed, 12.0f) << "the lift-off keeps the speed reached";
    p->on_trigger_enter(*sweep);  // a second pass starts nothing new
    EXPECT_FALSE(p->OnceSS);
}

// First there is nothing to steer for, so target and heading must stay as they were. Then crash
// spots are added to the running game, which shows that the aircraft searches again when it
// chooses and does not keep a list from its start.
TEST(Aircraft, WithoutExitsItFliesStraightOnAndACrashAimsAtCrashSpots) {
    Planemove* p = nullptr;
    Sky t([&](pf::Game& g) { p = aircraft(g, {0, 60, 0}); });
    t.skip_slow_start();
    const pf::Quat heading = p->object().rotation();
    t.run_for(3.0);
    EXPECT_FALSE(p->myTarget);
    EXPECT_EQ(p->object().rotation(), heading);
    // At speed 10 it covers about 30 in 3 s; the limit of 20 leaves room for the start.
    EXPECT_GT(p->object().position().z, 20.0f);
    // Crash spots appear; the crash steers for the nearest with a small offset at the next choice.
    pf::Object* spot = tagged_box(t.game, "Spot", tag::CrashPoint, {50, 0, 200}, pf::Vec3(1.0f));
    tagged_box(t.game, "FarSpot", tag::CrashPoint, {-900, 0, 900}, pf::Vec3(1.0f));
    p->Crashthisplane();
    // Ends the wait until the next choice of target, so that the choice falls within the 0.1 s
    // below.
    p->timeUpdate = 0.0f;
    t.run_for(0.1);
    // The near spot is under 200 units away and the far one well over 1000, so the movement during
    // the test cannot change which is nearest.
    EXPECT_EQ(p->myTarget.get(), spot);
    EXPECT_GE(p->LOOKoffset.x, -3.0f);
    EXPECT_LE(p->LOOKoffset.x, 2.0f);
    EXPECT_GE(p->LOOKoffset.y, -1.0f);
    EXPECT_LE(p->LOOKoffset.y, 0.0f);
}

// Having an exit as its target must not remove the aircraft; only the contact may. The exit
// therefore lies straight ahead, and the aircraft is looked for once before and once after the
// meeting.
TEST(Aircraft, AnExitRemovesTheAircraftOnlyWhileTouching) {
    Planemove* p = nullptr;
    Sky t([&](pf::Game& g) {
        p = aircraft(g, {0, 60, 0});
        // The box is 20 deep, so its near side is at z 30, and the aircraft reaches 5 ahead of its
        // centre. They touch with the aircraft at z 25, about 2.5 s into the flight at speed 10.
        tagged_box(g, "Exit", tag::PlaneDelete, {0, 60, 40}, pf::Vec3(20.0f));
    });
    t.skip_slow_start();
    // A handle tells when its component has been destroyed. The plain pointer p cannot show that
    // and must not be used after the exit.
    pf::Handle<Planemove> h(p);
    EXPECT_EQ(h->myTarget->name(), "Exit");
    t.run_for(1.0);
    EXPECT_TRUE(h) << "not there yet";
    t.run_for(3.0);
    EXPECT_FALSE(h) << "gone once its trigger met the exit";
}

// Goes through the spawner's own table, so an operation added there is tested without a change
// here. Each entry gives the method's name, the list it draws from and the place where it spawns.
TEST(AirTraffic, EachSpawnOperationUsesItsListAndSpawnPoint) {
    PlaneSpawner* s = nullptr;
    pf::Object* aim = nullptr;
    Sky t([&](pf::Game& g) {
        // Two bare templates are enough, as only the name, position and rotation of what is made
        // are checked.
        for (const char* name : {"A", "B"})
            g.register_template(name, [name](pf::Game& gg, pf::Object* p) { return gg.create_object(name, p); });
        pf::Object* o = g.create_object(obj::FlySpawnPoint);
        o->set_position({0, 60, 260});
        o->set_euler({0, 180, 0});
        s = o->add_component<PlaneSpawner>();
        aim = g.create_object(obj::FlyAimPoint);
        aim->set_position({-300, 40, 0});
    });
    for (const PlaneSpawner::Operation& op : PlaneSpawner::kOperations) {
        SCOPED_TRACE(std::string(op.name));
        // With a single entry the draw has one possible result, so an operation that reads another
        // list would not produce B.
        s->*op.list = {{"B"}};
        // Operations that start from the spawn point run without an aim point, which shows that
        // they do not need one.
        s->FlyAimPoint = op.from == PlaneSpawner::From::AimPoint ? aim : nullptr;
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(s->call_method(op.name));
            pf::Object* made = s->last_spawned.get();
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->name(), "B");
            const pf::Vec3 from = op.from == PlaneSpawner::From::AimPoint ? aim->position() : s->object().position();
            const pf::Vec3 d = made->position() - from;
            // LOOKoffset holds the offset of the last spawn, so place and record must agree
            // exactly. The next line checks the range: -4 to 3 sideways, -3 to 2 in height and
            // none in depth.
            EXPECT_EQ(d, s->LOOKoffset);
            EXPECT_TRUE(d.x >= -4 && d.x <= 3 && d.y >= -3 && d.y <= 2 && d.z == 0) << d.x << " " << d.y;
            // The half turn belongs to the spawner's object. The aim point is not turned, so this
            // also shows that it lends its position but not its rotation.
            EXPECT_LT(pf::distance(made->euler(), pf::Vec3(0, 180, 0)), 0.01f);
        }
        s->*op.list = {};
        // The method is still found and called, hence true. last_spawned held the object of the
        // loop above, so finding it empty proves that the call cleared it.
        EXPECT_TRUE(s->call_method(op.name));
        EXPECT_FALSE(s->last_spawned) << "an empty list creates nothing";
    }
    // The side-crossing helicopters need the aim point.
    s->ChinookSide = {{"A"}};
    s->FlyAimPoint = nullptr;
    s->SpawnChinookSide();
    EXPECT_FALSE(s->last_spawned);
}

// One draw picks the fighters and a second decides on the fly-by. The rows sit on the edges of the
// ranges: 1 and 20 give the first group, 21 and 40 the second, 41 and 48 both, 49 and 52 the F15,
// and 53 the F16. The fly-by runs for 4, 8 and 12 and not for 3 or 13.
TEST(AirTraffic, TheFighterGroupAndTheFlyByFollowTheirDraws) {
    struct Case {
        int group, flyby;
        bool mig1, mig2, f15, f16, runs;
    } cases[] = {
        {1, 4, true, false, false, false, true},    {20, 3, true, false, false, false, false},
        {21, 12, false, true, false, false, true},  {40, 13, false, true, false, false, false},
        {41, 24, true, true, false, false, false},  {48, 1, true, true, false, false, false},
        {49, 8, false, false, true, false, true},   {52, 4, false, false, true, false, true},
        {53, 12, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // A bare game: nothing else draws.
        pf::Game g;
        register_world_types();
        pf::Object* o = g.create_object("Sky");
        auto* e = o->add_component<EnviromentControl>();
        for (auto [link, name] : {std::pair{&e->FighterMig1, "Mig1"}, {&e->FighterMig2, "Mig2"}, {&e->F15, "F15"},
                                  {&e->F16, "F16"}, {&e->FigherJets, "FlyBy"}}) {
            pf::Object* group = g.create_object(name);
            // The groups start hidden, so one found active afterwards was switched on by the
            // component.
            group->set_active(false);
            *link = group;
        }
        g.random().force_int(c.group);
        g.random().force_int(c.flyby);
        g.random().force_int(5);  // the first wait
        // The order of the forced values is the order of the draws: group, fly-by, first wait,
        // then the waits between the passes. Ones keep these short, so that all passes fit into
        // the 120 s watched below.
        for (int i = 0; i < 4; ++i) g.random().force_int(1);
        g.step_frame();
        EXPECT_EQ(e->FighterMig1->active_self(), c.mig1);
        EXPECT_EQ(e->FighterMig2->active_self(), c.mig2);
        EXPECT_EQ(e->F15->active_self(), c.f15);
        EXPECT_EQ(e->F16->active_self(), c.f16);
        // The fly-by: on for 12 s at a time, five passes at most.
        double on = 0.0;
        const double end = g.time().time + 120.0;
        while (g.time().time < end) {
            g.step_frame();
            // Adds up the frames in which the fly-by is shown. Five passes of 12 s make 60 s, and
            // a sixth would make it 72, far outside the tolerance of 0.1.
            if (e->FigherJets->active_self()) on += g.time().delta;
        }
        EXPECT_EQ(e->passes, c.runs ? 5 : 0);
        EXPECT_NEAR(on, c.runs ? 60.0 : 0.0, 0.1);
    }
}

}  // namespace
