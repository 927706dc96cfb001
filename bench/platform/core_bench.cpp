// Engine core costs: one frame of physics-step calls over a large scene, deferred calls and routines
// firing in bulk, routines started in steady play, and lookup by tag.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.hpp"
#include "platform/core/game.hpp"

namespace {

struct Stepper : pf::Component {
    float acc = 0.0f;
    void on_physics_step() override { acc += 1.0f; }
};
struct Idle : pf::Component {};

// 10,000 objects with 3 components each (one of which steps): one frame of physics-step calls.
void BM_PhysicsStepCalls(benchmark::State& state) {
    pf::Game g;
    for (int i = 0; i < 10000; ++i) {
        pf::Object* o = g.create_object("O");
        o->add_component<Stepper>();
        o->add_component<Stepper>();
        o->add_component<Idle>();
    }
    g.step_frame();  // first-frame set-ups out of the way
    for (auto _ : state) g.step_frame(0.02);
    state.counters["components"] = 30000;
}
BENCHMARK(BM_PhysicsStepCalls)->Unit(benchmark::kMillisecond);

struct Caller : pf::Component {
    int hits = 0;
    void Hit() { ++hits; }
    pf::Routine Waiter(double s) {
        for (;;) {
            co_await pf::wait(s);
            ++hits;
        }
    }
};

// 10,000 pending deferred calls and 10,000 waiting routines, of which 1,000 of each come due in
// the measured frame (they re-arm, so every frame is alike).
void BM_DeferredAndRoutinesFire1000(benchmark::State& state) {
    pf::Game g;
    std::vector<Caller*> callers;
    for (int i = 0; i < 1000; ++i) callers.push_back(g.create_object("C")->add_component<Caller>());
    // 1,000 of each repeat every frame; 9,000 of each wait far away.
    for (int i = 0; i < 10000; ++i) {
        Caller* c = callers[static_cast<std::size_t>(i % 1000)];
        bool soon = i < 1000;
        c->invoke_repeating(&Caller::Hit, soon ? 0.02 : 1e6, soon ? 0.02 : 1e6);
        c->start_routine(c->Waiter(soon ? 0.0 : 1e6));
    }
    g.step_frame();
    for (auto _ : state) g.step_frame(0.02);
    state.counters["pending_calls"] = 10000;
    state.counters["routines"] = 10000;
}
BENCHMARK(BM_DeferredAndRoutinesFire1000)->Unit(benchmark::kMillisecond);

struct Starter : pf::Component {
    int ends = 0;
    pf::Routine Brief(int frames) {
        for (int i = 0; i < frames; ++i) co_await pf::next_frame();
        ++ends;
    }
};

// 1,000 short routines (one to three frames long) started every frame, as people, vehicles and
// turrets start theirs; once the game's frame lists are warm, starting one allocates nothing.
void BM_RoutineStartsWarm(benchmark::State& state) {
    pf::Game g;
    auto* s = g.create_object("S")->add_component<Starter>();
    int next = 0;
    auto frame = [&] {
        for (int i = 0; i < 1000; ++i) s->start_routine(s->Brief(1 + next++ % 3));
        g.step_frame(0.02);
    };
    for (int i = 0; i < 10; ++i) frame();  // warm
    std::uint64_t allocations = 0, started = 0;
    for (auto _ : state) {
        const std::uint64_t before = heap_allocation_count();
        frame();
        allocations += heap_allocation_count() - before;
        started += 1000;
    }
    state.counters["routines_per_frame"] = 1000;
    state.counters["heap_allocations_per_routine"] = static_cast<double>(allocations) / static_cast<double>(started);
}
BENCHMARK(BM_RoutineStartsWarm)->Unit(benchmark::kMicrosecond);

// A tag held by 10 of 10,000 objects.
void BM_FindWithTag(benchmark::State& state) {
    pf::Game g;
    for (int i = 0; i < 10000; ++i) {
        pf::Object* o = g.create_object("O" + std::to_string(i));
        o->set_tag(i % 1000 == 999 ? "Rare" : "Common");
    }
    for (auto _ : state) benchmark::DoNotOptimize(g.find_with_tag("Rare"));
}
BENCHMARK(BM_FindWithTag)->Unit(benchmark::kMicrosecond);

void BM_FindByName(benchmark::State& state) {
    pf::Game g;
    for (int i = 0; i < 10000; ++i) g.create_object("O" + std::to_string(i));
    for (auto _ : state) benchmark::DoNotOptimize(g.find("O5000"));
}
BENCHMARK(BM_FindByName)->Unit(benchmark::kMicrosecond);

}  // namespace
