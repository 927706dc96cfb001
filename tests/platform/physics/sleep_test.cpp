// Resting bodies sleep: kinematic ones once their object has not moved for a while. A sleeping body
// is still seen by triggers and queries, and wakes when its object moves or something touches it.
#include <string>
#include <utility>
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

// A kinematic body at rest is out of what a step walks (as is every collider without a body) until it
// is moved, touched or woken; triggers and queries see it all the while.
TEST_F(PhysicsWorld, RestingKinematicBodiesCostAStepNothingUntilMovedTouchedOrWoken) {
    ground();
    box("Zone", {30, 0, 0}, {100, 10, 10}, Body::None, true);
    std::vector<pf::Object*> posts;
    for (int i = 0; i < 20; ++i)
        posts.push_back(box("Post" + std::to_string(i), {i * 3.0f, 0.5f, 0}, {1, 1, 1}, Body::Kinematic));
    auto body = [&](int i) { return posts[static_cast<std::size_t>(i)]->get_component<pf::RigidBody>(); };
    auto top_at = [&](float x) {
        pf::RaycastHit hit;
        return physics.raycast({x, 10, 0}, {0, -1, 0}, 20.0f, pf::kAllLayers, hit) ? hit.point.y : -100.0f;
    };
    steps(1);
    EXPECT_EQ(physics.stepped_objects(), 20u);  // the posts; never the ground or the zone
    steps(kLongerThanDeactivation);
    EXPECT_EQ(physics.stepped_objects(), 0u);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(body(i)->is_sleeping()) << i;
    journal.clear();
    steps(2);
    EXPECT_EQ(count("Zone stay Post3"), 2u);
    EXPECT_NEAR(top_at(9.0f), 1.0f, 1e-3f);

    // Moved: back in the step, found where it went.
    posts[3]->set_position({9, 2.5f, 0});
    steps(1);
    EXPECT_FALSE(body(3)->is_sleeping());
    EXPECT_EQ(physics.stepped_objects(), 1u);
    EXPECT_NEAR(top_at(9.0f), 3.0f, 1e-3f);
    // Woken by the game, and put to sleep again by it (out of the step at once).
    body(5)->wake_up();
    EXPECT_EQ(physics.stepped_objects(), 2u);
    steps(1);
    EXPECT_FALSE(body(5)->is_sleeping());
    body(5)->sleep();
    EXPECT_EQ(physics.stepped_objects(), 1u);
    steps(1);
    EXPECT_TRUE(body(5)->is_sleeping());
    // Touched: a ball falling onto one wakes it.
    pf::Object* ball = sphere("Ball", {21, 3, 0}, 0.5f, Body::Dynamic);
    for (int i = 0; i < 100 && !has("Ball collision Post7"); ++i) steps(1);
    EXPECT_TRUE(has("Post7 collision Ball"));
    EXPECT_FALSE(body(7)->is_sleeping());
    steps(kLongerThanDeactivation);
    EXPECT_TRUE(body(3)->is_sleeping());
    EXPECT_TRUE(body(7)->is_sleeping());
    EXPECT_NEAR(ball->position().y, 1.5f, 0.05f);  // held up by the sleeping post, and kept awake by it
    EXPECT_EQ(physics.stepped_objects(), 1u);

    // Taken away while at rest: the others go on as before; one that comes back is awake.
    game.destroy(posts[10]);
    body(11)->set_enabled(false);
    steps(1);
    EXPECT_EQ(top_at(30.0f), 0.0f);  // the ground
    EXPECT_NEAR(top_at(33.0f), 1.0f, 1e-3f);  // a static collider now
    body(11)->set_enabled(true);
    steps(1);
    EXPECT_FALSE(body(11)->is_sleeping());
    EXPECT_EQ(physics.stepped_objects(), 2u);
    EXPECT_NEAR(top_at(36.0f), 1.0f, 1e-3f);
    EXPECT_TRUE(body(12)->is_sleeping());
    journal.clear();
    steps(1);
    EXPECT_TRUE(has("Zone stay Post12"));
    EXPECT_FALSE(has("Zone stay Post10"));
    EXPECT_TRUE(has("Zone stay Post11"));
}

// Boxes dropped into a field of kinematic posts, with posts and boxes taken away, moved, switched off
// and on and put to sleep on the way; `keep_awake` wakes every post before each step. Returns where
// the boxes came to, and how many posts slept just before the first boxes landed.
std::pair<std::vector<pf::Vec3>, int> drop_into_posts(bool keep_awake) {
    pf::Game game;
    game.system<pf::Physics>();
    pf::Object* ground = game.create_object("Ground");
    ground->set_position({0, -0.5f, 0});
    ground->add_component<pf::BoxCollider>(pf::Vec3(100, 1, 100));
    std::vector<pf::Object*> posts, boxes;
    // Posts and boxes made in turns, so that taking one away moves the others in every list.
    for (int i = 0; i < 49; ++i) {
        const float x = static_cast<float>(i % 7) * 2.0f, z = static_cast<float>(i / 7) * 2.0f;
        pf::Object* post = game.create_object("Post");
        post->set_position({x, 0.5f, z});
        post->add_component<pf::BoxCollider>(pf::Vec3(1.8f, 1.0f, 1.8f));
        post->add_component<pf::RigidBody>()->set_kinematic(true);
        posts.push_back(post);
        for (int k = 0; k < 2; ++k) {
            pf::Object* b = game.create_object("Box");
            b->set_position({x + 0.3f * static_cast<float>(i % 3), 30.0f + static_cast<float>(i % 5) + 1.6f * k, z + 0.2f * k});
            b->set_euler({0, static_cast<float>(i * 17), 0});
            b->add_component<pf::BoxCollider>(pf::Vec3(1.0f));
            b->add_component<pf::RigidBody>();
            boxes.push_back(b);
        }
    }
    auto post_body = [&](int i) { return posts[static_cast<std::size_t>(i)]->get_component<pf::RigidBody>(); };
    int asleep = 0;
    for (int step = 0; step < 400; ++step) {
        switch (step) {
            case 125:
                game.destroy(posts[3]);
                game.destroy(posts[17]);
                game.destroy(boxes[5]);
                break;
            case 140: posts[20]->set_position(posts[20]->position() + pf::Vec3(0.2f, 0.0f, 0.0f)); break;
            case 160: post_body(30)->sleep(); break;
            case 200:
                for (int i = 10; i < 15; ++i) game.destroy(boxes[static_cast<std::size_t>(i)]);
                post_body(40)->set_enabled(false);
                break;
            case 230: post_body(40)->set_enabled(true); break;
            default: break;
        }
        if (keep_awake)
            for (std::size_t i = 0; i < posts.size(); ++i)
                if (step < 125 || (i != 3 && i != 17)) posts[i]->get_component<pf::RigidBody>()->wake_up();
        game.step_frame();
        if (step == 110)  // all still, just before the first boxes land
            for (std::size_t i = 0; i < posts.size(); ++i) asleep += post_body(static_cast<int>(i))->is_sleeping();
    }
    std::vector<pf::Vec3> at;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (i != 5 && (i < 10 || i >= 15)) at.push_back(boxes[i]->position());
    return {at, asleep};
}

// Letting kinematic bodies at rest sleep, out of the step's walks, changes nothing for the simulated
// bodies around them, down to the order their pairs are found and solved in: the boxes come to the
// same places, bit for bit, as when every post is kept awake.
TEST(RestingKinematicBodies, ChangeNothingForTheSimulatedOnes) {
    const auto [resting, asleep] = drop_into_posts(false);
    const auto [awake, awake_asleep] = drop_into_posts(true);
    EXPECT_EQ(asleep, 49);  // every post slept when the boxes came
    EXPECT_EQ(awake_asleep, 0);
    ASSERT_EQ(resting.size(), awake.size());
    int fell_off = 0;
    for (std::size_t i = 0; i < resting.size(); ++i) {
        EXPECT_EQ(resting[i].x, awake[i].x) << i;
        EXPECT_EQ(resting[i].y, awake[i].y) << i;
        EXPECT_EQ(resting[i].z, awake[i].z) << i;
        fell_off += resting[i].y < 1.0f;
    }
    EXPECT_GT(fell_off, 0);  // the posts taken away let boxes through to the ground
}

}  // namespace
