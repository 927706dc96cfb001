// The colliders of one moving thing (an aircraft: a trigger on its root's body, a wreck on a body of
// its own, an aiming box on another layer, hidden parts) find each other again each time their boxes
// move on. The pairs that may meet are told once and then stay; those that may not (parts of one body,
// layers that do not collide, a body without solids) make no events; parts switched off cost nothing
// while they are carried and come back where they are.
#include <cmath>
#include <string>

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

}  // namespace
