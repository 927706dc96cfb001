// Layout data for the physics components: colliders and bodies get their settings and take part in
// the world as set; bad sizes, masses and axes fail at load naming the field.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/layout.hpp"
#include "platform/physics/physics_fields.hpp"
#include "support/temp_dir.hpp"

namespace {

class PhysicsFieldsTest : public ::testing::Test {
protected:
    void SetUp() override { pf::register_physics_fields(); }
    std::filesystem::path write(const std::string& name, const std::string& text) const {
        const auto p = dir.file(name);
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    testsupport::TempDir dir{"physics-fields"};
    pf::Game game;
};

TEST_F(PhysicsFieldsTest, SettingsReachTheCollidersAndBodies) {
    auto path = write("scene.json", R"({ "objects": [
      { "name": "Floor", "position": [0, -1, 0],
        "components": { "BoxCollider": { "size": [40, 2, 40], "material": "Sand" } } },
      { "name": "Gate", "position": [0, 5, 0],
        "components": { "BoxCollider": { "size": [4, 4, 4], "center": [0, 1, 0], "trigger": true } } },
      { "name": "Ball", "position": [0, 20, 0],
        "components": { "SphereCollider": { "radius": 0.5 }, "RigidBody": { "mass": 3, "drag": 0.5, "continuous": true } } },
      { "name": "Post", "position": [10, 20, 0],
        "components": { "CapsuleCollider": { "radius": 0.25, "height": 3, "direction": "X" },
                        "RigidBody": { "kinematic": true, "use_gravity": false, "angular_drag": 0.1 } } }
    ] })");
    pf::load_layout(game, path);
    auto* floor = game.find("Floor")->get_component<pf::BoxCollider>();
    EXPECT_EQ(floor->size(), pf::Vec3(40.0f, 2.0f, 40.0f));
    EXPECT_EQ(floor->material(), "Sand");
    auto* gate = game.find("Gate")->get_component<pf::BoxCollider>();
    EXPECT_TRUE(gate->is_trigger());
    EXPECT_EQ(gate->center(), pf::Vec3(0.0f, 1.0f, 0.0f));
    auto* ball = game.find("Ball")->get_component<pf::RigidBody>();
    EXPECT_FLOAT_EQ(ball->mass(), 3.0f);
    EXPECT_FLOAT_EQ(ball->drag(), 0.5f);
    EXPECT_TRUE(ball->continuous());
    EXPECT_FLOAT_EQ(game.find("Ball")->get_component<pf::SphereCollider>()->radius(), 0.5f);
    auto* post = game.find("Post");
    EXPECT_TRUE(post->get_component<pf::RigidBody>()->is_kinematic());
    EXPECT_FALSE(post->get_component<pf::RigidBody>()->use_gravity());
    EXPECT_EQ(post->get_component<pf::CapsuleCollider>()->direction(), pf::CapsuleCollider::Axis::X);
    EXPECT_FLOAT_EQ(post->get_component<pf::CapsuleCollider>()->height(), 3.0f);

    // In the world: the ball falls through the trigger and comes to rest on the floor; the kinematic
    // post stays where it is.
    game.step_seconds(4.0);
    EXPECT_NEAR(game.find("Ball")->position().y, 0.5f, 0.1f);
    EXPECT_EQ(post->position(), pf::Vec3(10.0f, 20.0f, 0.0f));
    pf::RaycastHit hit;
    ASSERT_TRUE(game.system<pf::Physics>().raycast({15.0f, 10.0f, 15.0f}, {0, -1, 0}, 50.0f, 0xFFFFFFFFu, hit));
    EXPECT_EQ(&hit.collider->object(), game.find("Floor"));
}

struct Bad {
    const char* what;
    const char* components;
    const char* field;
};
const Bad kBad[] = {
    {"negative box size", R"("BoxCollider": { "size": [1, -2, 1] })", "BoxCollider.size"},
    {"box size of two numbers", R"("BoxCollider": { "size": [1, 2] })", "BoxCollider.size"},
    {"negative radius", R"("SphereCollider": { "radius": -1 })", "SphereCollider.radius"},
    {"unknown capsule axis", R"("CapsuleCollider": { "direction": "W" })", "CapsuleCollider.direction"},
    {"zero mass", R"("RigidBody": { "mass": 0 })", "RigidBody.mass"},
    {"negative drag", R"("RigidBody": { "drag": -0.5 })", "RigidBody.drag"},
    {"trigger as a number", R"("BoxCollider": { "trigger": 1 })", "BoxCollider.trigger"},
    {"NaN centre", R"("BoxCollider": { "center": [0, "NaN", 0] })", "BoxCollider.center"},
};

TEST_F(PhysicsFieldsTest, BadValuesFailAtLoadNamingTheField) {
    for (const Bad& b : kBad) {
        SCOPED_TRACE(b.what);
        auto path = write("bad.json", std::string(R"({"objects":[{"name":"Thing","components":{)") + b.components + "}}]}");
        std::string message;
        try {
            pf::validate_layout(game, path);
        } catch (const pf::ContentError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find("\"Thing\""), std::string::npos) << message;
        EXPECT_NE(message.find(std::string("\"") + b.field + "\""), std::string::npos) << message;
    }
}

}  // namespace
