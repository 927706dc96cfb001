// The gatling firing without pause for 10 s of game time, with its rounds in flight, among the level
// objects. Three runs of the same level: no touch; a finger held on an aiming spot with the gatling's
// stock empty (the held touch and the aiming, no shot); and the same finger with rounds to fire. The
// difference between the last two is what the guns and rounds cost: time per physics step (one
// 0.02 s frame each) and heap allocations per round after 6 s of firing, counted by the replaced
// operator new of this binary (allocs_*) and by its replaced C allocator, which also sees the C
// libraries' own allocations (heap_allocs_*). The guns warm the round pool when the level starts, so
// the touch and firing runs are made once more, counted from the first shot (*_from_start): the
// rounds and hit effects the level built before play take their first flight there.
//
// Every shot saves the gun's stock, so the store commits at the end of each frame with a shot. The
// store is a real file, once on a memory file system (/dev/shm) and once in a disk folder: a commit
// that waited for the disk would show as the difference between the two. Each step is timed by the
// wall clock and by the thread's own processor time (which other programs on the machine do not
// inflate); the figures are taken three times and the median, mean and spread are printed, since the
// machine's load varies from run to run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/BomberAAA.hpp"
#include "contract/RoundPool.hpp"
#include "bench/aircraft/level_bench.hpp"
#include "bench/support/alloc_counter.hpp"
#include "content/gun_templates.hpp"
#include "content/level_objects.hpp"
#include "contract/SceneContract.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/core/game.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kWarmUp = 6.0;  // every warm round has flown: rounds live 0.95 to 2 s
constexpr double kMeasured = 10.0;

enum class Mode { Idle, TouchOnly, Firing };

struct Run {
    double us_per_step = 0;
    double cpu_us_per_step = 0;
    double worst_us = 0;
    std::uint64_t allocations = 0;
    std::uint64_t heap_allocations = 0;
    double rounds = 0;
    double in_flight = 0;  // live rounds, averaged over the steps
};

int live_rounds(pf::Game& game) {
    // Kept, with room for far more rounds than fly at once: the count itself must not allocate.
    static std::vector<pf::Object*> all = [] {
        std::vector<pf::Object*> v;
        v.reserve(1 << 14);
        return v;
    }();
    all.clear();
    game.find_all_with_tag(tag::AAsmall, all);
    return static_cast<int>(all.size());
}

// The pixel under which the aiming spot nearest the middle of the main view lies.
pf::Vec2 aim_pixel(pf::Game& game) {
    auto* cam = game.find(obj::Main_Camera)->get_component<pf::Camera>();
    std::vector<pf::Object*> spots;
    game.find_all_with_tag(tag::AAtarget, spots);
    pf::Vec2 best{0, 0};
    float best_d = 1e9f;
    const pf::Vec2 mid{cam->pixel_width() / 2, cam->pixel_height() / 2};
    for (pf::Object* s : spots) {
        const pf::Vec3 p = cam->world_to_screen_point(s->position());
        const float d = glm::length(pf::Vec2(p.x, p.y) - mid);
        if (p.z > 0 && d < best_d) {
            best_d = d;
            best = {p.x, p.y - BomberAAA::kAimAbovePixels};
        }
    }
    return best;
}

Run run_level(Mode mode, const fs::path& folder, double warm_up = kWarmUp) {
    Run out;
    {
        LevelBenchGame bench(folder, "guns");
        pf::Game& game = bench.game();
        content::register_level_scene(game, scene::AREA2);
        game.prefs().set_float("CentreGunammo", mode == Mode::Firing ? 1e6f : 0.0f);
        const pf::Screen& screen = game.system<pf::Screen>();
        game.system<pf::Input>().set_screen_size(static_cast<float>(screen.width()),
                                                 static_cast<float>(screen.height()));
        game.load_scene_now(scene::AREA2);
        while (game.time().time < 0.4) game.step_frame();  // the guns are chosen at 0.3 s
        if (mode != Mode::Idle) {
            pf::InputAction a;
            a.kind = pf::InputAction::Kind::TouchDown;
            a.time = game.time().time;
            a.position = aim_pixel(game);
            game.system<pf::Input>().script(a);
        }
        const double warm_until = game.time().time + warm_up;
        while (game.time().time < warm_until) game.step_frame();

        auto* level = game.find(obj::LevelControl)->get_component<LevelPointControl>();
        const float shots_before = level->TOTALGunammoCennter;
        live_rounds(game);  // its storage is set up before the counting starts
        const std::uint64_t allocs_before = allocation_count();
        const std::uint64_t heap_before = heap_allocation_count();
        int steps = 0;
        double total_us = 0, total_cpu = 0, flight = 0;
        const double until = game.time().time + kMeasured;
        while (game.time().time < until - 1e-9) {
            const auto t0 = Clock::now();
            const double c0 = thread_cpu_us();
            game.step_frame();
            total_cpu += thread_cpu_us() - c0;
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            total_us += us;
            out.worst_us = std::max(out.worst_us, us);
            flight += live_rounds(game);
            ++steps;
        }
        out.allocations = allocation_count() - allocs_before;
        out.heap_allocations = heap_allocation_count() - heap_before;
        out.us_per_step = total_us / steps;
        out.cpu_us_per_step = total_cpu / steps;
        out.rounds = level->TOTALGunammoCennter - shots_before;
        out.in_flight = flight / steps;
    }
    return out;
}

void gatling(benchmark::State& state, const fs::path& folder) {
    Run idle, touch, fire, touch_start, fire_start;
    for (auto _ : state) {
        idle = run_level(Mode::Idle, folder);
        touch = run_level(Mode::TouchOnly, folder);
        fire = run_level(Mode::Firing, folder);
        touch_start = run_level(Mode::TouchOnly, folder, 0.0);
        fire_start = run_level(Mode::Firing, folder, 0.0);
    }
    state.counters["step_us_idle"] = idle.us_per_step;
    state.counters["step_us_touch"] = touch.us_per_step;
    state.counters["step_us_firing"] = fire.us_per_step;
    state.counters["guns_rounds_us_per_step"] = fire.us_per_step - touch.us_per_step;
    state.counters["cpu_step_us_touch"] = touch.cpu_us_per_step;
    state.counters["cpu_step_us_firing"] = fire.cpu_us_per_step;
    state.counters["guns_rounds_cpu_us_per_step"] = fire.cpu_us_per_step - touch.cpu_us_per_step;
    state.counters["worst_step_us_firing"] = fire.worst_us;
    state.counters["rounds_fired"] = fire.rounds;
    state.counters["rounds_in_flight"] = fire.in_flight;
    state.counters["allocs_touch"] = static_cast<double>(touch.allocations);
    state.counters["allocs_firing"] = static_cast<double>(fire.allocations);
    const auto per_round = [](const Run& fired, const Run& touched, std::uint64_t Run::*count) {
        return fired.rounds > 0
                   ? (static_cast<double>(fired.*count) - static_cast<double>(touched.*count)) / fired.rounds
                   : 0.0;
    };
    state.counters["allocs_per_round"] = per_round(fire, touch, &Run::allocations);
    state.counters["heap_allocs_touch"] = static_cast<double>(touch.heap_allocations);
    state.counters["heap_allocs_firing"] = static_cast<double>(fire.heap_allocations);
    state.counters["heap_allocs_per_round"] = per_round(fire, touch, &Run::heap_allocations);
    state.counters["rounds_fired_from_start"] = fire_start.rounds;
    state.counters["allocs_touch_from_start"] = static_cast<double>(touch_start.allocations);
    state.counters["allocs_firing_from_start"] = static_cast<double>(fire_start.allocations);
    state.counters["allocs_per_round_from_start"] = per_round(fire_start, touch_start, &Run::allocations);
    state.counters["heap_allocs_per_round_from_start"] = per_round(fire_start, touch_start, &Run::heap_allocations);
}

void BM_GatlingTenSeconds_StoreInMemoryFs(benchmark::State& state) {
    if (!fs::is_directory("/dev/shm")) {
        state.SkipWithError("no /dev/shm on this machine");
        return;
    }
    gatling(state, "/dev/shm");
}
void BM_GatlingTenSeconds_StoreOnDisk(benchmark::State& state) { gatling(state, fs::temp_directory_path()); }

BENCHMARK(BM_GatlingTenSeconds_StoreInMemoryFs)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_GatlingTenSeconds_StoreOnDisk)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
