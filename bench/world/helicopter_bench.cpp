// The sky's helicopters every physics step: 50 business helicopters (the real template) flying towards
// the nearest of three exits (re-picking every 1 to 9 s) and 10 crashing with spinning wrecks (speeding
// up, measuring their velocity, turning the wreck faster each step, steering for crash spots). One
// iteration is the 60 helicopters' step calls of one 0.02 s step; the figures are taken three times and
// the median, mean and spread are printed. Heap allocations are counted over the measured steps once
// every helicopter has made its first re-pick (allocs_per_step, by this binary's replaced operator new;
// heap_allocs_per_step also counts the C allocator's).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.hpp"
#include "content/air_traffic.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/DestructionTypes.hpp"
#include "platform/core/game.hpp"
#include "world/ChopperMove.hpp"
#include "world/WorldTypes.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kFlying = 50, kCrashing = 10;

void BM_FiftyHelicoptersFlyingTenCrashing(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("payload_heli_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        pf::Game game(dir / "prefs.sqlite");
        register_destruction_types();
        register_world_types();
        content::register_air_traffic(game);
        game.register_scene("HelicopterBench", [](pf::Game& g) {
            for (const pf::Vec3& at : {pf::Vec3(0, 20, -3000), pf::Vec3(-3000, 40, -2000), pf::Vec3(3000, 40, -2000)}) {
                pf::Object* exit = g.create_object("Exit");
                exit->set_tag(tag::PlaneDelete);
                exit->set_position(at);
            }
            for (const pf::Vec3& at : {pf::Vec3(-50, 0, -500), pf::Vec3(50, 0, -800)}) {
                pf::Object* spot = g.create_object("CrashSpot");
                spot->set_tag(tag::CrashPoint);
                spot->set_position(at);
            }
            for (int i = 0; i < kFlying + kCrashing; ++i)
                g.instantiate(content::air_names::BusinessHelicopter,
                              {float(i % 10) * 30.0f - 150.0f, 30.0f + float(i / 10) * 6.0f, 200.0f},
                              pf::quat_from_euler({0.0f, 180.0f, 0.0f}));
        });
        game.load_scene_now("HelicopterBench");
        game.step_frame();  // created, started: every helicopter has its first target
        std::vector<ChopperMove*> helicopters;
        game.find_all_of_type(helicopters);
        for (std::size_t i = kFlying; i < helicopters.size(); ++i) {
            helicopters[i]->PlaneHealth = 0.0f;
            helicopters[i]->CheckChopperHealth();
        }
        auto step = [&] {
            for (ChopperMove* c : helicopters) c->on_physics_step();
        };
        for (int i = 0; i < 500; ++i) step();  // 10 s of steps: every helicopter has re-picked its target
        const std::uint64_t a0 = allocation_count(), h0 = heap_allocation_count();
        std::int64_t steps = 0;
        for (auto _ : state) {
            step();
            ++steps;
        }
        state.counters["allocs_per_step"] = double(allocation_count() - a0) / double(steps);
        state.counters["heap_allocs_per_step"] = double(heap_allocation_count() - h0) / double(steps);
        state.counters["helicopters"] = double(helicopters.size());
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_FiftyHelicoptersFlyingTenCrashing)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
