// Kinematic bodies whose colliders are all off (a living person's ragdoll parts) have nothing to meet:
// they stay out of the world while their objects move about, and come back, where their objects are
// by then, as soon as a collider is switched on or a joint needs them.
#include <string>
#include <vector>

#include "physics_fixture.hpp"
#include "platform/physics/joint.hpp"

namespace {

using namespace phys_test;
using pf::Vec3;

constexpr int kLimbLayer = 9;

struct Ragdoll : PhysicsWorld {
    pf::Object* person = nullptr;
    std::vector<pf::Object*> limbs;

    // A walker on its own dynamic box, with limbs as children: kinematic bodies, boxes off.
    void build(const Vec3& at) {
        person = box("Person", at + Vec3(0, 0.9f, 0), {0.6f, 1.8f, 0.6f}, Body::Dynamic);
        person->get_component<pf::RigidBody>()->set_freeze_rotation(true);
        // Beside the person's box, not in it.
        const Vec3 offsets[] = {{0, 0.3f, 0.5f}, {0, 0.3f, -0.5f}, {-0.5f, 0.2f, 0}, {0.5f, 0.2f, 0}};
        for (int i = 0; i < 4; ++i) {
            pf::Object* limb = game.create_object("Limb" + std::to_string(i), person);
            limb->set_local_position(offsets[i]);
            limb->set_layer(kLimbLayer);
            limb->add_component<pf::BoxCollider>(Vec3(0.3f))->set_enabled(false);
            auto* rb = limb->add_component<pf::RigidBody>();
            rb->set_kinematic(true);
            rb->set_use_gravity(false);
            limb->add_component<EventLog>(&journal);
            limbs.push_back(limb);
        }
    }
    bool limb_hit(pf::Object* limb, pf::Object*& what) {
        pf::RaycastHit hit;
        const Vec3 p = limb->position();
        what = nullptr;
        if (!physics.raycast(p + Vec3(0, 0, -3), {0, 0, 1}, 6.0f, pf::layer_bit(kLimbLayer), hit)) return false;
        what = hit.object();
        return true;
    }
    std::size_t found_at(pf::Object* limb) {
        std::vector<pf::Collider*> found;
        return physics.overlap_sphere(limb->position(), 0.05f, pf::layer_bit(kLimbLayer), found);
    }
    // The person walks a wide circle, turning as it goes, with its limbs carried along.
    void walk(int steps_taken) {
        for (int i = 0; i < steps_taken; ++i) {
            person->translate({0, 0, 0.05f});
            person->rotate({0, 3.0f, 0});
            steps(1);
        }
    }
};

TEST_F(Ragdoll, LimbsWithTheirBoxesOffAreOutOfTheWorldAndMetWhereTheyAreOnceABoxIsOn) {
    ground();
    build({4, 0, -3});
    steps(5);
    const std::size_t pairs = physics.broadphase_pairs();
    EXPECT_EQ(physics.bodies_left_out(), 4u);
    walk(60);
    EXPECT_EQ(physics.bodies_left_out(), 4u);
    EXPECT_EQ(physics.broadphase_pairs(), pairs);  // the person and the ground only
    for (pf::Object* limb : limbs) {
        pf::Object* what = nullptr;
        EXPECT_FALSE(limb_hit(limb, what)) << limb->name();
        EXPECT_EQ(found_at(limb), 0u) << limb->name();
    }

    // Switched on, a box is met at once, where its limb is now (no step in between).
    pf::Object* arm = limbs[2];
    arm->get_component<pf::BoxCollider>()->set_enabled(true);
    pf::Object* what = nullptr;
    ASSERT_TRUE(limb_hit(arm, what));
    EXPECT_EQ(what, arm);
    EXPECT_EQ(found_at(arm), 1u);
    EXPECT_EQ(found_at(limbs[3]), 0u);
    EXPECT_EQ(physics.bodies_left_out(), 3u);

    // It moves with the person from then on, and what it touches hears of it.
    walk(20);
    ASSERT_TRUE(limb_hit(arm, what));
    EXPECT_EQ(what, arm);
    journal.clear();
    pf::Object* ball = sphere("Ball", arm->position() + Vec3(0, 0.3f, 0), 0.1f, Body::Dynamic);
    ball->get_component<pf::RigidBody>()->set_use_gravity(false);
    ball->get_component<pf::RigidBody>()->set_velocity({0, -2, 0});
    for (int i = 0; i < 30 && !has("Ball collision Limb2"); ++i) steps(1);
    EXPECT_TRUE(has("Ball collision Limb2"));
    EXPECT_FALSE(has("Ball collision Limb3"));

    // Off again, it leaves the world again.
    arm->get_component<pf::BoxCollider>()->set_enabled(false);
    EXPECT_FALSE(limb_hit(arm, what));
    steps(1);
    EXPECT_EQ(physics.bodies_left_out(), 4u);
}

// The ragdoll's fall: boxes on and bodies made dynamic after a long walk, the limbs fall from where
// they were carried, never from where the world last had them (or from the origin, as never built).
TEST_F(Ragdoll, LimbsLetLooseFallFromWhereTheyWereCarried) {
    ground();
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "after a walk" : "where it was placed");
        build({6, 0, 5});
        steps(5);
        if (moved) walk(50);
        std::vector<Vec3> before;
        for (pf::Object* limb : limbs) before.push_back(limb->position());
        for (pf::Object* limb : limbs) {
            limb->get_component<pf::BoxCollider>()->set_enabled(true);
            auto* rb = limb->get_component<pf::RigidBody>();
            rb->set_kinematic(false);
            rb->set_use_gravity(true);
        }
        person->get_component<pf::BoxCollider>()->set_enabled(false);
        steps(1);
        for (std::size_t i = 0; i < limbs.size(); ++i) {
            const Vec3 p = limbs[i]->position();
            EXPECT_NEAR(p.x, before[i].x, 0.01f) << limbs[i]->name();
            EXPECT_NEAR(p.z, before[i].z, 0.01f) << limbs[i]->name();
            EXPECT_LE(p.y, before[i].y + 1e-4f) << limbs[i]->name();
            EXPECT_GT(p.y, before[i].y - 0.05f) << limbs[i]->name();
        }
        steps(100);
        for (pf::Object* limb : limbs) EXPECT_NEAR(limb->position().y, 0.15f, 0.05f) << limb->name();  // on the ground
        EXPECT_EQ(physics.bodies_left_out(), 0u);
        for (pf::Object* o : limbs) game.destroy(o);
        game.destroy(person);
        steps(1);
        journal.clear();
        limbs.clear();
    }
}

// A joint holds a body: a collider-less kinematic anchor comes into the world for it, and what hangs
// on it follows it; a trigger switched on below such a body is heard from.
TEST_F(PhysicsWorld, AColliderlessKinematicBodyJoinsTheWorldForAJointOrATrigger) {
    pf::Object* anchor = game.create_object("Anchor");
    anchor->set_position({0, 6, 0});
    anchor->add_component<pf::RigidBody>()->set_kinematic(true);
    steps(2);
    EXPECT_EQ(physics.bodies_left_out(), 1u);
    pf::Object* load = box("Load", {0, 4, 0}, {1, 1, 1}, Body::Dynamic, false, false);
    load->add_component<pf::FixedJoint>()->set_connected_body(anchor->get_component<pf::RigidBody>());
    steps(30);
    EXPECT_EQ(physics.bodies_left_out(), 0u);
    EXPECT_NEAR(load->position().y, 4.0f, 0.05f);  // held, not fallen
    for (int i = 0; i < 30; ++i) {
        anchor->translate({0.05f, 0, 0});
        steps(1);
    }
    EXPECT_NEAR(load->position().x, 1.5f, 0.1f);

    pf::Object* carrier = game.create_object("Carrier");
    carrier->set_position({20, 1, 0});
    carrier->add_component<pf::RigidBody>()->set_kinematic(true);
    pf::Object* sensor = game.create_object("Sensor", carrier);
    auto* zone = sensor->add_component<pf::BoxCollider>(Vec3(2.0f));
    zone->set_trigger(true);
    zone->set_enabled(false);
    sensor->add_component<EventLog>(&journal);
    box("Post", {30, 1, 0}, {1, 1, 1});
    steps(2);
    EXPECT_EQ(physics.bodies_left_out(), 1u);
    carrier->set_position({30, 1, 0});  // moved while out of the world
    zone->set_enabled(true);
    steps(2);
    EXPECT_EQ(physics.bodies_left_out(), 0u);
    EXPECT_TRUE(has("Sensor enter Post"));
    EXPECT_TRUE(has("Sensor stay Post"));
}

}  // namespace
