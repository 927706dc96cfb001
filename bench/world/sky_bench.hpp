#pragma once
// What the sky's benchmarks share: the exits and crash spots aircraft and helicopters steer for, and
// the measured loop over their physics-step calls.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/support/alloc_counter.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"

namespace sky_bench {

// Three exits ("PlaneDelete") far to the south, west and east, and two crash spots ("CrashPoint").
inline void place_exits_and_crash_spots(pf::Game& g) {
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
}

// 500 steps of the units' physics-step calls (10 s: every unit has re-picked its target), then one
// iteration a step, with the heap allocations per measured step ("allocs_per_step" by this binary's
// operator new, "heap_allocs_per_step" also the C allocator's) and the number of units under `what`.
template <class Unit>
void measure_steps(benchmark::State& state, const std::vector<Unit*>& units, const char* what) {
    auto step = [&] {
        for (Unit* u : units) u->on_physics_step();
    };
    for (int i = 0; i < 500; ++i) step();
    const std::uint64_t a0 = allocation_count(), h0 = heap_allocation_count();
    std::int64_t steps = 0;
    for (auto _ : state) {
        step();
        ++steps;
    }
    state.counters["allocs_per_step"] = double(allocation_count() - a0) / double(steps);
    state.counters["heap_allocs_per_step"] = double(heap_allocation_count() - h0) / double(steps);
    state.counters[what] = double(units.size());
}

}  // namespace sky_bench
