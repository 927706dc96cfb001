// Particle collisions against a real physics world: each other object is told once per frame, with
// the intersection points readable; a dying or bouncing particle; layers and triggers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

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

// In one frame some particles die at their hits, some bounce and live on, and some are still in the
// air: the living ones stay in the order they were born.
TEST_F(CollisionFixture, ParticlesThatDieAtTheirHitsLeaveTheOthersInBirthOrder) {
    ps->collision_lifetime_loss = 0.5f;  // dies at its hit when half its lifetime is less than what is left
    ps->start_lifetime = pf::MinMax(0.1f, 3.0f);
    // They reach the water at 0.2 s: the short-lived ones die there (0.15 dies of age before).
    for (float lifetime : {2.0f, 0.3f, 0.15f, 2.5f, 0.35f, 0.32f, 2.8f}) game.random().force_float(lifetime);
    ps->emit(7);
    game.step_seconds(0.1);
    for (float lifetime : {2.1f, 2.2f, 2.3f}) game.random().force_float(lifetime);  // 0.1 s behind
    ps->emit(3);
    for (int frame = 0; frame < 10 && catcher->events.empty(); ++frame) game.step_frame();  // to the hits' frame
    EXPECT_EQ(catcher->events.size(), 6u);
    std::vector<float> lifetimes;
    for (const pf::Particle& p : ps->particles()) lifetimes.push_back(p.lifetime);
    EXPECT_EQ(lifetimes, (std::vector<float>{2.0f, 2.5f, 2.8f, 2.1f, 2.2f, 2.3f}));
    ASSERT_EQ(ps->particle_count(), 6u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_GT(ps->particles()[i].velocity.y, 0.0f) << i;  // bounced
        EXPECT_GE(ps->particles()[i].position.y, 0.0f) << i;
    }
    for (std::size_t i = 3; i < 6; ++i) {
        EXPECT_LT(ps->particles()[i].velocity.y, -9.0f) << i;  // still falling
        EXPECT_GT(ps->particles()[i].position.y, 0.0f) << i;
    }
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

// Systems simulate (and hear their hits) one after the other in the order they joined, whatever
// comes and goes between and during frames: a system switched off and on again keeps its place, a
// destroyed one leaves the others' order as it was, one switched off by an earlier system's handler
// sits the rest of that frame out, one made during the walk waits for the next frame, and one asked
// to go during the walk still simulates in that frame (a destroy is a request).
struct WalkOrder : ::testing::Test {
    // Tells the shared log its object's name when its particles hit something, and runs what the
    // test hands it at that moment (once).
    struct Logger : pf::Component {
        std::vector<std::string>* log = nullptr;
        std::function<void()> once;
        void on_particle_collision(pf::Object&) override {
            log->push_back(object().name());
            if (auto f = std::exchange(once, nullptr)) f();
        }
    };
    pf::Game game;
    std::vector<std::string> log;
    void SetUp() override {
        pf::Object* ground = game.create_object("Ground");
        ground->set_position({0, -0.5f, 0});
        ground->add_component<pf::BoxCollider>(pf::Vec3(200, 1, 200));
    }
    // A stream straight down from half a unit up, fast enough that each frame's new particles hit
    // the ground in the next frame.
    pf::Object* make(const std::string& name, float x) {
        pf::Object* o = game.create_object(name);
        o->set_position({x, 0.5f, 0});
        o->set_euler({90, 0, 0});
        o->set_active(false);
        auto* ps = o->add_component<pf::ParticleSystem>();
        ps->emission_rate = 500.0f;
        ps->shape_angle = 0.0f;
        ps->start_speed = 50.0f;
        ps->start_lifetime = 5.0f;
        ps->duration = 100.0f;
        ps->collision_enabled = true;
        o->add_component<Logger>()->log = &log;
        o->set_active(true);
        return o;
    }
    std::vector<std::string> frame() {
        log.clear();
        game.step_frame();
        return log;
    }
    using Names = std::vector<std::string>;
};

TEST_F(WalkOrder, SystemsSimulateInTheOrderTheyJoinedAsOthersComeAndGo) {
    pf::Object* a = make("A", 0);
    pf::Object* b = make("B", 2);
    pf::Object* c = make("C", 4);
    pf::Object* d = make("D", 6);
    pf::Object* e = make("E", 8);
    game.step_frames(2);
    EXPECT_EQ(frame(), (Names{"A", "B", "C", "D", "E"}));
    // Off and on again: its particles are gone and it emits anew, in its old place.
    b->set_active(false);
    EXPECT_EQ(frame(), (Names{"A", "C", "D", "E"}));
    b->set_active(true);
    game.step_frames(2);
    EXPECT_EQ(frame(), (Names{"A", "B", "C", "D", "E"}));
    // A destroyed system leaves the others' order.
    game.destroy(c);
    game.step_frame();
    EXPECT_EQ(frame(), (Names{"A", "B", "D", "E"}));
    // During the walk: A's handler switches D's system off, makes F and asks for E to go.
    pf::Object* f = nullptr;
    a->get_component<Logger>()->once = [&] {
        d->get_component<pf::ParticleSystem>()->set_enabled(false);
        f = make("F", 10);
        game.destroy(e);
    };
    EXPECT_EQ(frame(), (Names{"A", "B", "E"}));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->get_component<pf::ParticleSystem>()->particle_count(), 0u);  // not simulated yet
    game.step_frame();  // F emits its first particles
    EXPECT_EQ(frame(), (Names{"A", "B", "F"}));
    // D back on: it keeps the place it joined in, before F.
    d->get_component<pf::ParticleSystem>()->set_enabled(true);
    game.step_frame();
    EXPECT_EQ(frame(), (Names{"A", "B", "D", "F"}));
    // Many made and destroyed: the survivors keep their order.
    std::vector<pf::Object*> more;
    for (int i = 0; i < 40; ++i) more.push_back(make("M" + std::to_string(i), 12.0f + 2.0f * static_cast<float>(i)));
    for (int i = 0; i < 40; ++i)
        if (i % 3 != 1) game.destroy(more[static_cast<std::size_t>(i)]);
    game.destroy(b);
    game.step_frames(2);
    Names want{"A", "D", "F"};
    for (int i = 1; i < 40; i += 3) want.push_back("M" + std::to_string(i));
    EXPECT_EQ(frame(), want);
}

}  // namespace
