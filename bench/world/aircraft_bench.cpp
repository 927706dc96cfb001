// The sky's aircraft every physics step: 100 flying towards the nearest of three exits (re-picking
// every 1 to 9 s) and 20 crashing (spinning, speeding up, measuring their velocity, steering for crash
// spots). One iteration is the 120 aircraft's step calls of one 0.02 s step; the figures are taken
// three times and the median, mean and spread are printed. Heap allocations are counted over the
// measured steps once every aircraft has made its first re-pick (allocs_per_step, by this binary's
// replaced operator new; heap_allocs_per_step also counts the C allocator's).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/world/sky_bench.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "world/AircraftWing.hpp"
#include "world/Planemove.hpp"
#include "world/WorldTypes.hpp"

namespace {

constexpr int kFlying = 100, kCrashing = 20;

pf::Object* piece(pf::Game& g, pf::Object* root, const char* name) {
    pf::Object* o = g.create_object(name, root);
    o->add_component<pf::BoxCollider>(pf::Vec3(1.0f));
    auto* b = o->add_component<pf::RigidBody>();
    b->set_kinematic(true);
    b->set_use_gravity(false);
    return o;
}

Planemove* aircraft(pf::Game& g, const pf::Vec3& at) {
    pf::Object* root = g.create_object("Aircraft");
    root->set_tag(tag::Plane);
    root->set_position(at);
    root->add_component<pf::BoxCollider>(pf::Vec3(12.0f, 4.0f, 12.0f))->set_trigger(true);
    auto* body = root->add_component<pf::RigidBody>();
    body->set_kinematic(true);
    body->set_use_gravity(false);
    auto* p = root->add_component<Planemove>();
    p->mySpeed = 14.0f;
    p->PlaneHealth = 60.0f;
    p->Plane1 = true;
    p->PlanHolder = g.create_object("PlanHolder", root);
    p->PlaneBody = piece(g, root, "PlaneBody");
    p->Cockpit = piece(g, root, "Cockpit");
    p->Tail = piece(g, root, "Tail");
    p->Wing1 = piece(g, root, "Wing1");
    p->Wing2 = piece(g, root, "Wing2");
    p->Wing1->add_component<AircraftWing>();
    p->Wing2->add_component<AircraftWing>();
    return p;
}

void BM_HundredFlyingTwentyCrashing(benchmark::State& state) {
    pf::Game game;
    register_world_types();
    sky_bench::place_exits_and_crash_spots(game);
    std::vector<Planemove*> planes;
    for (int i = 0; i < kFlying + kCrashing; ++i)
        planes.push_back(aircraft(game, {float(i % 20) * 30.0f - 300.0f, 30.0f + float(i / 20) * 5.0f, 200.0f}));
    game.step_frame();  // created, started; the step time is 0.02 s from here
    for (int i = kFlying; i < kFlying + kCrashing; ++i) planes[std::size_t(i)]->Crashthisplane();
    sky_bench::measure_steps(state, planes, "aircraft");
}
BENCHMARK(BM_HundredFlyingTwentyCrashing)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2000)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
