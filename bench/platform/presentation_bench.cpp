// Frame cost of the presentation systems in a busy level: particle simulation, animator updates
// with keyframe tracks and audio sources advancing.
#include <benchmark/benchmark.h>

#include "platform/anim/animation_system.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/game.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/physics.hpp"

namespace {

// Each run builds its own game outside the timed loop, with as many emitters as its argument. At
// 100 particles a second living 1.5 s on average, 10 and 100 systems come to about 1,500 and
// 15,000 live particles.
void BM_ParticleFrame(benchmark::State& state) {
    pf::Game game;
    const int systems = static_cast<int>(state.range(0));
    for (int i = 0; i < systems; ++i) {
        pf::Object* o = game.create_object("Smoke");
        o->set_position({static_cast<float>(i), 0, 0});
        auto* ps = o->add_component<pf::ParticleSystem>();
        ps->emission_rate = 100.0f;
        ps->start_lifetime = pf::MinMax(1.0f, 2.0f);
        ps->gravity_modifier = -0.1f;
    }
    // Two seconds is also the longest lifetime, so deaths have caught up with births; a shorter
    // run-in would time frames whose load is still growing.
    game.step_seconds(2.0);  // steady state: about 150 live particles per system
    for (auto _ : state) game.step_frame();
    state.counters["systems"] = systems;
}
BENCHMARK(BM_ParticleFrame)->Arg(10)->Arg(100);

// Spray that collides: every particle's move is a ray cast against a small world.
void BM_CollidingParticleFrame(benchmark::State& state) {
    pf::Game game;
    pf::Object* ground = game.create_object("Ground");
    ground->set_position({0, -0.5f, 0});
    ground->add_component<pf::BoxCollider>(pf::Vec3(200, 1, 200));
    for (int i = 0; i < 20; ++i) {
        pf::Object* b = game.create_object("Box");
        // Five columns and four rows, 4 apart: i = 7 gives x = 2 * 4 - 8 = 0 and z = 1 * 4 = 4,
        // straight below the spray. The boxes are 2 wide, which leaves gaps down to the ground.
        b->set_position({static_cast<float>(i % 5) * 4.0f - 8.0f, 1, static_cast<float>(i / 5) * 4.0f});
        b->add_component<pf::BoxCollider>(pf::Vec3(2, 2, 2));
    }
    pf::Object* o = game.create_object("Spray");
    o->set_position({0, 8, 4});
    o->set_euler({90, 0, 0});
    auto* ps = o->add_component<pf::ParticleSystem>();
    ps->emission_rate = static_cast<float>(state.range(0));
    ps->start_lifetime = 2.0f;
    ps->start_speed = 3.0f;
    ps->gravity_modifier = 1.0f;
    ps->shape_angle = 40.0f;
    ps->collision_enabled = true;
    // With no lifetime lost on a hit, the load does not depend on how many particles collide: 500
    // a second for 2 s is about 1,000, far below the cap on the next line.
    ps->collision_lifetime_loss = 0.0f;
    ps->max_particles = 100000;
    game.step_seconds(2.0);
    for (auto _ : state) game.step_frame();
    state.counters["particles"] = static_cast<double>(ps->particle_count());
}
BENCHMARK(BM_CollidingParticleFrame)->Arg(500);

void BM_AnimatorFrame(benchmark::State& state) {
    pf::AnimatorController c;
    // The track paths are object names below the animator's own object, so the children created
    // further down must keep the names Body and Head and this nesting.
    c.states = {{.name = "Walk",
                 .length = 1.0f,
                 .loop = true,
                 .tracks = {{.path = "Body", .property = pf::TrackProperty::Position,
                             .keys = {{0.0f, {0, 0, 0}}, {0.5f, {0, 0.2f, 0}}, {1.0f, {0, 0, 0}}}},
                            {.path = "Body/Head", .property = pf::TrackProperty::Rotation,
                             .keys = {{0.0f, {0, -10, 0}}, {1.0f, {0, 10, 0}}}}}}};
    pf::register_animator_controller("BenchWalk", c);
    pf::Game game;
    const int people = static_cast<int>(state.range(0));
    for (int i = 0; i < people; ++i) {
        pf::Object* o = game.create_object("Person");
        pf::Object* body = game.create_object("Body", o);
        game.create_object("Head", body);
        o->add_component<pf::Animator>()->set_controller("BenchWalk");
    }
    // Takes the new objects' first frame out of the timing.
    game.step_frame();
    for (auto _ : state) game.step_frame();
    state.counters["animators"] = people;
}
BENCHMARK(BM_AnimatorFrame)->Arg(100)->Arg(1000);

void BM_AudioFrame(benchmark::State& state) {
    const pf::AudioClip* clip = pf::define_clip("BenchLoop", 3.0, pf::ClipKind::Engine);
    pf::Game game;
    const int sources = static_cast<int>(state.range(0));
    for (int i = 0; i < sources; ++i) {
        auto* s = game.create_object("Engine")->add_component<pf::AudioSource>();
        s->clip = clip;
        // The clip is short, so without looping the sources would run out during a long run and
        // later frames would have less to do.
        s->loop = true;
        s->play();
    }
    std::vector<pf::Voice> voices;
    for (auto _ : state) {
        game.step_frame();
        // Emptying the list keeps its capacity, so refilling it to the same size needs no new
        // memory.
        voices.clear();
        game.system<pf::Audio>().voices(voices);
        benchmark::DoNotOptimize(voices.data());
    }
    state.counters["sources"] = sources;
}
BENCHMARK(BM_AudioFrame)->Arg(200);

}  // namespace
