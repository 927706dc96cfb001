// Bodies in motion: explosion forces, fast rounds, kinematic switches, joints, sleep, determinism.
#include <cmath>
#include <cstring>

#include "physics_fixture.hpp"

namespace {

using namespace phys_test;
using pf::Vec3;

struct ExplosionCase {
    const char* what;
    Vec3 body;
    float radius;
    float lift;
    pf::ForceMode mode;
    int steps;
    Vec3 velocity;  // expected afterwards (force 10 at the origin; mass 2; no gravity)
};

class Explosions : public PhysicsWorld, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(Explosions, PushAwayFromTheLoweredCentreFallingToNothingAtTheRadius) {
    const ExplosionCase& ec = GetParam();
    pf::Object* o = sphere("Debris", ec.body, 0.2f, Body::Dynamic, false, false);
    auto* rb = o->get_component<pf::RigidBody>();
    rb->set_mass(2);
    rb->set_use_gravity(false);
    rb->set_angular_drag(0);
    rb->add_explosion_force(10, {0, 0, 0}, ec.radius, ec.lift, ec.mode);
    steps(ec.steps);
    Vec3 v = rb->velocity();
    EXPECT_NEAR(v.x, ec.velocity.x, 1e-4f) << ec.what;
    EXPECT_NEAR(v.y, ec.velocity.y, 1e-4f) << ec.what;
    EXPECT_NEAR(v.z, ec.velocity.z, 1e-4f) << ec.what;
}

const float kDiag = 5.0f / std::sqrt(2.0f);
INSTANTIATE_TEST_SUITE_P(
    Cases, Explosions,
    ::testing::Values(
        ExplosionCase{"half way out", {5, 0, 0}, 10, 0, pf::ForceMode::VelocityChange, 0, {5, 0, 0}},
        ExplosionCase{"a quarter out", {0, 0, 2.5f}, 10, 0, pf::ForceMode::VelocityChange, 0, {0, 0, 7.5f}},
        ExplosionCase{"lift tilts the push upwards", {5, 0, 0}, 10, 5, pf::ForceMode::VelocityChange, 0, {kDiag, kDiag, 0}},
        ExplosionCase{"lift alone under the body", {0, 0, 0.0f}, 10, 2, pf::ForceMode::VelocityChange, 0, {0, 10, 0}},
        ExplosionCase{"at the radius", {10, 0, 0}, 10, 0, pf::ForceMode::VelocityChange, 0, {0, 0, 0}},
        ExplosionCase{"beyond the radius", {0, -12, 0}, 10, 3, pf::ForceMode::VelocityChange, 0, {0, 0, 0}},
        ExplosionCase{"impulse divides by mass", {5, 0, 0}, 10, 0, pf::ForceMode::Impulse, 0, {2.5f, 0, 0}},
        ExplosionCase{"force acts over one step", {5, 0, 0}, 10, 0, pf::ForceMode::Force, 1, {5.0f / 2 * 0.02f, 0, 0}}));

TEST_F(PhysicsWorld, FastRoundAgainstThinWallIsNotLost) {
    for (bool continuous : {true, false}) {
        journal.clear();
        pf::Object* wall = box("Wall", {10, 0, 0}, {0.1f, 5, 5});
        pf::Object* round = sphere("Round", {0, 0, 0}, 0.05f, Body::Dynamic);
        auto* rb = round->get_component<pf::RigidBody>();
        rb->set_mass(0.01f);
        rb->set_use_gravity(false);
        rb->set_continuous(continuous);
        rb->set_velocity({600, 0, 0});
        steps(5);
        if (continuous) {
            EXPECT_EQ(count("Round collision Wall"), 1u);
            EXPECT_EQ(count("Wall collision Round"), 1u);
            EXPECT_LT(round->position().x, 10.0f);
        } else {
            // Without it the round jumps 12 units a step, straight through: the flag is what helps.
            EXPECT_TRUE(journal.empty());
            EXPECT_GT(round->position().x, 10.0f);
        }
        game.destroy(wall);
        game.destroy(round);
        steps(1);
    }
}

TEST_F(PhysicsWorld, BodyMadeDynamicFallsAtTheNextStepAndKinematicFollowsItsTransform) {
    pf::Object* lamp = box("Lamp", {0, 5, 0}, {1, 1, 1}, Body::Kinematic, false, false);
    auto* rb = lamp->get_component<pf::RigidBody>();
    steps(5);
    EXPECT_FLOAT_EQ(lamp->position().y, 5.0f);
    lamp->set_position({2, 6, 0});  // kinematic: it goes where it is put
    steps(1);
    EXPECT_FLOAT_EQ(lamp->position().y, 6.0f);
    rb->set_kinematic(false);
    EXPECT_FLOAT_EQ(lamp->position().y, 6.0f);
    steps(1);
    EXPECT_LT(lamp->position().y, 6.0f);
    EXPECT_LT(rb->velocity().y, 0.0f);
    EXPECT_FLOAT_EQ(lamp->position().x, 2.0f);
    rb->set_kinematic(true);  // and back: it stops where it is
    steps(1);
    const float y = lamp->position().y;
    steps(5);
    EXPECT_FLOAT_EQ(lamp->position().y, y);
}

TEST_F(PhysicsWorld, JointWithBreakForceZeroBreaksUnderTheFirstLoad) {
    pf::Object* held = box("Held", {0, 5, 0}, {1, 1, 1}, Body::Dynamic, false, false);
    auto* firm = held->add_component<pf::FixedJoint>();  // to the world, unbreakable
    pf::Object* load = box("Load", {0, 3, 0}, {1, 1, 1}, Body::Dynamic, false, false);
    auto* chute = load->add_component<pf::FixedJoint>();
    chute->set_connected_body(held->get_component<pf::RigidBody>());
    steps(30);
    EXPECT_FALSE(firm->broken());
    EXPECT_FALSE(chute->broken());
    EXPECT_NEAR(held->position().y, 5.0f, 0.02f);
    EXPECT_NEAR(load->position().y, 3.0f, 0.05f);
    chute->set_break_force(0);
    steps(1);
    EXPECT_TRUE(chute->broken());
    EXPECT_FALSE(firm->broken());
    steps(30);
    EXPECT_LT(load->position().y, 2.0f);  // fell away
    EXPECT_NEAR(held->position().y, 5.0f, 0.02f);
}

TEST_F(PhysicsWorld, RestingBodySleepsAndWakesWhenPushed) {
    ground();
    pf::Object* crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1}, Body::Dynamic, false, false);
    auto* rb = crate->get_component<pf::RigidBody>();
    steps(200);
    EXPECT_TRUE(rb->is_sleeping());
    rb->add_force({0, 0, 50}, pf::ForceMode::Impulse);
    EXPECT_FALSE(rb->is_sleeping());
    steps(1);
    EXPECT_GT(crate->position().z, 0.1f);
    rb->sleep();
    EXPECT_TRUE(rb->is_sleeping());
    EXPECT_EQ(rb->velocity(), Vec3(0.0f));
}

// A plank dropped on its corner onto a post tips over; with its rotation frozen it lands flat and
// stays so, and still moves (falls, slides) as before.
TEST_F(PhysicsWorld, FrozenRotationKeepsTheOrientationUnderContactsAndTorque) {
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen);
        pf::Object* post = box("Post", {1.4f, 0.5f, 0}, {0.4f, 1, 0.4f});
        pf::Object* plank = box("Plank", {0, 2, 0}, {3, 0.2f, 1}, Body::Dynamic, false, false);
        auto* rb = plank->get_component<pf::RigidBody>();
        rb->set_freeze_rotation(frozen);
        rb->add_torque({0, 0, 5}, pf::ForceMode::Impulse);
        steps(60);
        const float tilt = glm::degrees(glm::angle(plank->rotation()));
        if (frozen) {
            EXPECT_LT(tilt, 1e-3f);
            EXPECT_LT(plank->position().y, 1.5f) << "it still falls onto the post";
        } else {
            EXPECT_GT(tilt, 5.0f);
        }
        game.destroy(post);
        game.destroy(plank);
        steps(1);
    }
}

// A body on one box raised by half its height (a person, an animal, a crowd: the object's origin at
// its feet) stands with its feet on the ground and is met where its box is, whether its rotation is
// frozen (the box is then the body's shape as it is, at its centre) or not, kinematic or not, under a
// scaled object; it keeps that through strides of its object and through freezing and freeing its
// rotation in play.
TEST_F(PhysicsWorld, ABodyOnARaisedBoxStandsOnItsFeetAndIsMetWhereItsBoxIs) {
    struct Case {
        const char* what;
        Body body;
        bool frozen;
        float scale_y;
    };
    const Case cases[] = {
        {"dynamic, frozen", Body::Dynamic, true, 1.0f},
        {"dynamic, free", Body::Dynamic, false, 1.0f},
        {"dynamic, frozen, scaled", Body::Dynamic, true, 2.0f},
        {"kinematic", Body::Kinematic, false, 1.0f},
        {"kinematic, frozen", Body::Kinematic, true, 1.0f},
    };
    ground();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float x = float(n++) * 10.0f, top = 1.8f * c.scale_y;
        pf::Object* o = game.create_object("Person");
        o->set_position({x, 0.05f, 0});
        o->set_euler({0, 30, 0});
        o->set_local_scale({1, c.scale_y, 1});
        o->add_component<pf::BoxCollider>(Vec3(0.6f, 1.8f, 0.6f))->set_center({0, 0.9f, 0});
        add_body(o, c.body);
        auto* rb = o->get_component<pf::RigidBody>();
        rb->set_freeze_rotation(c.frozen);
        steps(50);
        const float feet = c.body == Body::Dynamic ? 0.0f : 0.05f;
        pf::RaycastHit hit;
        auto met_from_above = [&](float at_x, float at_z) {
            return physics.raycast({at_x, 10, at_z}, {0, -1, 0}, 20, pf::kAllLayers, hit) && hit.object() == o;
        };
        auto check = [&](const char* when) {
            SCOPED_TRACE(when);
            EXPECT_NEAR(o->position().y, feet, 0.02f);
            EXPECT_GT(std::abs(glm::dot(o->rotation(), pf::quat_from_euler({0, 30, 0}))), 0.99999f) << "upright, turned as set";
            const Vec3 p = o->position();
            ASSERT_TRUE(met_from_above(p.x, p.z));
            EXPECT_NEAR(hit.point.y, p.y + top, 0.02f);
            EXPECT_FALSE(met_from_above(p.x + 0.45f, p.z)) << "beyond its side";
            // Across its middle and just above its top.
            ASSERT_TRUE(physics.raycast({p.x - 3, p.y + top * 0.5f, p.z}, {1, 0, 0}, 6, pf::kAllLayers, hit));
            EXPECT_EQ(hit.object(), o);
            EXPECT_FALSE(physics.raycast({p.x - 3, p.y + top + 0.05f, p.z}, {1, 0, 0}, 6, pf::kAllLayers, hit) &&
                         hit.object() == o);
        };
        check("standing");
        for (int i = 0; i < 20; ++i) {
            o->translate(pf::kForward * 0.14f);
            if (i % 3 == 0) steps(1);
        }
        steps(1);
        check("after its strides");
        const Vec3 before = o->position();
        rb->set_freeze_rotation(!c.frozen);
        steps(1);
        rb->set_freeze_rotation(c.frozen);
        steps(1);
        EXPECT_NEAR(glm::distance(o->position(), before), 0.0f, 0.02f);
        check("after freezing and freeing");
    }
}

TEST_F(PhysicsWorld, DragDampsVelocityPerStep) {
    pf::Object* o = sphere("Puff", {0, 0, 0}, 0.5f, Body::Dynamic, false, false);
    auto* rb = o->get_component<pf::RigidBody>();
    rb->set_use_gravity(false);
    rb->set_drag(2);
    rb->set_velocity({10, 0, 0});
    steps(50);
    EXPECT_NEAR(rb->velocity().x, 10 * std::pow(1 / (1 + 2 * 0.02), 50), 1e-3f);
}

// Two runs of the same scene give bit-identical poses.
std::vector<float> run_tower() {
    pf::Game g;
    pf::Object* floor = g.create_object("Floor");
    floor->add_component<pf::BoxCollider>(Vec3(50, 1, 50));
    for (int i = 0; i < 30; ++i) {
        pf::Object* o = g.create_object("Crate");
        o->set_position({0.13f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0.07f * static_cast<float>(i % 5)});
        o->set_euler({0, 7.0f * static_cast<float>(i), 0});
        o->add_component<pf::BoxCollider>();
        o->add_component<pf::RigidBody>();
    }
    g.step_frames(300);
    std::vector<float> out;
    std::vector<pf::Object*> roots;
    g.roots(roots);
    for (pf::Object* o : roots) {
        Vec3 p = o->position();
        pf::Quat q = o->rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}

// Bodies leave the world in any order and come back: the ones left in keep falling, the ones out are
// neither moved nor found, and every one moves again once back.
TEST_F(PhysicsWorld, ManyBodiesLeaveAndRejoinInAnyOrder) {
    std::vector<pf::Object*> balls;
    for (int i = 0; i < 60; ++i)
        balls.push_back(sphere("Ball" + std::to_string(i), {i * 3.0f, 50.0f, 0.0f}, 0.5f, Body::Dynamic, false, false));
    game.step_frame();
    for (int i = 0; i < 60; i += 3) balls[i]->set_active(false);   // every third, front to back
    for (int i = 58; i > 0; i -= 4) balls[i]->set_active(false);   // and others, back to front
    std::vector<float> height;
    for (pf::Object* b : balls) height.push_back(b->position().y);
    game.step_frames(5);
    std::vector<pf::Collider*> found;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        pf::Object* b = balls[i];
        const bool out = !b->active();
        EXPECT_EQ(b->position().y < height[i], !out) << b->name();
        physics.overlap_sphere(b->position(), 0.1f, pf::kAllLayers, found);
        EXPECT_EQ(found.empty(), out) << b->name();
    }
    const float before = balls[0]->position().y;
    for (pf::Object* b : balls) b->set_active(true);
    game.step_frames(3);
    EXPECT_LT(balls[0]->position().y, before);
    for (pf::Object* b : balls) EXPECT_LT(b->position().y, 50.0f) << b->name();
}

TEST(PhysicsDeterminism, TwoIdenticalRunsGiveIdenticalPoses) {
    std::vector<float> a = run_tower();
    std::vector<float> b = run_tower();
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    // The tower really moved (it fell over or settled), so the comparison means something.
    EXPECT_GT(std::fabs(a[7 * 30 + 1] - (1.0f + 1.1f * 29)), 0.5f);
}

}  // namespace
