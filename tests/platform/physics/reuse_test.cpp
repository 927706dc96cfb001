// Colliders and bodies that leave the world (deactivated or disabled) and come back, as pooled
// objects do: back in, each behaves exactly like a new one.
#include <algorithm>
#include <cstring>
#include <vector>

#include "physics_fixture.hpp"

namespace {

using namespace phys_test;
using pf::Vec3;

constexpr Vec3 kStart{3, 4, 0};
constexpr Vec3 kVelocity{2, 3, 1};

// Poses of a ball thrown from kStart onto the ground, step by step.
std::vector<float> flight(pf::Game& game, pf::Object* ball, int steps) {
    std::vector<float> out;
    for (int i = 0; i < steps; ++i) {
        game.step_frame();
        const Vec3 p = ball->position();
        const pf::Quat q = ball->rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}

// A ball that flew, landed, rolled and was put away, then thrown again, follows the very path of a
// new ball thrown the same way in a new world, and tells its landing again.
TEST_F(PhysicsWorld, BodyTakenAgainFliesLikeANewOne) {
    ground();
    pf::Object* ball = sphere("Ball", {0, 2, 0}, 0.5f, Body::Dynamic);
    auto* rb = ball->get_component<pf::RigidBody>();
    rb->set_velocity({1, 0, 2});
    rb->add_torque({0, 5, 0}, pf::ForceMode::VelocityChange);
    steps(80);
    ASSERT_EQ(count("Ball collision Ground"), 1u);
    ball->set_active(false);
    ball->set_position(kStart);
    ball->set_rotation(pf::kIdentity);
    rb->set_velocity(kVelocity);
    rb->set_angular_velocity(Vec3(0.0f));
    steps(3);
    ball->set_active(true);
    const std::vector<float> reused = flight(game, ball, 90);
    EXPECT_EQ(count("Ball collision Ground"), 2u);

    Journal other_journal;
    pf::Game fresh_game;
    pf::Object* g = fresh_game.create_object("Ground");
    g->set_position({0, -0.5f, 0});
    g->add_component<pf::BoxCollider>(Vec3(100, 1, 100));
    pf::Object* fresh = fresh_game.create_object("Ball");
    fresh->set_position(kStart);
    fresh->add_component<pf::SphereCollider>(0.5f);
    fresh->add_component<pf::RigidBody>()->set_velocity(kVelocity);
    fresh->add_component<EventLog>(&other_journal);
    const std::vector<float> made = flight(fresh_game, fresh, 90);
    ASSERT_EQ(reused.size(), made.size());
    EXPECT_EQ(std::memcmp(reused.data(), made.data(), made.size() * sizeof(float)), 0);
    EXPECT_EQ(other_journal, (Journal{"Ball collision Ground"}));
}

// Each kind of collider leaves (the object deactivated, or the collider disabled), is moved to
// another layer while out, and comes back: it is found on its new layer only, hit by rays unless a
// trigger, and enters the zone it sits in afresh; while out it is found by nothing and gets no exit.
struct BackCase {
    const char* what;
    Body body;
    bool trigger;
    bool by_disable;
};

class ComingBack : public PhysicsWorld, public ::testing::WithParamInterface<BackCase> {};

TEST_P(ComingBack, SeenAndTouchedLikeANewCollider) {
    const BackCase& bc = GetParam();
    // The zone carries a kinematic body, so that static colliders and triggers meet it too.
    box("Zone", {0, 0, 0}, {6, 6, 6}, Body::Kinematic, true);
    pf::Object* o = box("Thing", {0, 0, 0}, {1, 1, 1}, bc.body, bc.trigger);
    if (auto* rb = o->get_component<pf::RigidBody>()) rb->set_use_gravity(false);
    auto* col = o->get_component<pf::BoxCollider>();
    steps(2);
    ASSERT_EQ(count("Thing enter Zone"), 1u) << bc.what;
    ASSERT_EQ(count("Zone enter Thing"), 1u) << bc.what;
    auto leave = [&](bool out) {
        if (bc.by_disable)
            col->set_enabled(!out);
        else
            o->set_active(!out);
    };
    leave(true);
    o->set_layer(9);
    journal.clear();
    steps(2);
    std::vector<pf::Collider*> found;
    EXPECT_EQ(physics.overlap_sphere({0, 0, 0}, 1, pf::kAllLayers, found), 1u) << bc.what;  // the zone only
    EXPECT_TRUE(journal.empty()) << bc.what;  // no stay, no exit
    leave(false);
    EXPECT_EQ(physics.overlap_sphere({0, 0, 0}, 1, pf::layer_bit(9), found), 1u) << bc.what;
    EXPECT_EQ(found.at(0), col) << bc.what;
    EXPECT_EQ(physics.overlap_sphere({0, 0, 0}, 1, pf::layer_bit(0), found), 1u) << bc.what;  // the zone
    pf::RaycastHit hit;
    EXPECT_EQ(physics.raycast({0, 0, -10}, {0, 0, 1}, 20, pf::layer_bit(9), hit), !bc.trigger) << bc.what;
    EXPECT_EQ(hit.collider, bc.trigger ? nullptr : col) << bc.what;
    steps(1);
    EXPECT_EQ(journal, (Journal{"Zone enter Thing", "Thing enter Zone"})) << bc.what;
    steps(1);
    EXPECT_EQ(count("Thing stay Zone"), 1u) << bc.what;
    // And it leaves and comes back once more, the same way.
    leave(true);
    steps(1);
    leave(false);
    journal.clear();
    steps(1);
    EXPECT_EQ(journal, (Journal{"Zone enter Thing", "Thing enter Zone"})) << bc.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ComingBack,
                         ::testing::Values(BackCase{"static collider, deactivated", Body::None, false, false},
                                           BackCase{"static trigger, collider disabled", Body::None, true, true},
                                           BackCase{"kinematic body, deactivated", Body::Kinematic, false, false},
                                           BackCase{"dynamic body, deactivated", Body::Dynamic, false, false},
                                           BackCase{"dynamic body, collider disabled", Body::Dynamic, false, true},
                                           BackCase{"kinematic trigger, deactivated", Body::Kinematic, true, false}));

// A collider keeps its shape ready while it is out (and one made while the world's catch-up is held,
// as a pool's objects are before play, has it ready from the start); coming back it is still the size
// it is now: resized or rescaled while out, it comes back at the new size; unchanged, at its own.
TEST_F(PhysicsWorld, AColliderChangedWhileOutComesBackAtItsNewSize) {
    struct Case {
        const char* what;
        bool made_held;
        enum Change { None, Resize, Rescale } change;
        float half;  // half its width when back
    } cases[] = {
        {"unchanged", false, Case::None, 0.5f},
        {"resized while out", false, Case::Resize, 2.0f},
        {"its object rescaled while out", false, Case::Rescale, 1.5f},
        {"made held, unchanged", true, Case::None, 0.5f},
        {"made held, resized while out", true, Case::Resize, 2.0f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 20.0f;
        pf::Object* o = nullptr;
        if (c.made_held) {
            pf::Physics::HoldCatchUp held(physics);
            o = box("Held", {x, 0, 0}, {1, 1, 1}, Body::Kinematic);
            o->set_active(false);
        } else {
            o = box("Kept", {x, 0, 0}, {1, 1, 1}, Body::Kinematic);
            steps(2);
            o->set_active(false);
        }
        // Another of the same size comes and goes meanwhile, so the shape is not only the one's own.
        pf::Object* twin = box("Twin", {x, 50, 0}, {1, 1, 1}, Body::Kinematic);
        steps(1);
        game.destroy(twin);
        steps(1);
        if (c.change == Case::Resize) o->get_component<pf::BoxCollider>()->set_size({4, 4, 4});
        if (c.change == Case::Rescale) o->set_local_scale({3, 3, 3});
        steps(1);
        o->set_active(true);
        steps(1);
        pf::RaycastHit hit;
        const auto hits_at = [&](float dz) {
            return physics.raycast({x + 10.0f, 0, dz}, {-1, 0, 0}, 20, pf::kAllLayers, hit) && hit.collider &&
                   &hit.collider->object() == o;
        };
        EXPECT_TRUE(hits_at(c.half - 0.05f));
        EXPECT_NEAR(hit.point.x, x + c.half, 1e-3f);
        EXPECT_FALSE(hits_at(c.half + 0.05f));
    }
}

// Out and back within one frame, with no step between (a blast hides thousands of objects and a pool
// hands some straight out again): while out the collider is found by no query; back, it is found at
// once; at the step it enters afresh on both sides, as one that was out for a step does; the world
// holds as many pairs as before. Out, back and out again in the one frame: found by nothing, heard by
// nothing, its pairs gone; back a frame later it enters once.
struct FrameCase {
    const char* what;
    Body body;
    enum Way { Deactivate, DisableCollider, DisableBody } way;
};

class OutAndBackInOneFrame : public PhysicsWorld, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(OutAndBackInOneFrame, QueriesEventsAndPairsAsIfItHadBeenOutAStep) {
    const FrameCase& fc = GetParam();
    box("Zone", {0, 0, 0}, {6, 6, 6}, Body::Kinematic, true);
    box("Other", {0, 0, 2.5f}, {6, 6, 2}, Body::Kinematic, true);  // a second zone it touches
    pf::Object* o = box("Thing", {0, 0, 1.5f}, {1, 1, 1}, fc.body, false);
    if (auto* rb = o->get_component<pf::RigidBody>()) rb->set_use_gravity(false);
    auto* col = o->get_component<pf::BoxCollider>();
    auto* body = o->get_component<pf::RigidBody>();
    auto leave = [&](bool out) {
        switch (fc.way) {
            case FrameCase::Deactivate: o->set_active(!out); break;
            case FrameCase::DisableCollider: col->set_enabled(!out); break;
            case FrameCase::DisableBody: o->set_active(!out); body->set_enabled(!out); break;
        }
    };
    auto found = [&] {
        std::vector<pf::Collider*> in;
        physics.overlap_sphere({0, 0, 1.5f}, 0.2f, pf::kAllLayers, in);
        pf::RaycastHit hit;
        const bool ray = physics.raycast({0, 10, 1.5f}, {0, -1, 0}, 20, pf::kAllLayers, hit) && hit.collider == col;
        const bool overlap = std::find(in.begin(), in.end(), col) != in.end();
        EXPECT_EQ(ray, overlap) << fc.what;
        return overlap;
    };
    steps(2);
    ASSERT_EQ(count("Zone enter Thing"), 1u) << fc.what;
    ASSERT_EQ(count("Other enter Thing"), 1u) << fc.what;
    const std::size_t pairs = physics.broadphase_pairs();
    ASSERT_TRUE(found()) << fc.what;

    leave(true);
    EXPECT_FALSE(found()) << fc.what;
    leave(false);
    EXPECT_TRUE(found()) << fc.what;
    journal.clear();
    steps(1);
    EXPECT_EQ(count("Zone enter Thing"), 1u) << fc.what;
    EXPECT_EQ(count("Thing enter Zone"), 1u) << fc.what;
    EXPECT_EQ(count("Other enter Thing"), 1u) << fc.what;
    EXPECT_EQ(count("Zone exit Thing") + count("Other exit Thing") + count("Thing exit Zone"), 0u) << fc.what;
    EXPECT_EQ(physics.broadphase_pairs(), pairs) << fc.what;
    journal.clear();
    steps(1);
    EXPECT_EQ(count("Zone stay Thing"), 1u) << fc.what;

    leave(true);
    leave(false);
    leave(true);
    EXPECT_FALSE(found()) << fc.what;
    journal.clear();
    steps(1);
    for (const std::string& line : journal) EXPECT_EQ(line.find("Thing"), std::string::npos) << fc.what << ": " << line;
    EXPECT_FALSE(found()) << fc.what;
    EXPECT_LT(physics.broadphase_pairs(), pairs) << fc.what;
    leave(false);
    steps(1);
    EXPECT_EQ(count("Zone enter Thing"), 1u) << fc.what;
    EXPECT_EQ(count("Other enter Thing"), 1u) << fc.what;
    EXPECT_EQ(physics.broadphase_pairs(), pairs) << fc.what;
    EXPECT_TRUE(found()) << fc.what;
}

INSTANTIATE_TEST_SUITE_P(Ways, OutAndBackInOneFrame,
                         ::testing::Values(FrameCase{"static collider, deactivated", Body::None, FrameCase::Deactivate},
                                           FrameCase{"static collider, disabled", Body::None, FrameCase::DisableCollider},
                                           FrameCase{"kinematic body, deactivated", Body::Kinematic, FrameCase::Deactivate},
                                           FrameCase{"dynamic body, deactivated", Body::Dynamic, FrameCase::Deactivate},
                                           FrameCase{"dynamic body, collider disabled", Body::Dynamic,
                                                     FrameCase::DisableCollider},
                                           FrameCase{"dynamic body, body and object out", Body::Dynamic,
                                                     FrameCase::DisableBody}));

}  // namespace

namespace {

// Pooled objects made before play keep room to meet every trigger there is (the pair cache's tables
// are grown and rebuilt for them then): the pairs already there are kept through that, and each one's
// first flight through many trigger zones enters and leaves each zone once, as a new object's does.
TEST_F(PhysicsWorld, PooledObjectsMadeBeforePlayMeetEveryTriggerOnceAndLeaveThePairsAsTheyWere) {
    constexpr int kZones = 20, kBalls = 30;  // more zones than a short partner list holds
    for (int z = 0; z < kZones; ++z) {
        const std::string n = std::to_string(z);
        box("Zone" + n, {4.0f * float(z), 0, 0}, {6, 6, 6}, Body::Kinematic, true);
        pf::Object* crate = box("Crate" + n, {4.0f * float(z), 2.6f, 0}, {0.4f, 0.4f, 0.4f}, Body::Dynamic);
        crate->get_component<pf::RigidBody>()->set_use_gravity(false);
    }
    steps(2);
    const std::size_t pairs_before = physics.broadphase_pairs();
    ASSERT_GT(pairs_before, 0u);
    std::vector<pf::Object*> balls;
    for (int i = 0; i < kBalls; ++i) {
        pf::Physics::HoldCatchUp held(physics);
        const Vec3 at{-10.0f, -2.0f + 0.7f * float(i % 6), -2.0f + float(i / 6)};
        pf::Object* ball = sphere("Ball" + std::to_string(i), at, 0.2f, Body::Dynamic);
        ball->get_component<pf::RigidBody>()->set_use_gravity(false);
        ball->set_active(false);
        balls.push_back(ball);
    }
    EXPECT_EQ(physics.broadphase_pairs(), pairs_before);  // made held, none joined the world
    steps(1);
    for (pf::Object* ball : balls) {
        ball->set_active(true);
        ball->get_component<pf::RigidBody>()->set_velocity({20, 0, 0});
    }
    steps(250);  // past the last zone
    for (int z = 0; z < kZones; ++z) {
        const std::string zone = "Zone" + std::to_string(z);
        SCOPED_TRACE(zone);
        EXPECT_EQ(count(zone + " enter Crate" + std::to_string(z)), 1u);
        EXPECT_EQ(count(zone + " exit Crate" + std::to_string(z)), 0u);
        for (int i = 0; i < kBalls; ++i) {
            const std::string ball = "Ball" + std::to_string(i);
            EXPECT_EQ(count(zone + " enter " + ball), 1u) << ball;
            EXPECT_EQ(count(zone + " exit " + ball), 1u) << ball;
        }
    }
    for (pf::Object* ball : balls) ball->set_active(false);
    steps(1);
    EXPECT_EQ(physics.broadphase_pairs(), pairs_before);
}

}  // namespace
