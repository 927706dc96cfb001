// Ten steered weapons (five guided missiles, five drones) in powered flight over AREA2's town, a
// finger held on the middle of the view so every one of them steers: what their physics steps cost
// (GuidedMissileControl's own step: the forward ray, the steering ray through the finger, the display
// every sixth hit step, speed, turn and range) and whether a warm step allocates. The weapons' own
// steps are run and timed by the benchmark (the engine's calls of them are switched off), each step
// by the wall clock and by the thread's processor time, after the rest of the frame's moves have
// reached the physics world; heap allocations are counted over those calls
// and over the whole frames they fly in (operator new and the C allocator, bench/support).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/GuidedMissileControl.hpp"
#include "bench/aircraft/level_bench.hpp"
#include "bench/support/alloc_counter.hpp"
#include "content/content.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/screen.hpp"
#include "platform/scene/layout.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWeapons = 10;
constexpr double kArming = 3.3;    // every weapon powered (a drone at 3.15 s)
// Display texts, beeps under way, and the physics queries' reusable lists grown to the longest rays
// these weapons cast (they lengthen as the weapons dive): a warm step allocates nothing after this.
constexpr double kWarmUp = 6.0;
constexpr double kMeasured = 4.0;  // they stay in the air over the town

struct Run {
    double us_per_step = 0, cpu_us_per_step = 0, worst_us = 0;
    std::uint64_t allocations = 0, heap_allocations = 0;            // in the weapons' own steps
    std::uint64_t frame_allocations = 0, frame_heap_allocations = 0;  // in the rest of the frames
    int flying = 0;  // weapons still in the air at the end
};

Run fly(const fs::path& folder) {
    Run out;
    {
        pf::LogCapture quiet;
        LevelBenchGame bench(folder, "missiles");
        pf::Game& game = bench.game();
        content::register_all(game);
        const pf::Screen& screen = game.system<pf::Screen>();
        auto& input = game.system<pf::Input>();
        input.set_screen_size(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
        game.load_scene_now(scene::AREA2);
        game.step_frames(10);
        // A finger on the middle of the view: every weapon steers through its camera.
        pf::InputAction touch;
        touch.kind = pf::InputAction::Kind::TouchDown;
        touch.time = game.time().real_time;
        touch.position = input.screen_size() * 0.5f;
        input.script(touch);

        // Side by side high above the town's south end, heading north over it (they stay in the air
        // while measured: a gentle dive toward the ground far ahead).
        std::vector<pf::Handle<GuidedMissileControl>> weapons;
        for (int i = 0; i < kWeapons; ++i) {
            const bool drone = i % 2 == 1;
            const pf::Vec3 at{-60.0f + 12.0f * static_cast<float>(i), drone ? 140.0f : 120.0f, -130.0f};
            pf::Object* o = game.instantiate(drone ? "Drone" : "Missile2guided", at, pf::kIdentity);
            auto* w = o->get_component<GuidedMissileControl>();
            w->myRange = 1e6f;
            w->myTarget = at + pf::Vec3(0.0f, -100.0f, 600.0f);
            weapons.emplace_back(w);
        }
        const double armed_at = game.time().time + kArming;
        while (game.time().time < armed_at) game.step_frame();
        for (auto& w : weapons)
            if (w) w->set_enabled(false);  // from here the benchmark runs their steps

        auto& physics = game.system<pf::Physics>();
        auto steps = [&](double seconds, bool count) {
            const double until = game.time().time + seconds;
            int n = 0;
            double total_us = 0, total_cpu = 0;
            while (game.time().time < until - 1e-9) {
                // What the rest of the frame moved reaches the physics world first (a short ray out in
                // the sky): the weapons' own steps are timed without it.
                pf::RaycastHit none;
                physics.raycast({0.0f, 5000.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 1.0f, pf::kAllLayers, none);
                const std::uint64_t a0 = allocation_count(), h0 = heap_allocation_count();
                const auto t0 = Clock::now();
                const double c0 = thread_cpu_us();
                for (auto& w : weapons)
                    if (GuidedMissileControl* g = w.get()) g->on_physics_step();
                total_cpu += thread_cpu_us() - c0;
                const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
                const std::uint64_t a1 = allocation_count(), h1 = heap_allocation_count();
                game.step_frame();
                if (!count) continue;
                out.allocations += a1 - a0;
                out.heap_allocations += h1 - h0;
                out.frame_allocations += allocation_count() - a1;
                out.frame_heap_allocations += heap_allocation_count() - h1;
                total_us += us;
                out.worst_us = std::max(out.worst_us, us);
                ++n;
            }
            if (count && n > 0) {
                out.us_per_step = total_us / n;
                out.cpu_us_per_step = total_cpu / n;
            }
        };
        steps(kWarmUp, false);
        steps(kMeasured, true);
        for (auto& w : weapons)
            if (GuidedMissileControl* g = w.get(); g && g->onoff) ++out.flying;
    }
    return out;
}

void BM_TenSteeredWeaponsOverArea2(benchmark::State& state) {
    Run r;
    for (auto _ : state) r = fly(fs::temp_directory_path());
    state.counters["weapons_step_us"] = r.us_per_step;
    state.counters["weapons_cpu_step_us"] = r.cpu_us_per_step;
    state.counters["weapons_worst_step_us"] = r.worst_us;
    state.counters["weapons_allocs"] = static_cast<double>(r.allocations);
    state.counters["weapons_heap_allocs"] = static_cast<double>(r.heap_allocations);
    state.counters["frame_allocs"] = static_cast<double>(r.frame_allocations);
    state.counters["frame_heap_allocs"] = static_cast<double>(r.frame_heap_allocations);
    state.counters["still_flying"] = r.flying;
}

BENCHMARK(BM_TenSteeredWeaponsOverArea2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
