// 200 woken vehicles driving a 60-marker route on a map of AREA2's size, among the level objects.
// The markers return to the route 2 s after a vehicle reached them, so the vehicles keep finding the
// next one and keep driving (the share still driving at the end is reported). The vehicles' own
// physics-step calls are timed apart from the rest of the frame: each frame their components are
// stepped by hand, once, before the engine's frame (which steps the physics world, the deferred calls
// and the routines they start). Reported: the median and the worst of those calls per step (target:
// median <= 0.2 ms), heap allocations over the measured steps once warm in the vehicles' own calls
// (target: none; routine frames come from the engine's pools) and in the whole frames, next to the
// same level with the vehicles parked, and the share driving.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "aircraft/AircraftTypes.hpp"
#include "bench/support/alloc_counter.hpp"
#include "content/level_objects.hpp"
#include "contract/SceneContract.hpp"
#include "level/LevelTypes.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/renderer.hpp"
#include "world/DriverCubes.hpp"
#include "world/VEHICLEcontrol.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kVehicles = 200, kMarkers = 60;
constexpr float kRouteX = 250.0f, kRouteZ = 300.0f;  // the route: an ellipse over the 620 x 720 map
constexpr double kWarmUp = 10.0, kMeasured = 10.0;

struct Run {
    double median_us = 0, worst_us = 0;
    std::uint64_t allocations = 0, heap_allocations = 0;
    std::uint64_t vehicle_allocations = 0, vehicle_heap_allocations = 0;  // in the vehicles' own calls
    double driving = 0;  // share of the vehicles that moved over the last second
};

void place(pf::Game& g) {
    pf::Object* ground = g.create_object("Ground");
    ground->set_tag(tag::Ground);
    ground->set_position({0.0f, -1.0f, 85.0f});
    ground->add_component<pf::BoxCollider>(pf::Vec3(620.0f, 2.0f, 720.0f));
    for (int i = 0; i < kMarkers; ++i) {
        const float a = 6.2831853f * float(i) / float(kMarkers);
        pf::Object* m = g.create_object("Marker");
        m->set_tag(tag::DriveCube);
        m->set_position({kRouteX * std::cos(a), 1.0f, 85.0f + kRouteZ * std::sin(a)});
        m->add_component<DriverCubes>()->ChangeBackTime = 2.0f;
    }
    for (int i = 0; i < kVehicles; ++i) {
        const float a = 6.2831853f * (float(i) + 0.5f) / float(kVehicles);
        pf::Object* o = g.create_object("Vehicle");
        o->set_tag(tag::CAR);
        o->set_position({kRouteX * std::cos(a) * 0.97f, 1.0f, 85.0f + kRouteZ * std::sin(a) * 0.97f});
        o->set_rotation(pf::look_rotation({-std::sin(a), 0.0f, std::cos(a)}));  // along the route
        o->add_component<pf::BoxCollider>(pf::Vec3(2.0f, 1.5f, 4.0f));
        auto* body = o->add_component<pf::RigidBody>();
        body->set_kinematic(true);
        body->set_use_gravity(false);
        auto* v = o->add_component<VEHICLEcontrol>();
        v->DontDisable = true;
        v->mySpeed = 6.0f + float(i % 5) * 0.5f;
        v->CarHealth = 100.0f;
        v->Maskedlayers = pf::layer_bit(::layer_index(layer::Default));
        v->CAR = g.create_object("CAR", o);
    }
}

Run run_route(bool drive) {
    const fs::path dir = fs::temp_directory_path() / "payload_bench_vehicles";
    fs::remove_all(dir);
    fs::create_directories(dir);
    Run out;
    {
        pf::Game game(dir / "prefs.sqlite");
        register_level_types();
        register_aircraft_types();
        game.register_scene(scene::AREA2, [](pf::Game& g) {
            content::build_level_objects(g);
            place(g);
        });
        game.load_scene_now(scene::AREA2);
        game.step_frame();
        std::vector<VEHICLEcontrol*> vehicles;
        game.find_all_of_type(vehicles);
        for (VEHICLEcontrol* v : vehicles) v->set_enabled(false);  // stepped by hand from here on
        std::vector<double> steps;
        steps.reserve(static_cast<std::size_t>(kMeasured / 0.02) + 8);
        std::vector<pf::Vec3> at(vehicles.size());
        auto frame = [&](bool timed) {
            const std::uint64_t a0 = allocation_count(), h0 = heap_allocation_count();
            const auto t0 = Clock::now();
            if (drive)
                for (VEHICLEcontrol* v : vehicles) v->on_physics_step();
            if (timed) {
                steps.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
                out.vehicle_allocations += allocation_count() - a0;
                out.vehicle_heap_allocations += heap_allocation_count() - h0;
            }
            game.step_frame();
        };
        const double warm_until = game.time().time + kWarmUp;
        while (game.time().time < warm_until) frame(false);
        const std::uint64_t allocs_before = allocation_count();
        const std::uint64_t heap_before = heap_allocation_count();
        const double until = game.time().time + kMeasured;
        bool marked = false;
        while (game.time().time < until - 1e-9) {
            if (!marked && game.time().time >= until - 1.0) {
                for (std::size_t i = 0; i < vehicles.size(); ++i) at[i] = vehicles[i]->object().position();
                marked = true;
            }
            frame(true);
        }
        out.allocations = allocation_count() - allocs_before;
        out.heap_allocations = heap_allocation_count() - heap_before;
        int driving = 0;
        for (std::size_t i = 0; i < vehicles.size(); ++i)
            driving += pf::distance(vehicles[i]->object().position(), at[i]) > 1.0f;
        out.driving = double(driving) / double(vehicles.size());
        std::sort(steps.begin(), steps.end());
        out.median_us = steps[steps.size() / 2];
        out.worst_us = steps.back();
    }
    fs::remove_all(dir);
    return out;
}

void BM_TwoHundredVehiclesOnARoute(benchmark::State& state) {
    Run r, parked;
    for (auto _ : state) {
        r = run_route(true);
        parked = run_route(false);
    }
    state.counters["vehicle_steps_median_us"] = r.median_us;
    state.counters["vehicle_steps_worst_us"] = r.worst_us;
    // In the vehicles' own calls (marker search, look-ahead ray, turn-away routine, a reached marker's tag
    // and the scheduling of its return), then in the whole measured frames (the bomber's sweep meeting the vehicles that
    // drive into it, the physics world's new pairs).
    state.counters["vehicle_allocs"] = static_cast<double>(r.vehicle_allocations);
    state.counters["vehicle_heap_allocs"] = static_cast<double>(r.vehicle_heap_allocations);
    state.counters["allocs_measured"] = static_cast<double>(r.allocations);
    state.counters["heap_allocs_measured"] = static_cast<double>(r.heap_allocations);
    // The same level with the vehicles parked: what the rest of the frame allocates.
    state.counters["allocs_parked"] = static_cast<double>(parked.allocations);
    state.counters["heap_allocs_parked"] = static_cast<double>(parked.heap_allocations);
    state.counters["share_driving"] = r.driving;
}

BENCHMARK(BM_TwoHundredVehiclesOnARoute)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
