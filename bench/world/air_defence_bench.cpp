// The air defences' own cost: 40 armed gun sites firing at the bomber held in their range, and 30 enemy
// missiles in flight (each one that ends is replaced by a new one), among the level objects. The
// engine's own calls of these components are switched off and the benchmark makes them itself, once a
// physics step, timing only them: the turrets' aiming, the guns' fire (rounds from the shared pool) and
// the missiles' steering with their re-targets by tag ("Flares") and by name ("TargetPlayer"). Printed:
// the median, mean and worst time of those calls per step; the heap allocations (the replaced operator
// new of this binary) of the guns' calls per shot once the round pool is warm (the second barrel's
// shot, a deferred call the engine makes, goes through the same shot), and of the missiles' calls
// per step. The guns warm the pool in their first-frame set-up (made here when the sites are placed),
// so the guns' allocations are also counted from their very first shot (allocs_per_shot_from_start).
// heap_allocs_per_shot(_from_start) count the C allocator's calls of the guns' calls instead, which
// also sees Bullet's (a round joins the world when its velocity is set).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/support/alloc_counter.hpp"
#include "content/air_defence_objects.hpp"
#include "content/level_objects.hpp"
#include "content/test_hooks.hpp"
#include "contract/SceneContract.hpp"
#include "aircraft/AircraftTypes.hpp"
#include "destruction/DestructionTypes.hpp"
#include "level/LevelTypes.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "world/AirStrike.hpp"
#include "world/TurretControl.hpp"
#include "world/TurretFireAA.hpp"
#include "world/WorldTypes.hpp"

namespace {

using Clock = std::chrono::steady_clock;
namespace ad = content::air_defence_names;

constexpr int kTurrets = 40, kMissiles = 30;
constexpr double kWarmUp = 16.0;  // the turrets start aiming at 6 s; the round pool and shell buffers fill
// The sites stand in a ring ahead of the bomber, every gun within its range of it (height 45), none
// behind it where the clean-up volume would switch the guns off.
constexpr float kRingRadius = 30.0f, kRingAhead = 25.0f;

struct Defences {
    std::vector<pf::Handle<TurretControl>> turrets;
    std::vector<pf::Handle<TurretFireAA>> guns;
    std::vector<pf::Handle<AirStrike>> missiles;
};

void launch(pf::Game& game, Defences& d, std::size_t i, const pf::Vec3& bomber) {
    const float a = float(i) * 0.21f;
    pf::Object* o = game.instantiate(ad::EnemyMissile, bomber + pf::Vec3(std::sin(a) * 150.0f, -40.0f, std::cos(a) * 150.0f),
                                     pf::kIdentity);
    auto* m = o->get_component<AirStrike>();
    m->set_enabled(false);  // its steps are made below
    d.missiles[i] = m;
}

// One physics step's calls of every air defence component: the time they took, the shots the guns
// fired and the heap allocations of the guns' calls and of the missiles' calls.
struct StepCost {
    double us = 0;
    std::uint64_t shots = 0, gun_allocations = 0, gun_heap_allocations = 0, missile_allocations = 0;
};
StepCost step_defences(Defences& d) {
    StepCost cost;
    const auto t0 = Clock::now();
    for (auto& t : d.turrets)
        if (TurretControl* c = t.get(); c && c->object().active()) c->on_physics_step();
    const std::uint64_t a0 = allocation_count(), h0 = heap_allocation_count();
    for (auto& g : d.guns)
        if (TurretFireAA* c = g.get(); c && c->object().active()) {
            const bool before = c->Shellcase;  // flips at every shot of the first barrel
            c->on_physics_step();
            cost.shots += c->Shellcase != before;
        }
    const std::uint64_t a1 = allocation_count(), h1 = heap_allocation_count();
    for (auto& m : d.missiles)
        if (AirStrike* c = m.get(); c && c->onoff && c->object().active()) c->on_physics_step();
    cost.us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    cost.gun_allocations = a1 - a0;
    cost.gun_heap_allocations = h1 - h0;
    cost.missile_allocations = allocation_count() - a1;
    return cost;
}

// Missiles that ended are replaced (outside the timed calls: a launch creates an object).
void replace_missiles(pf::Game& game, Defences& d, const pf::Vec3& bomber) {
    for (std::size_t i = 0; i < d.missiles.size(); ++i) {
        AirStrike* c = d.missiles[i].get();
        if (!c || !c->onoff) launch(game, d, i, bomber);
    }
}

void BM_AirDefences40Turrets30Missiles(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        pf::Game game;
        register_level_types();
        register_aircraft_types();
        register_destruction_types();
        register_world_types();
        content::register_level_templates(game);
        game.register_scene(scene::AREA2, [](pf::Game& g) { content::build_level_objects(g, true); });
        game.load_scene_now(scene::AREA2);
        game.step_frame();
        content::skip_slow_start(game);
        content::hold_bomber(game);
        const pf::Vec3 bomber = game.find(obj::BOMBERPLANE)->position();
        Defences d;
        for (int i = 0; i < kTurrets; ++i) {
            const float a = float(i) * 6.2831853f / float(kTurrets);
            pf::Object* site = game.instantiate(ad::AAturret,
                                                {bomber.x + std::sin(a) * kRingRadius, 0.0f,
                                                 bomber.z + kRingAhead + std::cos(a) * kRingRadius},
                                                pf::kIdentity);
            auto* turret = site->get_component<TurretControl>();
            turret->ArmSystem();
            turret->set_enabled(false);
            auto* gun = site->get_component_in_children<TurretFireAA>();
            gun->Armed = true;
            gun->set_enabled(false);
            gun->on_start();  // its first-frame set-up, which the engine makes no more: the pool warms
            d.turrets.emplace_back(turret);
            d.guns.emplace_back(gun);
        }
        // The bomber is inside every gun's range (held still, its trigger pairs are not reported).
        pf::Collider& bomber_box = *game.find(obj::BOMBERPLANE)->get_component<pf::Collider>();
        for (auto& g : d.guns) g->on_trigger_stay(bomber_box);
        d.missiles.resize(kMissiles);
        for (std::size_t i = 0; i < d.missiles.size(); ++i) launch(game, d, i, bomber);
        std::vector<double> steps;
        steps.reserve(2000);
        std::uint64_t shots = 0, gun_allocations = 0, gun_heap_allocations = 0, missile_allocations = 0;
        std::uint64_t shots_from_start = 0, gun_allocations_from_start = 0, gun_heap_allocations_from_start = 0;
        const double warm_until = game.time().time + kWarmUp, end = warm_until + 10.0;
        while (game.time().time < end) {
            const bool measured = game.time().time >= warm_until;
            state.ResumeTiming();
            const StepCost cost = step_defences(d);
            state.PauseTiming();
            replace_missiles(game, d, bomber);
            shots_from_start += cost.shots;
            gun_allocations_from_start += cost.gun_allocations;
            gun_heap_allocations_from_start += cost.gun_heap_allocations;
            if (measured) {
                steps.push_back(cost.us);
                shots += cost.shots;
                gun_allocations += cost.gun_allocations;
                gun_heap_allocations += cost.gun_heap_allocations;
                missile_allocations += cost.missile_allocations;
            }
            game.step_frame();
        }
        std::sort(steps.begin(), steps.end());
        double mean = 0;
        for (double s : steps) mean += s;
        mean /= double(steps.size());
        state.counters["median_us_per_step"] = steps[steps.size() / 2];
        state.counters["mean_us_per_step"] = mean;
        state.counters["worst_us_per_step"] = steps.back();
        state.counters["shots"] = double(shots);
        state.counters["allocs_per_shot"] = shots ? double(gun_allocations) / double(shots) : 0.0;
        state.counters["heap_allocs_per_shot"] = shots ? double(gun_heap_allocations) / double(shots) : 0.0;
        state.counters["shots_from_start"] = double(shots_from_start);
        state.counters["allocs_per_shot_from_start"] =
            shots_from_start ? double(gun_allocations_from_start) / double(shots_from_start) : 0.0;
        state.counters["heap_allocs_per_shot_from_start"] =
            shots_from_start ? double(gun_heap_allocations_from_start) / double(shots_from_start) : 0.0;
        // Mostly the explosions of the missiles that reach their range (new objects).
        state.counters["missile_allocs_per_step"] = double(missile_allocations) / double(steps.size());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AirDefences40Turrets30Missiles)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
