// 100 parachute loads scanning the ground below them and the flare launcher throwing two charges side
// by side, among the level objects: 50 crates resting on the ground (their ray meets "Ground" every
// step) and 50 paratroopers still high in the air (their ray meets nothing). The same level runs twice:
// once with the loads' scan and the flares, once with the loads' scan switched off and no flares; the
// difference per physics step (one 0.02 s frame each) is what the two components cost, the engine's
// physics step apart (the loads fall in both runs). Heap allocations are counted over the measured
// steps once the flare pool is warm, by this binary's replaced operator new (allocs_*) and C allocator
// (heap_allocs_*). The loads' scans are also timed on their own (scans_us_per_step), apart from the
// world catching up with the frame's moves, which the step's first query pays (upkeep_us_per_step).
// The figures are taken three times; the median, mean and spread are printed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/FlareDefence.hpp"
#include "aircraft/Parashootcontrol.hpp"
#include "bench/aircraft/level_bench.hpp"
#include "bench/support/alloc_counter.hpp"
#include "content/level_objects.hpp"
#include "content/test_hooks.hpp"
#include "content/weapon_templates.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"

namespace {

namespace fs = std::filesystem;
namespace w = content::weapon_names;

constexpr int kLoads = 100;
constexpr double kWarmUp = 6.0;    // two charges overlap from the second on; the pool fills
constexpr double kMeasured = 8.0;  // the level's 20 charges last 15 s at one every 0.75 s

struct Run {
    double cpu_us_per_step = 0;
    double scan_us_per_step = 0;    // the 100 loads' own scans, timed on their own
    double upkeep_us_per_step = 0;  // the world catching up with the frame, before them
    std::uint64_t allocations = 0, heap_allocations = 0;
    int flares = 0;
};

Run run_level(bool active, const fs::path& folder) {
    Run out;
    {
        LevelBenchGame bench(folder, "loads");
        pf::Game& game = bench.game();
        content::register_level_templates(game);
        game.register_scene(scene::AREA2, [](pf::Game& g) {
            content::build_level_objects(g);
            pf::Object* ground = g.create_object("Field");
            ground->set_tag(tag::Ground);
            ground->set_position({400.0f, -0.5f, 0.0f});
            ground->add_component<pf::BoxCollider>(pf::Vec3(200.0f, 1.0f, 200.0f));
        });
        game.load_scene_now(scene::AREA2);
        game.step_frame();
        content::skip_slow_start(game);
        std::vector<Parashootcontrol*> loads;
        for (int i = 0; i < kLoads; ++i) {
            const bool crate = i % 2 == 0;
            const pf::Vec3 at{320.0f + static_cast<float>(i % 10) * 15.0f, crate ? 1.0f : 400.0f,
                              -70.0f + static_cast<float>(i / 10) * 15.0f};
            pf::Object* o = game.instantiate(crate ? w::Cargo : w::Marine, at,
                                             pf::quat_from_euler({crate ? 102.0f : 90.0f, 0.0f, 0.0f}));
            if (o) loads.push_back(o->get_component<Parashootcontrol>());
        }
        game.step_frame();
        if (!active)
            for (Parashootcontrol* p : loads) p->set_enabled(false);
        auto* flares = game.find(obj::Bombdrop)->get_component<FlareDefence>();
        // A charge as soon as the lock opens (after the fourth wave, which the routine throws in the
        // frame after its wait is due): two charges always run side by side.
        const double every = 3.0 * flares->DeployIntervel + 0.06;
        double next_charge = game.time().time;
        auto step = [&] {
            if (active && game.time().time >= next_charge) {
                flares->FireFlares();
                next_charge += every;
            }
            game.step_frame();
        };
        const double warm_until = game.time().time + kWarmUp;
        while (game.time().time < warm_until) step();
        const int thrown_before = flares->flares_thrown();
        const std::uint64_t allocs_before = allocation_count();
        const std::uint64_t heap_before = heap_allocation_count();
        int steps = 0;
        double total_cpu = 0;
        const double until = game.time().time + kMeasured;
        double scan_cpu = 0, upkeep_cpu = 0;
        while (game.time().time < until - 1e-9) {
            const double c0 = thread_cpu_us();
            step();
            total_cpu += thread_cpu_us() - c0;
            ++steps;
            if (active) {
                // The scans once more, timed alone: a crate on the ground sets its collapsed canopy again
                // and a load in the air sees nothing, so a second scan in a step changes nothing. What
                // the frame moved reaches the physics world first (a short ray out in the sky, timed
                // apart): the first query of a step pays that, however many loads there are.
                const double u0 = thread_cpu_us();
                pf::RaycastHit none;
                game.system<pf::Physics>().raycast({0.0f, 5000.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 1.0f, pf::kAllLayers, none);
                upkeep_cpu += thread_cpu_us() - u0;
                const double s0 = thread_cpu_us();
                for (Parashootcontrol* p : loads) p->on_physics_step();
                scan_cpu += thread_cpu_us() - s0;
            }
        }
        out.scan_us_per_step = scan_cpu / steps;
        out.upkeep_us_per_step = upkeep_cpu / steps;
        out.allocations = allocation_count() - allocs_before;
        out.heap_allocations = heap_allocation_count() - heap_before;
        out.cpu_us_per_step = total_cpu / steps;
        out.flares = flares->flares_thrown() - thrown_before;
    }
    return out;
}

void BM_HundredLoadsAndTwoFlareCharges(benchmark::State& state) {
    Run on, off;
    for (auto _ : state) {
        off = run_level(false, fs::temp_directory_path());
        on = run_level(true, fs::temp_directory_path());
    }
    state.counters["cpu_step_us_without"] = off.cpu_us_per_step;
    state.counters["cpu_step_us_with"] = on.cpu_us_per_step;
    state.counters["loads_flares_us_per_step"] = on.cpu_us_per_step - off.cpu_us_per_step;
    state.counters["scans_us_per_step"] = on.scan_us_per_step;
    state.counters["upkeep_us_per_step"] = on.upkeep_us_per_step;
    state.counters["flares_thrown"] = on.flares;
    state.counters["allocs_with"] = static_cast<double>(on.allocations);
    state.counters["allocs_without"] = static_cast<double>(off.allocations);
    state.counters["heap_allocs_with"] = static_cast<double>(on.heap_allocations);
    state.counters["heap_allocs_without"] = static_cast<double>(off.heap_allocations);
}
BENCHMARK(BM_HundredLoadsAndTwoFlareCharges)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
