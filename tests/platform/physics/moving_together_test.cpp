// The colliders of one moving thing (an aircraft: a trigger on its root's body, a wreck on a body of
// its own, an aiming box on another layer, hidden parts) find each other again each time their boxes
// move on. The pairs that may meet are told once and then stay; those that may not (parts of one body,
// layers that do not collide, a body without solids) make no events; parts switched off cost nothing
// while they are carried and come back where they are.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "physics_fixture.hpp"

namespace {

using namespace phys_test;
using pf::Vec3;

constexpr int kAimLayer = 9;

TEST_F(PhysicsWorld, CollidersMovingTogetherKeepTheirPairsAndMakeNoEventsTheyMayNot) {
    physics.set_layer_collision(0, kAimLayer, false);
    pf::Object* root = box("Root", {0, 20, 0}, {6, 4, 10}, Body::Kinematic, true);
    pf::Object* wreck = box("Wreck", {0, 20, 0}, {2, 2, 8}, Body::Kinematic);
    wreck->set_parent(root);
    pf::Object* aim = box("Aim", {0, 20, 0}, {4, 3, 10}, Body::Kinematic, true);
    aim->set_layer(kAimLayer);
    aim->set_parent(root);
    pf::Object* hidden = box("Hidden", {0, 20, 6}, {1, 1, 1});
    hidden->set_parent(wreck);
    hidden->set_active(false);
    box("Zone", {60, 20, 0}, {10, 10, 20}, Body::None, true);
    steps(1);
    EXPECT_EQ(count("Root enter Wreck"), 1u);
    EXPECT_EQ(count("Wreck enter Root"), 1u);
    const std::size_t pairs = physics.broadphase_pairs();

    // Flown along, turning, past the zone: the pair that may meet stays every step and is told once.
    journal.clear();
    for (int i = 0; i < 100; ++i) {
        root->set_position({static_cast<float>(i) * 1.2f, 20.0f, std::sin(static_cast<float>(i) * 0.1f) * 3.0f});
        root->set_euler({0.0f, static_cast<float>(i) * 2.0f, 0.0f});
        steps(1);
    }
    EXPECT_EQ(count("Root stay Wreck"), 100u);
    EXPECT_EQ(count("Wreck stay Root"), 100u);
    for (const char* never : {"Root enter Wreck", "Root exit Wreck", "Root enter Aim", "Aim enter Root", "Aim enter Wreck",
                              "Wreck enter Aim", "Aim enter Zone", "Zone enter Aim", "Root collision Wreck",
                              "Wreck collision Root"})
        EXPECT_FALSE(has(never)) << never;
    EXPECT_EQ(count("Root enter Zone"), 1u);
    EXPECT_EQ(count("Root exit Zone"), 1u);
    EXPECT_EQ(count("Wreck enter Zone"), 1u);
    EXPECT_EQ(count("Wreck exit Zone"), 1u);
    EXPECT_FALSE(has("Hidden enter Zone"));
    EXPECT_EQ(physics.broadphase_pairs(), pairs);  // what meets them now is what met them before

    // The hidden part comes back where its wreck carried it, and is met there.
    hidden->set_active(true);
    root->set_position({60, 20, 0});
    root->set_euler({0, 0, 0});
    journal.clear();
    steps(1);
    EXPECT_TRUE(has("Zone enter Hidden"));
    pf::RaycastHit hit;
    ASSERT_TRUE(physics.raycast({60, 40, 6}, {0, -1, 0}, 40.0f, pf::kAllLayers, hit));
    EXPECT_EQ(hit.object(), hidden);
    EXPECT_NEAR(hit.point.y, 20.5f, 1e-3f);
}

// A kinematic body without solids meets nothing, so its own box is left where it was made: what it
// carries goes wherever it goes all the same. Its trigger and a part on a body of its own meet a far
// zone on the way out and leave it; rays and overlaps find them where they are and nothing where the
// body started; a load hung on it follows it; given a solid later, it is met where it is then.
TEST_F(PhysicsWorld, AKinematicBodyWithoutSolidsCarriesItsPartsWhereverItGoes) {
    box("Zone", {300, 0, 0}, {20, 20, 20}, Body::None, true);
    pf::Object* carrier = game.create_object("Carrier");
    carrier->add_component<pf::RigidBody>()->set_kinematic(true);
    carrier->add_component<EventLog>(&journal);
    pf::Object* feeler = game.create_object("Feeler", carrier);
    feeler->add_component<pf::BoxCollider>(Vec3(2.0f))->set_trigger(true);
    feeler->add_component<EventLog>(&journal);
    pf::Object* hull = box("Hull", {0, -3, 0}, {2, 2, 2}, Body::Kinematic);
    hull->set_parent(carrier);
    pf::Object* load = box("Load", {0, 3, 0}, {1, 1, 1}, Body::Dynamic, false, false);
    load->add_component<pf::FixedJoint>()->set_connected_body(carrier->get_component<pf::RigidBody>());
    steps(2);

    for (int i = 1; i <= 150; ++i) {  // out to the zone
        carrier->set_position({static_cast<float>(i) * 2.0f, 0.0f, 0.0f});
        steps(1);
    }
    EXPECT_EQ(count("Feeler enter Zone"), 1u);
    EXPECT_EQ(count("Zone enter Hull"), 1u);
    EXPECT_TRUE(has("Feeler stay Zone"));
    EXPECT_FALSE(has("Feeler enter Hull"));  // parts of bodies moving together: not one body, no solids met
    EXPECT_NEAR(load->position().x, 300.0f, 2.5f);  // within a step's travel
    EXPECT_NEAR(load->position().y, 3.0f, 0.5f);
    pf::RaycastHit hit;
    ASSERT_TRUE(physics.raycast({load->position().x, 20, 0}, {0, -1, 0}, 40.0f, pf::kAllLayers, hit, pf::QueryTriggers::Ignore));
    EXPECT_EQ(hit.object(), load);
    ASSERT_TRUE(physics.raycast({300, -20, 0}, {0, 1, 0}, 40.0f, pf::kAllLayers, hit, pf::QueryTriggers::Ignore));
    EXPECT_EQ(hit.object(), hull);
    EXPECT_FALSE(physics.raycast({0, 20, 0}, {0, -1, 0}, 40.0f, pf::kAllLayers, hit, pf::QueryTriggers::Collide));
    std::vector<pf::Collider*> near;
    EXPECT_EQ(physics.overlap_sphere({0, 0, 0}, 5.0f, pf::kAllLayers, near), 0u);
    physics.overlap_sphere({300, 0, 0}, 0.5f, pf::kAllLayers, near);
    EXPECT_NE(std::find_if(near.begin(), near.end(), [&](pf::Collider* c) { return &c->object() == feeler; }), near.end());

    for (int i = 151; i <= 200; ++i) {  // and on past it
        carrier->set_position({static_cast<float>(i) * 2.0f, 0.0f, 0.0f});
        steps(1);
    }
    EXPECT_EQ(count("Feeler exit Zone"), 1u);
    EXPECT_EQ(count("Zone exit Hull"), 1u);
    EXPECT_NEAR(load->position().x, 400.0f, 2.5f);

    // Back into the zone with a solid of its own: met there.
    carrier->set_position({300, 0, 0});
    carrier->add_component<pf::BoxCollider>(Vec3(1.0f));
    journal.clear();
    steps(2);
    EXPECT_TRUE(has("Zone enter Carrier"));
    EXPECT_TRUE(has("Feeler enter Zone"));
}

}  // namespace
