// Physics benchmarks:
//  - 3,000 boxes falling onto a plane (the classic Bullet benchmark scene: 8 x 8 x 47 boxes) through
//    our layer and through bare Bullet in one run, with the ratio of their step times;
//  - one step of a level-like world: 10,000 static colliders, 500 sleeping bodies, 200 kinematic
//    bodies moving every step;
//  - a sphere overlap of radius 20 and single ray casts in that world;
//  - 10,000 resting kinematic bodies, through our layer and through bare Bullet (kept active, and left
//    to sleep), in thread CPU time;
//  - the level-like workload (statics, 500 resting bodies, 200 kinematic bodies moving, 100 rays and
//    10 sphere overlaps a step) at 10,000 and 30,000 statics, through our layer and bare Bullet, in
//    thread CPU time;
//  - taking a third of 10,000 or 30,000 kinematic boxes out of the world at once (what the largest
//    blast's hiding asks of the physics), through our layer and through bare Bullet, in thread CPU time.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/game.hpp"
#include "platform/physics/physics.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// A bare Bullet world as our layer sets one up: its configuration, dispatcher, broadphase and solver,
// gravity, and (unless asked otherwise) the boxes of bodies at rest left alone, as our layer leaves them.
struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    explicit BareWorld(bool resting_boxes_left_alone = true) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(!resting_boxes_left_alone);
    }
};

// A kinematic body of `shape` at p, added to a bare world.
std::unique_ptr<btRigidBody> bare_kinematic(btDiscreteDynamicsWorld& world, btCollisionShape& shape, const pf::Vec3& p) {
    btRigidBody::btRigidBodyConstructionInfo ci(0.0f, nullptr, &shape);
    auto rb = std::make_unique<btRigidBody>(ci);
    rb->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    rb->setCollisionFlags((rb->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                         btCollisionObject::CF_KINEMATIC_OBJECT);
    rb->setSleepingThresholds(0.1f, 0.1f);
    world.addRigidBody(rb.get());
    return rb;
}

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
    BareWorld bare(false);  // the classic scene: every box's box is updated every step
    btDiscreteDynamicsWorld& world = bare.world;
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

// One aircraft of the level workloads: a kinematic capsule circling around `centre`.
void add_circling_aircraft(pf::Game& game, int i, pf::Vec3 centre) {
    pf::Object* o = game.create_object("Aircraft");
    auto* c = o->add_component<Circler>();
    c->centre = centre;
    c->phase = static_cast<float>(i);
    o->set_position(c->centre);
    o->add_component<pf::CapsuleCollider>(1.0f, 6.0f, pf::CapsuleCollider::Axis::Z);
    o->add_component<pf::RigidBody>()->set_kinematic(true);
}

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
            add_circling_aircraft(
                game, i, {20.0f + static_cast<float>(i % 20) * 23.0f, 30.0f, 20.0f + static_cast<float>(i / 20) * 45.0f});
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

// ---------------------------------------------------------------- resting kinematic bodies

// Thread CPU time: the machine may be shared, and waiting for a core is no program's cost.
double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr int kResting = 10000;
constexpr int kRestingSide = 100;
constexpr int kSettleSteps = 150;  // 3 s: longer than Bullet's 2 s before a still body may sleep
constexpr int kTimedSteps = 200;

pf::Vec3 resting_position(int i) {
    return {static_cast<float>(i % kRestingSide) * 3.0f, 1.0f, static_cast<float>(i / kRestingSide) * 3.0f};
}

// Bare Bullet with 10,000 kinematic boxes that never move: kept active (as our layer did before its
// kinematic bodies could sleep) or left to sleep. Seconds per step.
double bare_resting_seconds(bool keep_active, int& asleep) {
    BareWorld bare;
    btDiscreteDynamicsWorld& world = bare.world;
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < kResting; ++i) {
        auto rb = bare_kinematic(world, box, resting_position(i));
        rb->forceActivationState(keep_active ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        bodies.push_back(std::move(rb));
    }
    for (int s = 0; s < kSettleSteps; ++s) world.stepSimulation(0.02f, 0, 0.02f);
    const double t0 = cpu_seconds();
    for (int s = 0; s < kTimedSteps; ++s) world.stepSimulation(0.02f, 0, 0.02f);
    const double secs = (cpu_seconds() - t0) / kTimedSteps;
    asleep = 0;
    for (auto& rb : bodies) asleep += rb->getActivationState() == ISLAND_SLEEPING;
    for (auto& rb : bodies) world.removeRigidBody(rb.get());
    return secs;
}

// Our layer with the same bodies: seconds per frame (one physics step each), and how many slept.
double our_resting_seconds(int& asleep) {
    pf::Game game;
    game.system<pf::Physics>();
    std::vector<pf::RigidBody*> bodies;
    for (int i = 0; i < kResting; ++i) {
        pf::Object* o = game.create_object("Post");
        o->set_position(resting_position(i));
        o->add_component<pf::BoxCollider>(pf::Vec3(1.0f));
        auto* rb = o->add_component<pf::RigidBody>();
        rb->set_kinematic(true);
        bodies.push_back(rb);
    }
    game.step_frames(kSettleSteps);
    const double t0 = cpu_seconds();
    game.step_frames(kTimedSteps);
    const double secs = (cpu_seconds() - t0) / kTimedSteps;
    asleep = 0;
    for (auto* b : bodies) asleep += b->is_sleeping();
    return secs;
}

// Medians of the runs, in turns; ratios are of the medians.
double median_of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_RestingKinematic10000_OursVsBareBullet(benchmark::State& state) {
    std::vector<double> ours, active, sleeping;
    int asleep = 0, bare_awake = 0, bare_asleep = 0;
    for (auto _ : state) {
        ours.push_back(our_resting_seconds(asleep));
        active.push_back(bare_resting_seconds(true, bare_awake));
        sleeping.push_back(bare_resting_seconds(false, bare_asleep));
        state.SetIterationTime(ours.back() + active.back() + sleeping.back());
    }
    const double o = median_of(ours), a = median_of(active), sl = median_of(sleeping);
    state.counters["ours_ms_per_step"] = o * 1e3;
    state.counters["bare_active_ms_per_step"] = a * 1e3;
    state.counters["bare_sleeping_ms_per_step"] = sl * 1e3;
    state.counters["ratio_to_bare_sleeping"] = o / sl;
    state.counters["ratio_to_bare_active"] = o / a;
    state.counters["asleep"] = asleep;
    state.counters["bare_asleep"] = bare_asleep;
}
BENCHMARK(BM_RestingKinematic10000_OursVsBareBullet)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- the level-like workload

// The world of the level-like workload, at a number of statics, laid out as in Level above and spread
// over a larger square as there are more of them. Positions and queries come from one generator so
// both programs see the same.
struct Workload {
    int statics;
    int side() const { return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(statics)))); }
    float extent() const { return static_cast<float>(side()) * Level::kCell; }
    static constexpr int kSteps = 200;
    static constexpr int kRays = 100;
    static constexpr int kOverlaps = 10;
    struct Ray {
        pf::Vec3 from, dir;
        float length;
    };
    // The queries of one step: half aiming rays, half level rays, and the overlaps.
    void queries(std::uint32_t& seed, std::vector<Ray>& rays, std::vector<pf::Vec3>& spheres) const {
        rays.clear();
        spheres.clear();
        const auto span = static_cast<std::uint32_t>(extent());
        for (int i = 0; i < kRays; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const float x = static_cast<float>(seed % span), z = static_cast<float>((seed >> 12) % span);
            if (i % 2 == 0) {
                rays.push_back({{x, 30.0f, z}, glm::normalize(pf::Vec3(20.0f, -30.0f, 10.0f)), 100.0f});
            } else {
                const float a = static_cast<float>((seed >> 20) % 628u) * 0.01f;
                rays.push_back({{x, 1.0f, z}, {std::cos(a), 0.0f, std::sin(a)}, 50.0f});
            }
        }
        for (int i = 0; i < kOverlaps; ++i) {
            seed = seed * 1664525u + 1013904223u;
            spheres.push_back({static_cast<float>(seed % span), 1.0f, static_cast<float>((seed >> 12) % span)});
        }
    }
    pf::Vec3 static_position(int x, int z, float& jitter, float& yaw) const {
        jitter = static_cast<float>((x * 7 + z * 13) % 10) * 0.1f;
        yaw = static_cast<float>((x * 31 + z * 17) % 360);
        return {x * Level::kCell + jitter, 1.0f, z * Level::kCell - jitter};
    }
    pf::Vec3 sleeper_position(int i) const {
        const float step = extent() / 25.0f;
        return {2.5f + static_cast<float>(i % 25) * step, 0.25f, 2.5f + static_cast<float>(i / 25) * step * 1.25f};
    }
    pf::Vec3 circle_centre(int i) const {
        const float step = extent() / 21.0f;
        return {20.0f + static_cast<float>(i % 20) * step, 30.0f, 20.0f + static_cast<float>(i / 20) * step * 2.0f};
    }
};

// Bare Bullet: seconds per step of the workload (a step, then its rays and overlaps).
double bare_workload_seconds(const Workload& wl) {
    BareWorld bare;
    btDiscreteDynamicsWorld& world = bare.world;
    const float e = wl.extent();
    btBoxShape ground_shape(btVector3(e * 0.6f, 1, e * 0.6f));
    btSphereShape sphere(0.8f);
    btCapsuleShape capsule(0.4f, 1.2f);
    std::vector<std::unique_ptr<btBoxShape>> boxes;
    for (int j = 0; j < 10; ++j)
        boxes.push_back(std::make_unique<btBoxShape>(btVector3(0.75f, 1.0f, 0.5f + static_cast<float>(j) * 0.05f)));
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    auto add_static = [&](btCollisionShape* shape, const btTransform& t) {
        auto co = std::make_unique<btCollisionObject>();
        co->setCollisionShape(shape);
        co->setWorldTransform(t);
        world.addCollisionObject(co.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics.push_back(std::move(co));
    };
    add_static(&ground_shape, btTransform(btQuaternion::getIdentity(), btVector3(e * 0.5f, -1, e * 0.5f)));
    int n = 1;
    for (int z = 0; z < wl.side() && n < wl.statics; ++z)
        for (int x = 0; x < wl.side() && n < wl.statics; ++x, ++n) {
            float jitter, yaw;
            const pf::Vec3 p = wl.static_position(x, z, jitter, yaw);
            const btTransform t(btQuaternion(btVector3(0, 1, 0), glm::radians(yaw)), btVector3(p.x, p.y, p.z));
            switch ((x + z) % 4) {
                case 0: add_static(&sphere, t); break;
                case 1: add_static(&capsule, t); break;
                default: add_static(boxes[static_cast<std::size_t>(jitter * 10.0f + 0.5f) % 10].get(), t); break;
            }
        }
    btBoxShape debris(btVector3(0.25f, 0.25f, 0.25f));
    btCapsuleShapeZ plane(1.0f, 4.0f);
    btVector3 inertia;
    debris.calculateLocalInertia(1.0f, inertia);
    std::vector<std::unique_ptr<btRigidBody>> bodies, movers;
    for (int i = 0; i < 500; ++i) {
        btRigidBody::btRigidBodyConstructionInfo ci(1.0f, nullptr, &debris, inertia);
        auto rb = std::make_unique<btRigidBody>(ci);
        const pf::Vec3 p = wl.sleeper_position(i);
        rb->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        rb->setSleepingThresholds(0.1f, 0.1f);
        world.addRigidBody(rb.get());
        rb->setActivationState(ISLAND_SLEEPING);
        bodies.push_back(std::move(rb));
    }
    std::vector<float> phase;
    for (int i = 0; i < 200; ++i) {
        btRigidBody::btRigidBodyConstructionInfo ci(0.0f, nullptr, &plane);
        auto rb = std::make_unique<btRigidBody>(ci);
        const pf::Vec3 c = wl.circle_centre(i);
        rb->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
        rb->setCollisionFlags((rb->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
        world.addRigidBody(rb.get());
        rb->forceActivationState(DISABLE_DEACTIVATION);
        movers.push_back(std::move(rb));
        phase.push_back(static_cast<float>(i));
    }
    std::uint32_t seed = 3;
    std::vector<Workload::Ray> rays;
    std::vector<pf::Vec3> spheres;
    btSphereShape probe(20.0f);
    btCollisionObject probe_object;
    probe_object.setCollisionShape(&probe);
    struct Count : btCollisionWorld::ContactResultCallback {
        int found = 0;
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            ++found;
            return 0;
        }
    };
    auto step = [&] {
        for (std::size_t i = 0; i < movers.size(); ++i) {
            phase[i] += 0.02f;
            const pf::Vec3 c = wl.circle_centre(static_cast<int>(i));
            const btVector3 p(c.x + std::cos(phase[i]) * 8.0f, c.y, c.z + std::sin(phase[i]) * 8.0f);
            movers[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), p));
        }
        world.stepSimulation(0.02f, 0, 0.02f);
        wl.queries(seed, rays, spheres);
        for (const Workload::Ray& r : rays) {
            const btVector3 from(r.from.x, r.from.y, r.from.z);
            const btVector3 to = from + btVector3(r.dir.x, r.dir.y, r.dir.z) * r.length;
            btCollisionWorld::ClosestRayResultCallback hit(from, to);
            world.rayTest(from, to, hit);
        }
        for (const pf::Vec3& c : spheres) {
            probe_object.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
            Count count;
            world.contactTest(&probe_object, count);
        }
    };
    for (int s = 0; s < 5; ++s) step();
    const double t0 = cpu_seconds();
    for (int s = 0; s < Workload::kSteps; ++s) step();
    const double secs = (cpu_seconds() - t0) / Workload::kSteps;
    for (auto& rb : bodies) world.removeRigidBody(rb.get());
    for (auto& rb : movers) world.removeRigidBody(rb.get());
    for (auto& co : statics) world.removeCollisionObject(co.get());
    return secs;
}

// Our layer: seconds per frame of the workload (one physics step, then the rays and overlaps).
double our_workload_seconds(const Workload& wl) {
    pf::Game game;
    pf::Physics& physics = game.system<pf::Physics>();
    const float e = wl.extent();
    pf::Object* ground = game.create_object("Ground");
    ground->set_position({e * 0.5f, -1, e * 0.5f});
    ground->add_component<pf::BoxCollider>(pf::Vec3(e * 1.2f, 2, e * 1.2f));
    int n = 1;
    for (int z = 0; z < wl.side() && n < wl.statics; ++z)
        for (int x = 0; x < wl.side() && n < wl.statics; ++x, ++n) {
            float jitter, yaw;
            pf::Object* o = game.create_object("Prop");
            o->set_position(wl.static_position(x, z, jitter, yaw));
            o->set_euler({0, yaw, 0});
            switch ((x + z) % 4) {
                case 0: o->add_component<pf::SphereCollider>(0.8f); break;
                case 1: o->add_component<pf::CapsuleCollider>(0.4f, 2.0f); break;
                default: o->add_component<pf::BoxCollider>(pf::Vec3(1.5f, 2.0f, 1.0f + jitter)); break;
            }
        }
    std::vector<pf::RigidBody*> sleepers;
    for (int i = 0; i < 500; ++i) {
        pf::Object* o = game.create_object("Debris");
        o->set_position(wl.sleeper_position(i));
        o->add_component<pf::BoxCollider>(pf::Vec3(0.5f));
        sleepers.push_back(o->add_component<pf::RigidBody>());
    }
    for (int i = 0; i < 200; ++i) add_circling_aircraft(game, i, wl.circle_centre(i));
    game.step_frame(0.0);
    for (auto* b : sleepers) b->sleep();
    std::uint32_t seed = 3;
    std::vector<Workload::Ray> rays;
    std::vector<pf::Vec3> spheres;
    std::vector<pf::Collider*> found;
    pf::RaycastHit hit;
    auto step = [&] {
        game.step_frame();
        wl.queries(seed, rays, spheres);
        for (const Workload::Ray& r : rays) physics.raycast(r.from, r.dir, r.length, pf::kAllLayers, hit);
        for (const pf::Vec3& c : spheres) physics.overlap_sphere(c, 20.0f, pf::kAllLayers, found);
    };
    for (int s = 0; s < 5; ++s) step();
    const double t0 = cpu_seconds();
    for (int s = 0; s < Workload::kSteps; ++s) step();
    return (cpu_seconds() - t0) / Workload::kSteps;
}

void BM_LevelWorkload_OursVsBareBullet(benchmark::State& state) {
    const Workload wl{static_cast<int>(state.range(0))};
    std::vector<double> ours, bare;
    bool bare_first = true;
    for (auto _ : state) {
        if (bare_first) {
            bare.push_back(bare_workload_seconds(wl));
            ours.push_back(our_workload_seconds(wl));
        } else {
            ours.push_back(our_workload_seconds(wl));
            bare.push_back(bare_workload_seconds(wl));
        }
        bare_first = !bare_first;
        state.SetIterationTime(ours.back() + bare.back());
    }
    const double o = median_of(ours), b = median_of(bare);
    state.counters["ours_ms_per_step"] = o * 1e3;
    state.counters["bare_ms_per_step"] = b * 1e3;
    state.counters["ratio"] = o / b;
}
BENCHMARK(BM_LevelWorkload_OursVsBareBullet)->Arg(10000)->Arg(30000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- taking many bodies out at once

// Kinematic 1 m boxes spread evenly over a disc of radius 580 m (a sunflower spiral, 2 m up), as the
// blast benchmark lays out its destructibles; 7 of every 20 in creation order (35 %, spread over the
// whole disc, about as many as the largest blast hides) are taken out.
pf::Vec3 disc_position(int i, int n) {
    const float f = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    const float rad = 580.0f * std::sqrt(f);
    const float a = static_cast<float>(i) * 2.39996323f;
    return {rad * std::cos(a), 2.0f, rad * std::sin(a)};
}
bool taken_out(int i) { return i % 20 < 7; }
constexpr int kOutSettleSteps = 3;  // as the blast benchmark steps its level before the blast

// Bare Bullet: seconds to remove the boxes from the world (all of them share one box shape, as in our
// layer; Bullet's removal does not read it). Bullet's own removal looks each body up in its two lists
// from the front; `proxies_only` times just what it does besides: the body's pairs cleaned and its
// broadphase proxy destroyed (the least a removal from Bullet's world can cost).
double bare_removal_seconds(int n, bool proxies_only, int& removed) {
    BareWorld bare;
    btDiscreteDynamicsWorld& world = bare.world;
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < n; ++i) bodies.push_back(bare_kinematic(world, box, disc_position(i, n)));
    for (int s = 0; s < kOutSettleSteps; ++s) world.stepSimulation(0.02f, 0, 0.02f);
    removed = 0;
    const double t0 = cpu_seconds();
    for (int i = 0; i < n; ++i)
        if (taken_out(i)) {
            btRigidBody* rb = bodies[static_cast<std::size_t>(i)].get();
            if (proxies_only) {
                btBroadphaseProxy* bp = rb->getBroadphaseHandle();
                bare.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(bp, &bare.dispatcher);
                bare.broadphase.destroyProxy(bp, &bare.dispatcher);
                rb->setBroadphaseHandle(nullptr);
            } else {
                world.removeRigidBody(rb);
            }
            ++removed;
        }
    const double secs = cpu_seconds() - t0;
    for (int i = 0; i < n; ++i)
        if (!taken_out(i) || proxies_only) world.removeRigidBody(bodies[static_cast<std::size_t>(i)].get());
    return secs;
}

// Our layer: seconds to switch the boxes' objects off (each with a box collider and a kinematic body,
// as the blast benchmark's destructibles carry them), which takes them out of the world at once.
double our_removal_seconds(int n) {
    pf::Game game;
    game.system<pf::Physics>();
    std::vector<pf::Object*> objects;
    for (int i = 0; i < n; ++i) {
        pf::Object* o = game.create_object("Box");
        o->set_position(disc_position(i, n));
        o->add_component<pf::BoxCollider>(pf::Vec3(1.0f));
        auto* rb = o->add_component<pf::RigidBody>();
        rb->set_kinematic(true);
        rb->set_use_gravity(false);
        objects.push_back(o);
    }
    game.step_frames(kOutSettleSteps);
    const double t0 = cpu_seconds();
    for (int i = 0; i < n; ++i)
        if (taken_out(i)) objects[static_cast<std::size_t>(i)]->set_active(false);
    return cpu_seconds() - t0;
}

void BM_TakingAThirdOut_OursVsBareBullet(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<double> ours, bare, proxies;
    int removed = 0;
    bool bare_first = true;
    for (auto _ : state) {
        if (bare_first) {
            bare.push_back(bare_removal_seconds(n, false, removed));
            proxies.push_back(bare_removal_seconds(n, true, removed));
            ours.push_back(our_removal_seconds(n));
        } else {
            ours.push_back(our_removal_seconds(n));
            proxies.push_back(bare_removal_seconds(n, true, removed));
            bare.push_back(bare_removal_seconds(n, false, removed));
        }
        bare_first = !bare_first;
        state.SetIterationTime(ours.back() + bare.back() + proxies.back());
    }
    const double o = median_of(ours), b = median_of(bare), p = median_of(proxies);
    state.counters["removed"] = removed;
    state.counters["ours_ms"] = o * 1e3;
    state.counters["bare_ms"] = b * 1e3;
    state.counters["bare_proxies_ms"] = p * 1e3;
    state.counters["ours_us_each"] = o * 1e6 / removed;
    state.counters["ratio"] = o / b;
    state.counters["ratio_to_proxies"] = o / p;
}
BENCHMARK(BM_TakingAThirdOut_OursVsBareBullet)->Arg(10000)->Arg(30000)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
