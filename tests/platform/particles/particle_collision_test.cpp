// Particle collisions against a real physics world: each other object is told once per frame, with
// the intersection points readable; a dying or bouncing particle; layers and triggers.
#include <gtest/gtest.h>

#include "platform/core/game.hpp"
#include "platform/core/types.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/physics.hpp"

namespace {

// Writes down every particle collision its particle system reports.
struct SplashCatcher : pf::Component {
    std::vector<std::string> others;
    std::vector<pf::ParticleCollisionEvent> events;
    void on_particle_collision(pf::Object& other) override {
        others.push_back(other.name());
        object().get_component<pf::ParticleSystem>()->collision_events(other, events);
    }
};

struct CollisionFixture : ::testing::Test {
    pf::Game game;
    pf::ParticleSystem* ps = nullptr;
    SplashCatcher* catcher = nullptr;
    pf::Object* water = nullptr;
    void SetUp() override {
        water = game.create_object("Water");
        water->set_tag("WaterRiver");
        water->set_position({0, -0.5f, 0});
        water->add_component<pf::BoxCollider>(pf::Vec3(20, 1, 20));
        pf::Object* spray = game.create_object("Spray");
        spray->set_position({0, 2, 0});
        spray->set_euler({90, 0, 0});  // forward points down
        // The emitter sits inside a collider of its own, which its particles pass through.
        spray->add_component<pf::SphereCollider>(0.5f);
        spray->set_active(false);
        ps = spray->add_component<pf::ParticleSystem>();
        ps->play_on_awake = false;
        ps->emission_rate = 0.0f;
        ps->shape_angle = 0.0f;
        ps->start_speed = 10.0f;
        ps->start_lifetime = 5.0f;
        ps->collision_enabled = true;
        catcher = spray->add_component<SplashCatcher>();
        spray->set_active(true);
    }
};

TEST_F(CollisionFixture, HitsAreReportedOncePerOtherObjectWithTheirPoints) {
    ps->emit(3);
    game.step_seconds(0.3);  // 10 units a second from 2 units up: the surface at y = 0 is met at 0.2 s
    ASSERT_EQ(catcher->others.size(), 1u);
    EXPECT_EQ(catcher->others[0], "Water");
    ASSERT_EQ(catcher->events.size(), 3u);
    for (const auto& e : catcher->events) {
        EXPECT_NEAR(e.intersection.y, 0.0f, 1e-3f);
        EXPECT_NEAR(e.intersection.x, 0.0f, 1e-3f);
        EXPECT_NEAR(e.normal.y, 1.0f, 1e-3f);
        EXPECT_LT(e.velocity.y, -9.0f);
        EXPECT_EQ(e.other.get(), water);
    }
    // The default lifetime loss kills a particle at its hit.
    EXPECT_EQ(ps->particle_count(), 0u);
    game.step_frame();
    EXPECT_TRUE(ps->collision_events().empty());  // events last one frame
}

TEST_F(CollisionFixture, BouncingParticlesLiveOnAndTurnRound) {
    ps->collision_lifetime_loss = 0.0f;
    ps->collision_bounce = 0.5f;
    ps->emit(1);
    game.step_seconds(0.22);
    ASSERT_EQ(catcher->events.size(), 1u);
    ASSERT_EQ(ps->particle_count(), 1u);
    const pf::Particle& p = ps->particles()[0];
    EXPECT_GT(p.velocity.y, 4.0f);  // half of about 10 upwards
    EXPECT_LT(p.velocity.y, 6.0f);
    EXPECT_GE(p.position.y, 0.0f);
}

TEST_F(CollisionFixture, NothingCollidesWithCollisionOffOrOnOtherLayers) {
    struct Case {
        const char* what;
        bool enabled;
        pf::LayerMask layers;
        bool trigger;
        std::size_t events;
    };
    const Case cases[] = {
        {"collision on", true, pf::kAllLayers, false, 1},
        {"collision off", false, pf::kAllLayers, false, 0},
        {"water not on the layers", true, ~pf::layer_bit(4), false, 0},
        {"water is a trigger", true, pf::kAllLayers, true, 0},
    };
    water->set_layer(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ps->collision_enabled = c.enabled;
        ps->collision_layers = c.layers;
        water->get_component<pf::BoxCollider>()->set_trigger(c.trigger);
        catcher->events.clear();
        ps->clear();
        ps->emit(1);
        game.step_seconds(0.3);
        EXPECT_EQ(catcher->events.size(), c.events);
        if (c.events == 0) {
            EXPECT_LT(ps->particles().at(0).position.y, -0.5f);  // fell through
        }
    }
}

TEST_F(CollisionFixture, GravityComesFromThePhysicsWorld) {
    ps->collision_enabled = false;
    ps->start_speed = 0.0f;
    ps->gravity_modifier = 1.0f;
    game.system<pf::Physics>().set_gravity({0, -2, 0});
    ps->emit(1);
    game.step_seconds(1.0);
    EXPECT_NEAR(ps->particles()[0].velocity.y, -2.0f, 1e-3f);
}

}  // namespace
