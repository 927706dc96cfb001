// Physics benchmarks:
//  - 3,000 boxes falling onto a plane (the classic Bullet benchmark scene: 8 x 8 x 47 boxes) through
//    our layer and through bare Bullet in one run, with the ratio of their step times;
//  - one step of a level-like world: 10,000 static colliders, 500 sleeping bodies, 200 kinematic
//    bodies moving every step;
//  - a sphere overlap of radius 20 and single ray casts in that world.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/game.hpp"
#include "platform/physics/physics.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBoxGrid = 8;
constexpr int kBoxLayers = 47;  // 8 x 8 x 47 = 3,008 boxes
constexpr float kHalf = 1.0f;
constexpr float kPitch = 3.0f;
constexpr int kFallSteps = 300;  // 6 s: every box has landed and the pile is settling

pf::Vec3 box_position(int i, int j, int k) {
    const float offset = -kBoxGrid * kPitch * 0.5f;
    return {offset + static_cast<float>(i) * kPitch, kHalf * 2 + static_cast<float>(k) * kPitch,
            offset + static_cast<float>(j) * kPitch};
}

// Bare Bullet with the same bodies and the same physical settings as our layer gives them.
double bare_bullet_seconds() {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    btBoxShape ground_shape(btVector3(250, 50, 250));
    btCollisionObject ground;
    ground.setCollisionShape(&ground_shape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -50, 0)));
    ground.setFriction(0.6f);
    world.addCollisionObject(&ground, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    btBoxShape box(btVector3(kHalf, kHalf, kHalf));
    btVector3 inertia;
    box.calculateLocalInertia(1.0f, inertia);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int k = 0; k < kBoxLayers; ++k)
        for (int j = 0; j < kBoxGrid; ++j)
            for (int i = 0; i < kBoxGrid; ++i) {
                btRigidBody::btRigidBodyConstructionInfo ci(1.0f, nullptr, &box, inertia);
                auto rb = std::make_unique<btRigidBody>(ci);
                pf::Vec3 p = box_position(i, j, k);
                rb->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
                rb->setFriction(0.6f);
                rb->setSleepingThresholds(0.1f, 0.1f);
                rb->setDamping(0.0f, 1.0f - std::pow(1.0f / (1.0f + 0.05f * 0.02f), 1.0f / 0.02f));
                world.addRigidBody(rb.get());
                bodies.push_back(std::move(rb));
            }
    auto t0 = Clock::now();
    for (int s = 0; s < kFallSteps; ++s) world.stepSimulation(0.02f, 0, 0.02f);
    double secs = std::chrono::duration<double>(Clock::now() - t0).count();
    for (auto& rb : bodies) world.removeRigidBody(rb.get());
    world.removeCollisionObject(&ground);
    return secs;
}

double our_layer_seconds() {
    pf::Game game;
    game.system<pf::Physics>();
    pf::Object* ground = game.create_object("Ground");
    ground->set_position({0, -50, 0});
    ground->add_component<pf::BoxCollider>(pf::Vec3(500, 100, 500));
    for (int k = 0; k < kBoxLayers; ++k)
        for (int j = 0; j < kBoxGrid; ++j)
            for (int i = 0; i < kBoxGrid; ++i) {
                pf::Object* o = game.create_object("Box");
                o->set_position(box_position(i, j, k));
                o->add_component<pf::BoxCollider>(pf::Vec3(kHalf * 2));
                o->add_component<pf::RigidBody>();
            }
    game.step_frame(0.0);  // joins everything to the world outside the timing
    auto t0 = Clock::now();
    for (int s = 0; s < kFallSteps; ++s) game.step_frame();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The two runs take turns (which goes first alternates, so a machine that gets busier or quieter
// weighs on both): `ratio` is of the total times, `ratio_fastest` of the fastest run of each.
void BM_FallingBoxes_OursVsBareBullet(benchmark::State& state) {
    double bare_min = 1e30, ours_min = 1e30, bare_sum = 0, ours_sum = 0;
    bool bare_first = true;
    for (auto _ : state) {
        double b, o;
        if (bare_first) {
            b = bare_bullet_seconds();
            o = our_layer_seconds();
        } else {
            o = our_layer_seconds();
            b = bare_bullet_seconds();
        }
        bare_first = !bare_first;
        bare_min = std::min(bare_min, b);
        ours_min = std::min(ours_min, o);
        bare_sum += b;
        ours_sum += o;
        state.SetIterationTime(b + o);
    }
    const double steps = static_cast<double>(state.iterations()) * kFallSteps;
    state.counters["bare_ms_per_step"] = bare_sum / steps * 1e3;
    state.counters["ours_ms_per_step"] = ours_sum / steps * 1e3;
    state.counters["ratio"] = ours_sum / bare_sum;
    state.counters["ratio_fastest"] = ours_min / bare_min;
}
BENCHMARK(BM_FallingBoxes_OursVsBareBullet)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- a level-like world

// Moves a kinematic body along a circle, one physics step at a time.
struct Circler : pf::Component {
    pf::Vec3 centre{0.0f};
    float phase = 0.0f;
    void on_physics_step() override {
        phase += 0.02f;
        object().set_position(centre + pf::Vec3(std::cos(phase) * 8.0f, 0.0f, std::sin(phase) * 8.0f));
    }
};

struct Level {
    pf::Game game;
    pf::Physics& physics = game.system<pf::Physics>();
    static constexpr int kSide = 100;     // 100 x 100 grid, 5 units apart: 500 x 500
    static constexpr float kCell = 5.0f;
    std::vector<pf::RigidBody*> sleepers;

    Level() {
        pf::Object* ground = game.create_object("Ground");
        ground->set_position({250, -1, 250});
        ground->add_component<pf::BoxCollider>(pf::Vec3(600, 2, 600));
        int statics = 1;
        for (int z = 0; z < kSide && statics < 10000; ++z)
            for (int x = 0; x < kSide && statics < 10000; ++x, ++statics) {
                pf::Object* o = game.create_object("Prop");
                const float jitter = static_cast<float>((x * 7 + z * 13) % 10) * 0.1f;
                o->set_position({x * kCell + jitter, 1.0f, z * kCell - jitter});
                o->set_euler({0, static_cast<float>((x * 31 + z * 17) % 360), 0});
                switch ((x + z) % 4) {
                    case 0: o->add_component<pf::SphereCollider>(0.8f); break;
                    case 1: o->add_component<pf::CapsuleCollider>(0.4f, 2.0f); break;
                    default: o->add_component<pf::BoxCollider>(pf::Vec3(1.5f, 2.0f, 1.0f + jitter)); break;
                }
            }
        for (int i = 0; i < 500; ++i) {
            pf::Object* o = game.create_object("Debris");
            o->set_position({2.5f + static_cast<float>(i % 25) * 20.0f, 0.25f, 2.5f + static_cast<float>(i / 25) * 25.0f});
            o->add_component<pf::BoxCollider>(pf::Vec3(0.5f));
            sleepers.push_back(o->add_component<pf::RigidBody>());
        }
        for (int i = 0; i < 200; ++i) {
            pf::Object* o = game.create_object("Aircraft");
            auto* c = o->add_component<Circler>();
            c->centre = {20.0f + static_cast<float>(i % 20) * 23.0f, 30.0f, 20.0f + static_cast<float>(i / 20) * 45.0f};
            c->phase = static_cast<float>(i);
            o->set_position(c->centre);
            o->add_component<pf::CapsuleCollider>(1.0f, 6.0f, pf::CapsuleCollider::Axis::Z);
            o->add_component<pf::RigidBody>()->set_kinematic(true);
        }
        game.step_frame(0.0);
        for (auto* b : sleepers) b->sleep();
        game.step_frames(5);
    }
    static Level& get() {
        static Level level;
        return level;
    }
};

void BM_LevelWorldStep(benchmark::State& state) {
    Level& level = Level::get();
    for (auto _ : state) level.game.step_frame();
    int asleep = 0;
    for (auto* b : level.sleepers) asleep += b->is_sleeping();
    state.counters["still_asleep"] = asleep;
}
BENCHMARK(BM_LevelWorldStep)->Unit(benchmark::kMicrosecond);

void BM_LevelOverlapSphere20(benchmark::State& state) {
    Level& level = Level::get();
    std::vector<pf::Collider*> out;
    std::uint32_t seed = 1;
    std::size_t found = 0, queries = 0;
    for (auto _ : state) {
        seed = seed * 1664525u + 1013904223u;
        float x = static_cast<float>(seed % 500u), z = static_cast<float>((seed >> 12) % 500u);
        found += level.physics.overlap_sphere({x, 1.0f, z}, 20.0f, pf::kAllLayers, out);
        ++queries;
    }
    state.counters["colliders_found"] = static_cast<double>(found) / static_cast<double>(queries);
}
BENCHMARK(BM_LevelOverlapSphere20)->Unit(benchmark::kMicrosecond);

// Aiming rays: from 30 units up, slanting down to a point on the ground 60 units along.
void BM_LevelRaycastDown(benchmark::State& state) {
    Level& level = Level::get();
    pf::RaycastHit hit;
    std::uint32_t seed = 7;
    std::size_t hits = 0, queries = 0;
    for (auto _ : state) {
        seed = seed * 1664525u + 1013904223u;
        float x = static_cast<float>(seed % 400u) + 50.0f, z = static_cast<float>((seed >> 12) % 400u) + 50.0f;
        hits += level.physics.raycast({x, 30.0f, z}, {20.0f, -30.0f, 10.0f}, 100.0f, pf::kAllLayers, hit);
        ++queries;
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(queries);
}
BENCHMARK(BM_LevelRaycastDown)->Unit(benchmark::kMicrosecond);

// Level rays: 1 unit above the ground, 50 units long, across the props.
void BM_LevelRaycastAcross(benchmark::State& state) {
    Level& level = Level::get();
    pf::RaycastHit hit;
    std::uint32_t seed = 11;
    std::size_t hits = 0, queries = 0;
    for (auto _ : state) {
        seed = seed * 1664525u + 1013904223u;
        float x = static_cast<float>(seed % 400u) + 50.0f, z = static_cast<float>((seed >> 12) % 400u) + 50.0f;
        float a = static_cast<float>((seed >> 20) % 628u) * 0.01f;
        hits += level.physics.raycast({x, 1.0f, z}, {std::cos(a), 0.0f, std::sin(a)}, 50.0f, pf::kAllLayers, hit);
        ++queries;
    }
    state.counters["tree_rebuilds"] = static_cast<double>(level.physics.tree_rebuilds());
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(queries);
}
BENCHMARK(BM_LevelRaycastAcross)->Unit(benchmark::kMicrosecond);

}  // namespace
