// Contact and trigger events: who gets them, when, and what handlers may do while they run.
#include <algorithm>

#include "physics_fixture.hpp"

namespace {

using namespace phys_test;
using pf::Vec3;

TEST_F(PhysicsWorld, FallingBodyGetsOneCollisionEnterOnBothSides) {
    ground();
    pf::Object* ball = sphere("Ball", {0, 2, 0}, 0.5f, Body::Dynamic);
    steps(100);  // lands and comes to rest
    EXPECT_EQ(count("Ball collision Ground"), 1u);
    EXPECT_EQ(count("Ground collision Ball"), 1u);
    auto* log = ball->get_component<EventLog>();
    ASSERT_EQ(log->collisions.size(), 1u);
    const pf::Collision& c = log->collisions[0];
    EXPECT_EQ(&c.self->object(), ball);
    EXPECT_EQ(c.other->object().name(), "Ground");
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-3f);  // from the ground towards the ball
    EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.05f);
    // The ground rises towards the falling ball: about the speed of a 1.5 m fall.
    EXPECT_NEAR(c.relative_velocity.y, std::sqrt(2 * 9.81f * 1.5f), 0.6f);
    const pf::Collision& g = game.find("Ground")->get_component<EventLog>()->collisions.at(0);
    EXPECT_NEAR(g.contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(g.relative_velocity.y, -c.relative_velocity.y, 1e-5f);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.05f);
}

// Trigger rules, each case a scene of two objects and the lines it must and must not produce.
struct TriggerCase {
    const char* what;
    Body mover_body;
    bool mover_trigger;
    Body zone_body;
    bool zone_trigger;
    bool events;
};

class TriggerRules : public PhysicsWorld, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerRules, EnterStayExitNeedABodyOnOneSide) {
    const TriggerCase& tc = GetParam();
    box("Zone", {0, 0, 0}, {2, 2, 2}, tc.zone_body, tc.zone_trigger);
    pf::Object* mover = box("Mover", {-5, 0, 0}, {1, 1, 1}, tc.mover_body, tc.mover_trigger);
    if (auto* rb = mover->get_component<pf::RigidBody>()) rb->set_use_gravity(false);
    if (auto* rb = game.find("Zone")->get_component<pf::RigidBody>()) rb->set_use_gravity(false);
    steps(2);
    EXPECT_TRUE(journal.empty()) << tc.what;
    mover->set_position({0, 0, 0});
    steps(3);
    mover->set_position({5, 0, 0});
    steps(2);
    if (tc.events) {
        EXPECT_EQ(count("Mover enter Zone"), 1u) << tc.what;
        EXPECT_EQ(count("Zone enter Mover"), 1u) << tc.what;
        EXPECT_EQ(count("Mover stay Zone"), 2u) << tc.what;
        EXPECT_EQ(count("Mover exit Zone"), 1u) << tc.what;
        EXPECT_EQ(count("Zone exit Mover"), 1u) << tc.what;
    } else {
        EXPECT_TRUE(journal.empty()) << tc.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerRules,
    ::testing::Values(TriggerCase{"kinematic collider into static trigger", Body::Kinematic, false, Body::None, true, true},
                      TriggerCase{"kinematic trigger over static collider", Body::Kinematic, true, Body::None, false, true},
                      TriggerCase{"trigger meets trigger, body on one side", Body::Kinematic, true, Body::None, true, true},
                      TriggerCase{"kinematic trigger meets kinematic body", Body::Kinematic, true, Body::Kinematic, false, true},
                      TriggerCase{"no body on either side", Body::None, false, Body::None, true, false},
                      TriggerCase{"two static triggers", Body::None, true, Body::None, true, false},
                      TriggerCase{"kinematic solid against static solid", Body::Kinematic, false, Body::None, false, false}));

TEST_F(PhysicsWorld, OverlapAtTheFirstStepGivesAnEnter) {
    box("Zone", {0, 0, 0}, {4, 4, 4}, Body::None, true);
    pf::Object* b = sphere("Bomb", {0, 0, 0}, 0.5f, Body::Dynamic);
    b->get_component<pf::RigidBody>()->set_use_gravity(false);
    steps(1);
    EXPECT_EQ(journal, (Journal{"Zone enter Bomb", "Bomb enter Zone"}));
}

TEST_F(PhysicsWorld, NoExitForAPartnerDeactivatedOrDestroyed) {
    for (bool destroy : {false, true}) {
        journal.clear();
        pf::Object* zone = box("Zone", {0, 0, 0}, {4, 4, 4}, Body::None, true);
        pf::Object* m = box("Mover", {0, 0, 0}, {1, 1, 1}, Body::Kinematic);
        steps(2);
        ASSERT_TRUE(has("Zone enter Mover"));
        if (destroy) {
            game.destroy(m);
            steps(1);  // a destroyed object stays (and stays in the world) to the end of the frame
        } else {
            m->set_active(false);
        }
        journal.clear();
        steps(3);
        EXPECT_TRUE(journal.empty()) << destroy;  // no stay, and no exit either
        game.destroy(zone);
        if (!destroy) game.destroy(m);
        steps(1);
    }
}

TEST_F(PhysicsWorld, ReenabledColliderEntersAgain) {
    box("Zone", {0, 0, 0}, {4, 4, 4}, Body::None, true);
    pf::Object* m = box("Mover", {0, 0, 0}, {1, 1, 1}, Body::Kinematic);
    steps(1);
    auto* col = m->get_component<pf::BoxCollider>();
    col->set_enabled(false);
    steps(1);
    col->set_enabled(true);
    steps(1);
    EXPECT_EQ(count("Zone enter Mover"), 2u);
    EXPECT_EQ(count("Zone exit Mover"), 0u);
}

TEST_F(PhysicsWorld, ChildColliderEventsReachChildAndBodyObjects) {
    ground();
    pf::Object* car = game.create_object("Car");
    car->set_position({0, 3, 0});
    car->add_component<pf::RigidBody>();
    car->add_component<EventLog>(&journal);
    pf::Object* wheel = game.create_object("Wheel", car);
    wheel->set_local_position({0, -1, 0});
    wheel->add_component<pf::SphereCollider>(0.5f);
    wheel->add_component<EventLog>(&journal);
    steps(120);
    EXPECT_EQ(count("Wheel collision Ground"), 1u);
    EXPECT_EQ(count("Car collision Ground"), 1u);
    EXPECT_EQ(count("Ground collision Wheel"), 1u);
    EXPECT_EQ(wheel->get_component<pf::SphereCollider>()->attached_rigidbody(), car->get_component<pf::RigidBody>());
    // The wheel carries the car: it rests on the ground, the car above it.
    EXPECT_NEAR(wheel->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(car->position().y, 1.5f, 0.05f);
}

TEST_F(PhysicsWorld, LayersThatDoNotCollideGiveNoContactAndNoEvent) {
    ground();
    pf::Object* ball = sphere("Ball", {0, 2, 0}, 0.5f, Body::Dynamic);
    ball->set_layer(9);
    physics.set_layer_collision(0, 9, false);
    steps(50);
    EXPECT_TRUE(journal.empty());
    EXPECT_LT(ball->position().y, -2.0f);  // fell through
    physics.set_layer_collision(0, 9, true);
}

// A handler that changes the world while events are being delivered.
struct Meddler : pf::Component {
    enum class Act { Deactivate, Destroy, Relayer, Spawn } act;
    pf::Handle<pf::Object> target;
    int calls = 0;
    explicit Meddler(Act a) : act(a) {}
    void on_trigger_enter(pf::Collider& other) override {
        ++calls;
        switch (act) {
            case Act::Deactivate: other.object().set_active(false); break;
            case Act::Destroy: game().destroy(&other.object()); break;
            case Act::Relayer: other.object().set_layer(9); break;
            case Act::Spawn: {
                if (target) break;
                pf::Object* o = game().create_object("Spawned");
                o->set_position(object().position());
                o->add_component<pf::SphereCollider>(0.5f);
                o->add_component<pf::RigidBody>()->set_use_gravity(false);
                target = o;
                break;
            }
        }
    }
};

struct MeddleCase {
    Meddler::Act act;
    bool mover_hears_enter;   // the mover's own enter comes after the zone's handler ran
    bool exit_later;          // the zone hears an exit later
    bool mover_alive_after;
};

class HandlersMayChangeTheWorld : public PhysicsWorld, public ::testing::WithParamInterface<MeddleCase> {};

TEST_P(HandlersMayChangeTheWorld, DeliveryStaysConsistent) {
    const MeddleCase& mc = GetParam();
    if (mc.act == Meddler::Act::Relayer) physics.set_layer_collision(0, 9, false);
    pf::Object* zone = box("Zone", {0, 0, 0}, {4, 4, 4}, Body::None, true, false);
    auto* meddler = zone->add_component<Meddler>(mc.act);
    zone->add_component<EventLog>(&journal);
    pf::Object* mover = box("Mover", {0, 0, 0}, {1, 1, 1}, Body::Kinematic);
    pf::Handle<pf::Object> hm(mover);
    steps(1);
    EXPECT_EQ(meddler->calls, 1);
    EXPECT_TRUE(has("Zone enter Mover"));
    EXPECT_EQ(has("Mover enter Zone"), mc.mover_hears_enter);
    steps(3);
    EXPECT_EQ(has("Zone exit Mover"), mc.exit_later);
    EXPECT_EQ(static_cast<bool>(hm), mc.mover_alive_after);
    if (mc.act == Meddler::Act::Spawn) {
        // The spawned body sits inside the zone: it enters at the next step, once.
        EXPECT_EQ(meddler->calls, 2);
        EXPECT_TRUE(meddler->target);
    }
    physics.set_layer_collision(0, 9, true);
}

INSTANTIATE_TEST_SUITE_P(Cases, HandlersMayChangeTheWorld,
                         ::testing::Values(MeddleCase{Meddler::Act::Deactivate, false, false, true},
                                           MeddleCase{Meddler::Act::Destroy, true, false, false},
                                           MeddleCase{Meddler::Act::Relayer, true, true, true},
                                           MeddleCase{Meddler::Act::Spawn, true, false, true}));

// Engine systems are made on first use, so a handler may well be the first user of one (a sound on
// impact); the system list then grows while the physics step, itself a system call, is running.
template <int N>
struct LateSystem : pf::System {
    explicit LateSystem(pf::Game&) {}
    int steps = 0;
    void physics_step(double) override { ++steps; }
};

struct SystemStarter : pf::Component {
    void on_collision_enter(const pf::Collision&) override { start(std::make_integer_sequence<int, 24>{}); }
    template <int... N>
    void start(std::integer_sequence<int, N...>) {
        (game().system<LateSystem<N>>(), ...);
    }
};

TEST_F(PhysicsWorld, HandlerMayBeTheFirstUserOfAnEngineSystem) {
    game.system<LateSystem<99>>();  // a system after the physics in the frame's list
    ground();
    pf::Object* ball = sphere("Ball", {0, 0.6f, 0}, 0.5f, Body::Dynamic);
    ball->add_component<SystemStarter>();
    steps(10);
    ASSERT_EQ(count("Ball collision Ground"), 1u);
    ASSERT_NE(game.find_system<LateSystem<23>>(), nullptr);
    EXPECT_GT(game.find_system<LateSystem<23>>()->steps, 0);
    EXPECT_EQ(game.find_system<LateSystem<99>>()->steps, 10);
}

TEST_F(PhysicsWorld, SceneReloadStartsAnEmptyWorld) {
    game.register_scene("Test", [](pf::Game& g) {
        pf::Object* o = g.create_object("Floor");
        o->add_component<pf::BoxCollider>(Vec3(10, 1, 10));
        pf::Object* b = g.create_object("Crate");
        b->set_position({0, 3, 0});
        b->add_component<pf::BoxCollider>();
        b->add_component<pf::RigidBody>();
    });
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(game.load_scene_now("Test"));
        steps(60);
        EXPECT_NEAR(game.find("Crate")->position().y, 1.0f, 0.05f) << i;
        pf::RaycastHit hit;
        ASSERT_TRUE(physics.raycast({0, 10, 0}, {0, -1, 0}, 20, pf::kAllLayers, hit));
        EXPECT_EQ(hit.object(), game.find("Crate"));
    }
}

}  // namespace

// Objects leaving the world take their own pairs with them and no other: every mover that stays keeps
// its stays with both zones, and a mover or zone that comes back enters afresh. The orders stress the
// bookkeeping of a proxy's pairs (the first, the last, the middle, nearly all; a zone that is every
// mover's partner).
struct LeaveCase {
    const char* what;
    std::vector<int> leave;  // movers 0..7 ("M0".."M7"); -1 is zone A, -2 zone B
};

class LeavingTheWorld : public PhysicsWorld, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTheWorld, OnlyTheLeaversPairsGo) {
    const LeaveCase& lc = GetParam();
    // Zone A covers all eight movers, zone B the last four; movers 0-3 also overlap each other.
    pf::Object* za = box("A", {0, 0, 0}, {40, 4, 4}, Body::None, true);
    pf::Object* zb = box("B", {10, 0, 0}, {18, 4, 4}, Body::None, true);
    std::vector<pf::Object*> movers;
    for (int i = 0; i < 8; ++i) {
        const float x = i < 4 ? -6.0f + 0.5f * static_cast<float>(i) : 3.0f * static_cast<float>(i - 3) + 2.0f;
        movers.push_back(box("M" + std::to_string(i), {x, 0, 0}, {1, 1, 1}, Body::Kinematic, i % 2 == 1));
    }
    steps(2);
    auto zone_of = [&](int id) { return id == -1 ? za : zb; };
    auto in_b = [](int i) { return i >= 4; };
    for (std::size_t k = 0; k < lc.leave.size(); ++k) {
        const int id = lc.leave[k];
        (id < 0 ? zone_of(id) : movers[static_cast<std::size_t>(id)])->set_active(false);
        journal.clear();
        steps(1);
        auto gone = [&](int x) {
            return std::find(lc.leave.begin(), lc.leave.begin() + static_cast<long>(k) + 1, x) !=
                   lc.leave.begin() + static_cast<long>(k) + 1;
        };
        for (int i = 0; i < 8; ++i) {
            const std::string m = "M" + std::to_string(i);
            const bool here = !gone(i);
            EXPECT_EQ(count(m + " stay A"), here && !gone(-1) ? 1u : 0u) << lc.what << " after " << k << " " << m;
            EXPECT_EQ(count(m + " stay B"), here && in_b(i) && !gone(-2) ? 1u : 0u) << lc.what << " " << m;
            EXPECT_EQ(count(m + " exit A") + count(m + " exit B"), 0u) << lc.what << " " << m;
        }
    }
    // Everything comes back: each returning pair enters once, the pairs that stayed just stay.
    for (int id : lc.leave) (id < 0 ? zone_of(id) : movers[static_cast<std::size_t>(id)])->set_active(true);
    journal.clear();
    steps(1);
    auto left = [&](int x) { return std::find(lc.leave.begin(), lc.leave.end(), x) != lc.leave.end(); };
    for (int i = 0; i < 8; ++i) {
        const std::string m = "M" + std::to_string(i);
        EXPECT_EQ(count(m + " enter A"), left(i) || left(-1) ? 1u : 0u) << lc.what << " " << m;
        EXPECT_EQ(count(m + " stay A"), left(i) || left(-1) ? 0u : 1u) << lc.what << " " << m;
        if (in_b(i)) {
            EXPECT_EQ(count(m + " enter B"), left(i) || left(-2) ? 1u : 0u) << lc.what << " " << m;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, LeavingTheWorld,
                         ::testing::Values(LeaveCase{"first mover", {0}}, LeaveCase{"last mover", {7}},
                                           LeaveCase{"middle movers", {4, 2, 5}},
                                           LeaveCase{"all but one", {7, 0, 6, 1, 5, 2, 4}},
                                           LeaveCase{"zone every mover meets", {-1}},
                                           LeaveCase{"zones then movers", {-2, 3, -1, 6}}));
