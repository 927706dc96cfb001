// The world's population every physics step: 1,000 running people (the real "Civilian" template, each
// with its seven ragdoll parts asleep, a shadow and a body animator) and 200 crowds on a ground the size
// of AREA2's map with 20 run points. Measured, once the people stand on their own bodies and run:
// - BM_PeopleStepCalls: the people's own physics-step calls for one step (what the engine calls on all
//   1,000 NPCcontrol components);
// - BM_PhysicsStepWithPeople: one whole frame of one physics step (every component's step, Bullet's
//   simulation of the people's bodies, events, deferred calls and routines);
// both with the heap allocations per step (counter "allocs_per_step", operator new in this binary);
// - BM_PeopleStepCalls_BareBullet and BM_PhysicsStepWithPeople_BareBullet: the floors under both,
//   plain Bullet doing the same physical work (see BarePeople below).
// Run with --benchmark_repetitions to read medians (and --benchmark_enable_random_interleaving to let
// the frame and its floor take turns).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.hpp"
#include "content/people_templates.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/DestructionTypes.hpp"
#include "platform/core/game.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/collider.hpp"
#include "world/NPCcontrol.hpp"
#include "world/WorldTypes.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kPeople = 1000, kCrowds = 200, kRunPoints = 20;
constexpr float kWidth = 400.0f, kLength = 600.0f;  // AREA2's ground

struct Population {
    fs::path dir = fs::temp_directory_path() / ("payload_people_bench_" + std::to_string(::getpid()));
    pf::Game* game = nullptr;
    std::vector<NPCcontrol*> people;

    Population() {
        fs::create_directories(dir);
        game = new pf::Game(dir / "prefs.sqlite");
        register_destruction_types();
        register_world_types();
        content::register_people_templates(*game);
        game->register_scene("PeopleBench", [](pf::Game& g) {
            pf::Object* ground = g.create_object("Ground");
            ground->set_tag(tag::Ground);
            ground->set_position({0.0f, -0.5f, 0.0f});
            ground->add_component<pf::BoxCollider>(pf::Vec3(kWidth, 1.0f, kLength));
            for (int i = 0; i < kRunPoints; ++i) {
                pf::Object* p = g.create_object("RunPoint");
                p->set_tag(tag::RunPoints);
                p->set_position({(i % 4) * 100.0f - 150.0f, 0.0f, (i / 4) * 120.0f - 240.0f});
            }
            for (int i = 0; i < kPeople; ++i) {
                const pf::Vec3 at{(i % 40) * 9.0f - 175.0f, 0.05f, (i / 40) * 22.0f - 270.0f};
                g.instantiate(content::Civilian, at, pf::quat_from_euler({0.0f, float(i * 37 % 360), 0.0f}));
            }
            for (int i = 0; i < kCrowds; ++i) {
                for (int d = 0; d < 3; ++d) g.random().force_int(1);  // every crowd stays
                g.instantiate(content::Crowd, {(i % 20) * 19.0f - 185.0f, 0.0f, (i / 20) * 55.0f - 250.0f + 11.0f},
                              pf::kIdentity);
            }
        });
        game->load_scene_now("PeopleBench");
        game->step_seconds(2.0);  // on their own bodies, running, the first re-picks made
        game->find_all_of_type(people);
    }
    ~Population() {
        delete game;
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void report_allocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs_per_step"] =
        benchmark::Counter(double(allocation_count() - before) / double(state.iterations()));
}

void BM_PeopleStepCalls(benchmark::State& state) {
    Population pop;
    state.counters["people"] = double(pop.people.size());
    const std::uint64_t before = allocation_count();
    for (auto _ : state)
        for (NPCcontrol* n : pop.people) n->on_physics_step();
    report_allocations(state, before);
}
BENCHMARK(BM_PeopleStepCalls)->Unit(benchmark::kMillisecond);

void BM_PhysicsStepWithPeople(benchmark::State& state) {
    Population pop;
    const std::uint64_t before = allocation_count();
    for (auto _ : state) pop.game->step_frame(0.02);
    report_allocations(state, before);
}
BENCHMARK(BM_PhysicsStepWithPeople)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- the floor: plain Bullet
// The physical work of BM_PhysicsStepWithPeople done by plain Bullet with what a plain program
// needs and no more: the same ground, 1,000 dynamic person boxes (0.6 x 1.8 x 0.6, 70 kg, upright,
// on gravity, a lone box at the body's centre) moved by their transforms as the people move them (a
// move every second or third step, on the people's own clock: TimerCount 0.005..0.01 added each step,
// a move once it passes 0.015; the stride of one step at 3.15 x 2.25 x 0.9..1.1; a turn toward the
// nearest run point and the people's offsets), each moved box's broadphase box updated at once by
// Bullet (so the ray after it sees it there), the people's forward ray of 8 units on the moves while
// they look ahead (the phases of 5 to 20 moves that flip at each re-pick), and 200 kinematic crowd
// boxes (6 x 1.8 x 6) standing in the same places; the solver, sleeping thresholds, damping, friction
// and the fixed step as our physics gives them. The ragdoll parts: with argument 0 they are out of the
// world, as our physics keeps a kinematic body whose colliders are all off; with argument 1 they are
// in it as kinematic trigger boxes carried along with their person at each move (the pairs of one
// person's parts and box are refused, as ours refuses those of one body).
struct BarePeople {
    static constexpr float kStep = 0.02f;
    static constexpr std::array<std::array<float, 6>, 7> kParts{{
        // where on the person, size
        {0.0f, 1.15f, 0.0f, 0.5f, 0.45f, 0.35f},  {0.0f, 1.62f, 0.0f, 0.32f, 0.32f, 0.32f},
        {0.0f, 0.8f, 0.0f, 0.45f, 0.2f, 0.3f},    {-0.12f, 0.38f, 0.0f, 0.18f, 0.7f, 0.2f},
        {0.12f, 0.38f, 0.0f, 0.18f, 0.7f, 0.2f},  {-0.33f, 1.1f, 0.0f, 0.14f, 0.6f, 0.14f},
        {0.33f, 1.1f, 0.0f, 0.14f, 0.6f, 0.14f},
    }};
    struct Person {
        btRigidBody* body = nullptr;
        std::array<btRigidBody*, 7> parts{};
        float timer = 0.0f, tt = 0.0f, t2 = 0.0f, pace = 1.0f, turn = 0.4f, yaw = 0.0f;
        bool skip = true;
        btVector3 offset{0, 0, 0};
        int target = 0;
    };
    // Refuses the pairs of one person's parts and box (user index: the person's number, -1 for the rest).
    struct OnePerson : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
                !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
                return false;
            const int a = static_cast<btCollisionObject*>(p0->m_clientObject)->getUserIndex();
            const int b = static_cast<btCollisionObject*>(p1->m_clientObject)->getUserIndex();
            return a < 0 || a != b;
        }
    };
    // The people's look-ahead: the nearest solid other than the caster.
    struct LookAhead : btCollisionWorld::ClosestRayResultCallback {
        const btCollisionObject* self;
        LookAhead(const btVector3& from, const btVector3& to, const btCollisionObject* s)
            : ClosestRayResultCallback(from, to), self(s) {}
        bool needsCollision(btBroadphaseProxy* p) const override {
            const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
            if (o == self || !o->hasContactResponse()) return false;
            return ClosestRayResultCallback::needsCollision(p);
        }
    };

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    OnePerson filter;
    btBoxShape ground_shape{btVector3(kWidth * 0.5f, 0.5f, kLength * 0.5f)};
    btBoxShape person_shape{btVector3(0.3f, 0.9f, 0.3f)};
    btBoxShape crowd_shape{btVector3(3.0f, 0.9f, 3.0f)};
    std::vector<std::unique_ptr<btBoxShape>> part_shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<Person> people;
    std::vector<btVector3> run_points;
    std::mt19937 draws{5};
    int rays = 0;

    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(draws); }

    btRigidBody* add_body(btCollisionShape* shape, float mass, const btTransform& at, int person) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
        auto rb = std::make_unique<btRigidBody>(ci);
        rb->setWorldTransform(at);
        rb->setInterpolationWorldTransform(at);
        rb->setUserIndex(person);
        rb->setFriction(0.6f);
        rb->setRestitution(0.0f);
        rb->setSleepingThresholds(0.1f, 0.1f);
        rb->setDamping(0.0f, 1.0f - std::pow(1.0f / (1.0f + 0.05f * kStep), 1.0f / kStep));
        btRigidBody* raw = rb.get();
        bodies.push_back(std::move(rb));
        return raw;
    }
    btRigidBody* add_kinematic(btCollisionShape* shape, const btTransform& at, int person, bool trigger) {
        btRigidBody* rb = add_body(shape, 0.0f, at, person);
        int flags = rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        rb->setCollisionFlags(flags);
        world.addRigidBody(rb);
        rb->forceActivationState(ACTIVE_TAG);
        rb->setDeactivationTime(0.0f);
        return rb;
    }
    int nearest_run_point(const btVector3& at) const {
        int best = 0;
        for (int i = 1; i < kRunPoints; ++i)
            if (at.distance2(run_points[i]) < at.distance2(run_points[best])) best = i;
        return best;
    }

    explicit BarePeople(bool parts_in_world) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        world.getPairCache()->setOverlapFilterCallback(&filter);
        auto ground = std::make_unique<btCollisionObject>();
        ground->setCollisionShape(&ground_shape);
        ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        ground->setFriction(0.6f);
        ground->setUserIndex(-1);
        world.addCollisionObject(ground.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics.push_back(std::move(ground));
        for (int i = 0; i < kRunPoints; ++i) run_points.emplace_back((i % 4) * 100.0f - 150.0f, 0.0f, (i / 4) * 120.0f - 240.0f);
        for (const auto& p : kParts) part_shapes.push_back(std::make_unique<btBoxShape>(btVector3(p[3], p[4], p[5]) * 0.5f));
        people.resize(kPeople);
        for (int i = 0; i < kPeople; ++i) {
            Person& p = people[i];
            p.yaw = float(i * 37 % 360) * std::numbers::pi_v<float> / 180.0f;
            const btVector3 feet((i % 40) * 9.0f - 175.0f, 0.05f, (i / 40) * 22.0f - 270.0f);
            const btQuaternion turn(btVector3(0, 1, 0), p.yaw);
            p.body = add_body(&person_shape, 70.0f, btTransform(turn, feet + btVector3(0, 0.9f, 0)), i);
            p.body->setAngularFactor(0.0f);
            world.addRigidBody(p.body);
            if (parts_in_world)
                for (std::size_t k = 0; k < kParts.size(); ++k)
                    p.parts[k] = add_kinematic(part_shapes[k].get(), part_pose(turn, feet, k), i, true);
            p.timer = uniform(0.005f, 0.01f);
            p.pace = uniform(0.9f, 1.1f);
            p.target = nearest_run_point(feet);
            p.offset = btVector3(std::floor(uniform(-155.0f, 154.999f)), 0.0f, std::floor(uniform(-322.0f, 321.999f)));
        }
        for (int i = 0; i < kCrowds; ++i)
            add_kinematic(&crowd_shape,
                          btTransform(btQuaternion::getIdentity(),
                                      btVector3((i % 20) * 19.0f - 185.0f, 0.9f, (i / 20) * 55.0f - 250.0f + 11.0f)),
                          -1, false);
    }
    ~BarePeople() {
        for (auto& rb : bodies) world.removeRigidBody(rb.get());
        for (auto& co : statics) world.removeCollisionObject(co.get());
    }
    static btTransform part_pose(const btQuaternion& turn, const btVector3& feet, std::size_t k) {
        const auto& p = kParts[k];
        return btTransform(turn, feet + quatRotate(turn, btVector3(p[0], p[1], p[2])));
    }

    // One person's tick: on its clock, a turn toward its target and a stride, its parts carried along,
    // and the ray ahead while it looks.
    void move(Person& p) {
        p.tt += p.timer;
        if (p.tt <= 0.015f) return;
        p.tt = 0.0f;
        p.t2 += 0.02f;
        btVector3 feet = p.body->getWorldTransform().getOrigin() - btVector3(0, 0.9f, 0);
        if (p.t2 > 1.2f) {
            p.skip = !p.skip;
            p.target = nearest_run_point(feet);
            p.offset = btVector3(uniform(-95.0f, 95.0f), 0.0f, uniform(-50.0f, 95.0f));
            p.t2 = uniform(0.8f, 1.1f);
        }
        const btVector3 to = run_points[p.target] + p.offset - feet;
        const float want = std::atan2(to.x(), to.z());
        float d = std::remainder(want - p.yaw, 2.0f * std::numbers::pi_v<float>);
        p.yaw += d * kStep * p.turn * p.pace;
        const btQuaternion turn(btVector3(0, 1, 0), p.yaw);
        const btVector3 ahead = quatRotate(turn, btVector3(0, 0, 1));
        feet += ahead * (kStep * 3.15f * 2.25f * p.pace);
        const btTransform pose(turn, feet + btVector3(0, 0.9f, 0));
        p.body->setWorldTransform(pose);
        p.body->setInterpolationWorldTransform(pose);
        p.body->activate();
        world.updateSingleAabb(p.body);
        for (std::size_t k = 0; k < kParts.size(); ++k)
            if (btRigidBody* part = p.parts[k]) part->setWorldTransform(part_pose(turn, feet, k));
        if (p.skip) return;
        const btVector3 end = feet + ahead * 8.0f;
        LookAhead hit(feet, end, p.body);
        world.rayTest(feet, end, hit);
        ++rays;
    }
    void calls() {
        for (Person& p : people) move(p);
    }
    void frame() {
        calls();
        world.stepSimulation(kStep, 0, kStep);
    }
};

// Measures one plain-Bullet people's world after the people's 2 s before they are measured: each
// iteration runs `work` (the calls alone, or the whole frame), with the rays it casts per iteration.
template <class Work>
void measure_bare(benchmark::State& state, bool parts_in_world, const char* rays_counter, Work work) {
    auto bare = std::make_unique<BarePeople>(parts_in_world);
    for (int s = 0; s < 100; ++s) bare->frame();
    bare->rays = 0;
    const std::uint64_t before = allocation_count();
    for (auto _ : state) work(*bare);
    report_allocations(state, before);
    state.counters[rays_counter] = benchmark::Counter(double(bare->rays) / double(state.iterations()));
}

// The floor under BM_PeopleStepCalls: the same people's moves, box updates and rays in plain Bullet,
// without a step between them (as there, nothing else runs).
void BM_PeopleStepCalls_BareBullet(benchmark::State& state) {
    measure_bare(state, false, "rays_per_call", [](BarePeople& b) { b.calls(); });
}
BENCHMARK(BM_PeopleStepCalls_BareBullet)->Unit(benchmark::kMillisecond);

void BM_PhysicsStepWithPeople_BareBullet(benchmark::State& state) {
    measure_bare(state, state.range(0) != 0, "rays_per_step", [](BarePeople& b) { b.frame(); });
}
BENCHMARK(BM_PhysicsStepWithPeople_BareBullet)->ArgName("parts_in_world")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
