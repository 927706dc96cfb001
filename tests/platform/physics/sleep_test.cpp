// Resting bodies sleep: kinematic ones once their object has not moved for a while. A sleeping body
// is still seen by triggers and queries, and wakes when its object moves or something touches it.
#include <vector>

#include "physics_fixture.hpp"

namespace {

using namespace phys_test;
using pf::Vec3;

constexpr int kLongerThanDeactivation = 150;  // 3 s of steps; a still body may sleep after 2 s

TEST_F(PhysicsWorld, KinematicBodyLeftAloneSleepsAndWakesWhenMovedOrTouched) {
    pf::Object* post = box("Post", {0, 5, 0}, {1, 1, 1}, Body::Kinematic);
    auto* rb = post->get_component<pf::RigidBody>();
    steps(50);
    EXPECT_FALSE(rb->is_sleeping());  // not yet still for long enough
    steps(kLongerThanDeactivation);
    EXPECT_TRUE(rb->is_sleeping());

    // Queries see it as before.
    pf::RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 10, 0}, {0, -1, 0}, 20.0f, pf::kAllLayers, hit));
    EXPECT_EQ(hit.object(), post);
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
    std::vector<pf::Collider*> found;
    EXPECT_EQ(physics.overlap_sphere({0, 5, 0}, 0.1f, pf::kAllLayers, found), 1u);

    // Moving its object wakes it; the move is where the queries and the world find it.
    post->set_position({0, 5.5f, 0});
    steps(1);
    EXPECT_FALSE(rb->is_sleeping());
    ASSERT_TRUE(physics.raycast({0, 10, 0}, {0, -1, 0}, 20.0f, pf::kAllLayers, hit));
    EXPECT_NEAR(hit.point.y, 6.0f, 1e-3f);
    steps(kLongerThanDeactivation);
    ASSERT_TRUE(rb->is_sleeping());

    // Something falling onto it collides with it and wakes it.
    pf::Object* ball = sphere("Ball", {0, 7, 0}, 0.5f, Body::Dynamic);
    for (int i = 0; i < 100 && !has("Post collision Ball"); ++i) steps(1);
    EXPECT_TRUE(has("Post collision Ball"));
    EXPECT_TRUE(has("Ball collision Post"));
    EXPECT_FALSE(rb->is_sleeping());
    steps(20);
    EXPECT_NEAR(ball->position().y, 6.5f, 0.05f);  // rests on it: the sleeping body still holds things up
}

TEST_F(PhysicsWorld, TriggerKeepsSeeingASleepingKinematicBody) {
    box("Zone", {0, 0, 0}, {10, 10, 10}, Body::None, true);
    pf::Object* post = box("Post", {0, 0, 0}, {1, 1, 1}, Body::Kinematic);
    steps(kLongerThanDeactivation);
    ASSERT_TRUE(post->get_component<pf::RigidBody>()->is_sleeping());
    journal.clear();
    steps(10);
    EXPECT_EQ(count("Zone stay Post"), 10u);
    EXPECT_EQ(count("Post stay Zone"), 10u);
    EXPECT_FALSE(has("Zone exit Post"));
    post->set_position({20, 0, 0});
    steps(1);
    EXPECT_TRUE(has("Zone exit Post"));
    EXPECT_TRUE(has("Post exit Zone"));
}

TEST_F(PhysicsWorld, SleepingKinematicBodyMadeDynamicFalls) {
    pf::Object* post = box("Post", {0, 5, 0}, {1, 1, 1}, Body::Kinematic, false, false);
    auto* rb = post->get_component<pf::RigidBody>();
    steps(kLongerThanDeactivation);
    ASSERT_TRUE(rb->is_sleeping());
    rb->set_kinematic(false);
    steps(10);
    EXPECT_LT(post->position().y, 4.9f);
}

}  // namespace
