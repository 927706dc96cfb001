// The sky's helicopters every physics step: 50 business helicopters (the real template) flying towards
// the nearest of three exits (re-picking every 1 to 9 s) and 10 crashing with spinning wrecks (speeding
// up, measuring their velocity, turning the wreck faster each step, steering for crash spots). One
// iteration is the 60 helicopters' step calls of one 0.02 s step; the figures are taken three times and
// the median, mean and spread are printed. Heap allocations are counted over the measured steps once
// every helicopter has made its first re-pick (allocs_per_step, by this binary's replaced operator new;
// heap_allocs_per_step also counts the C allocator's).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/world/sky_bench.hpp"
#include "content/air_traffic.hpp"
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
            sky_bench::place_exits_and_crash_spots(g);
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
        sky_bench::measure_steps(state, helicopters, "helicopters");
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_FiftyHelicoptersFlyingTenCrashing)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
