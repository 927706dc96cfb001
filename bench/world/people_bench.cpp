// The world's population every physics step: 1,000 running people (the real "Civilian" template, each
// with its seven ragdoll parts asleep, a shadow and a body animator) and 200 crowds on a ground the size
// of AREA2's map with 20 run points. Measured, once the people stand on their own bodies and run:
// - BM_PeopleStepCalls: the people's own physics-step calls for one step (what the engine calls on all
//   1,000 NPCcontrol components);
// - BM_PhysicsStepWithPeople: one whole frame of one physics step (every component's step, Bullet's
//   simulation of the people's bodies, events, deferred calls and routines);
// both with the heap allocations per step (counter "allocs_per_step", operator new in this binary).
// Run with --benchmark_repetitions to read medians.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.hpp"
#include "content/people_templates.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/DestructionTypes.hpp"
#include "platform/core/game.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/collider.hpp"
#include "world/NPCcontrol.hpp"
#include "world/WorldTypes.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kPeople = 1000, kCrowds = 200, kRunPoints = 20;
constexpr float kWidth = 400.0f, kLength = 600.0f;  // AREA2's ground

struct Population {
    fs::path dir = fs::temp_directory_path() / ("payload_people_bench_" + std::to_string(::getpid()));
    pf::Game* game = nullptr;
    std::vector<NPCcontrol*> people;

    Population() {
        fs::create_directories(dir);
        game = new pf::Game(dir / "prefs.sqlite");
        register_destruction_types();
        register_world_types();
        content::register_people_templates(*game);
        game->register_scene("PeopleBench", [](pf::Game& g) {
            pf::Object* ground = g.create_object("Ground");
            ground->set_tag(tag::Ground);
            ground->set_position({0.0f, -0.5f, 0.0f});
            ground->add_component<pf::BoxCollider>(pf::Vec3(kWidth, 1.0f, kLength));
            for (int i = 0; i < kRunPoints; ++i) {
                pf::Object* p = g.create_object("RunPoint");
                p->set_tag(tag::RunPoints);
                p->set_position({(i % 4) * 100.0f - 150.0f, 0.0f, (i / 4) * 120.0f - 240.0f});
            }
            for (int i = 0; i < kPeople; ++i) {
                const pf::Vec3 at{(i % 40) * 9.0f - 175.0f, 0.05f, (i / 40) * 22.0f - 270.0f};
                g.instantiate(content::Civilian, at, pf::quat_from_euler({0.0f, float(i * 37 % 360), 0.0f}));
            }
            for (int i = 0; i < kCrowds; ++i) {
                for (int d = 0; d < 3; ++d) g.random().force_int(1);  // every crowd stays
                g.instantiate(content::Crowd, {(i % 20) * 19.0f - 185.0f, 0.0f, (i / 20) * 55.0f - 250.0f + 11.0f},
                              pf::kIdentity);
            }
        });
        game->load_scene_now("PeopleBench");
        game->step_seconds(2.0);  // on their own bodies, running, the first re-picks made
        game->find_all_of_type(people);
    }
    ~Population() {
        delete game;
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void report_allocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs_per_step"] =
        benchmark::Counter(double(allocation_count() - before) / double(state.iterations()));
}

void BM_PeopleStepCalls(benchmark::State& state) {
    Population pop;
    state.counters["people"] = double(pop.people.size());
    const std::uint64_t before = allocation_count();
    for (auto _ : state)
        for (NPCcontrol* n : pop.people) n->on_physics_step();
    report_allocations(state, before);
}
BENCHMARK(BM_PeopleStepCalls)->Unit(benchmark::kMillisecond);

void BM_PhysicsStepWithPeople(benchmark::State& state) {
    Population pop;
    const std::uint64_t before = allocation_count();
    for (auto _ : state) pop.game->step_frame(0.02);
    report_allocations(state, before);
}
BENCHMARK(BM_PhysicsStepWithPeople)->Unit(benchmark::kMillisecond);

}  // namespace
