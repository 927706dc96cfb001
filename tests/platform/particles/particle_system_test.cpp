// Particle systems: emit n, lifetimes from the engine generator, emission rate and cycles, stop lets
// live particles fade out, pause holds, gravity.
#include <gtest/gtest.h>

#include "platform/core/game.hpp"
#include "platform/particles/particle_system.hpp"

namespace {

// Every test starts with an active but stopped system that emits nothing by itself, so particles
// come only from what the test asks for. The zero shape angle keeps directions exact.
struct ParticleFixture : ::testing::Test {
    pf::Game game;
    pf::ParticleSystem* ps = nullptr;
    void SetUp() override {
        pf::Object* o = game.create_object("Smoke");
        // The object stays inactive until the system is set up, because activation is when
        // play_on_awake takes effect.
        o->set_active(false);
        ps = o->add_component<pf::ParticleSystem>();
        ps->play_on_awake = false;
        ps->emission_rate = 0.0f;
        ps->shape_angle = 0.0f;
        ps->start_speed = 1.0f;
        o->set_active(true);
    }
};

TEST_F(ParticleFixture, EmitMakesExactlyNParticlesAtTheObject) {
    ps->object().set_position({3, 4, 5});
    ps->emit(7);
    ASSERT_EQ(ps->particle_count(), 7u);
    for (const pf::Particle& p : ps->particles()) {
        EXPECT_EQ(p.position, pf::Vec3(3, 4, 5));
        EXPECT_EQ(p.velocity, pf::Vec3(0, 0, 1));  // along the object's forward at start speed
    }
    EXPECT_TRUE(ps->is_stopped());  // emit does not start the system
    // Zero and negative counts add nothing and leave the live particles alone.
    ps->emit(0);
    ps->emit(-3);
    EXPECT_EQ(ps->particle_count(), 7u);
    // Seven are alive and five more are asked for, but the cap of 10 lets only three in.
    ps->max_particles = 10;
    ps->emit(5);
    EXPECT_EQ(ps->particle_count(), 10u);
}

TEST_F(ParticleFixture, LifetimesComeFromTheEngineGeneratorWithinTheirRange) {
    ps->start_lifetime = pf::MinMax(1.0f, 2.0f);
    // Forced values are used up in order, one per particle, so the first gets 1.25 and the second
    // 1.75.
    game.random().force_float(1.25f);
    game.random().force_float(1.75f);
    ps->emit(2);
    ASSERT_EQ(ps->particle_count(), 2u);
    EXPECT_FLOAT_EQ(ps->particles()[0].lifetime, 1.25f);
    EXPECT_FLOAT_EQ(ps->particles()[1].lifetime, 1.75f);
    ps->clear();
    ps->emit(200);
    for (const pf::Particle& p : ps->particles()) {
        EXPECT_GE(p.lifetime, 1.0f);
        EXPECT_LE(p.lifetime, 2.0f);
    }
    // They die at the end of their own lifetimes.
    game.step_seconds(1.5);
    // With lifetimes spread over 1 to 2 s, about half of the 200 should be gone after 1.5 s; the
    // checks only need some dead and some alive.
    const std::size_t left = ps->particle_count();
    EXPECT_GT(left, 0u);
    EXPECT_LT(left, 200u);
    for (const pf::Particle& p : ps->particles()) EXPECT_GT(p.lifetime, 1.5f - 0.021f);
    // The total of 2.02 s is past the longest possible lifetime.
    game.step_seconds(0.52);
    EXPECT_EQ(ps->particle_count(), 0u);
}

TEST_F(ParticleFixture, AConstantLifetimeDrawsNothing) {
    ps->start_lifetime = 3.0f;
    // Were emit to draw for a constant lifetime, it would use up this value and the last check
    // would not find it.
    game.random().force_float(0.5f);
    ps->emit(1);
    EXPECT_FLOAT_EQ(ps->particles()[0].lifetime, 3.0f);
    EXPECT_FLOAT_EQ(game.random().range(0.0f, 1.0f), 0.5f);  // the forced draw is still there
}

TEST_F(ParticleFixture, EmissionRateAndNonLoopingCycle) {
    ps->emission_rate = 10.0f;
    ps->start_lifetime = 10.0f;
    ps->duration = 2.0f;
    ps->looping = false;
    ps->play();
    game.step_seconds(1.0);
    EXPECT_NEAR(static_cast<double>(ps->particle_count()), 10.0, 1.0);
    // Three seconds have passed, but emission ends with the 2 s cycle: 10 a second gives about 20,
    // not 30. The 10 s lifetime keeps them all countable.
    game.step_seconds(2.0);
    EXPECT_TRUE(ps->is_stopped());  // the cycle ended
    EXPECT_NEAR(static_cast<double>(ps->particle_count()), 20.0, 1.0);
    EXPECT_TRUE(ps->is_alive());
}

TEST_F(ParticleFixture, StopLetsLiveParticlesFadeOut) {
    ps->emission_rate = 50.0f;
    ps->start_lifetime = 1.0f;
    ps->play();
    game.step_seconds(0.5);
    const std::size_t live = ps->particle_count();
    ASSERT_GT(live, 10u);
    ps->stop();
    EXPECT_FALSE(ps->is_emitting());
    game.step_frame();
    EXPECT_LE(ps->particle_count(), live);
    EXPECT_GT(ps->particle_count(), 0u);
    // Fading: the oldest live particle's fade goes down as it ages.
    const float fade_before = ps->particles().front().fade();
    // The oldest is about 0.5 s into its 1 s lifetime, so it survives this step and front() is
    // still the same particle.
    game.step_seconds(0.2);
    EXPECT_LT(ps->particles().front().fade(), fade_before);
    game.step_seconds(1.0);
    EXPECT_EQ(ps->particle_count(), 0u);
    EXPECT_FALSE(ps->is_alive());
}

TEST_F(ParticleFixture, PauseHoldsEverythingAndPlayResumes) {
    ps->emission_rate = 20.0f;
    ps->play();
    game.step_seconds(0.5);
    ps->pause();
    const std::size_t n = ps->particle_count();
    // About 10 particles exist by now, so front() is valid.
    const pf::Vec3 where = ps->particles().front().position;
    game.step_seconds(1.0);
    EXPECT_TRUE(ps->is_paused());
    EXPECT_EQ(ps->particle_count(), n);
    EXPECT_EQ(ps->particles().front().position, where);
    ps->play();
    EXPECT_TRUE(ps->is_playing());
    EXPECT_NEAR(ps->cycle_time(), 0.5, 1e-6);  // resumed, not restarted
}

TEST_F(ParticleFixture, GravityModifierPullsParticlesDown) {
    // With no start speed, velocity comes from gravity alone: -9.81 times -0.1 over 1 s gives
    // 0.981 upwards.
    ps->start_speed = 0.0f;
    ps->gravity_modifier = -0.1f;  // smoke rises
    ps->emit(1);
    game.step_seconds(1.0);
    EXPECT_NEAR(ps->particles()[0].velocity.y, 0.981f, 0.01f);
    ps->gravity_modifier = 1.0f;
    // Clearing makes index 0 the new particle rather than the risen one.
    ps->clear();
    ps->emit(1);
    game.step_seconds(1.0);
    EXPECT_NEAR(ps->particles()[0].velocity.y, -9.81f, 0.01f);
    EXPECT_LT(ps->particles()[0].position.y, -4.5f);
}

TEST_F(ParticleFixture, PlayOnAwakeStartsWhenEnabledAndDeactivationClears) {
    ps->play_on_awake = true;
    ps->emission_rate = 10.0f;
    // The object is already active, so it has to go off and on again for the changed flag to
    // count.
    ps->object().set_active(false);
    ps->object().set_active(true);
    EXPECT_TRUE(ps->is_playing());
    game.step_seconds(0.5);
    EXPECT_GT(ps->particle_count(), 0u);
    // Particles go at once, with no frame stepped in between.
    ps->object().set_active(false);
    EXPECT_EQ(ps->particle_count(), 0u);
    EXPECT_TRUE(ps->is_stopped());
}

}  // namespace
