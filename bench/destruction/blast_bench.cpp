// Every explosion runs the blast, so it is the game's hottest path. Measured here:
// - the largest nuclear blast over 10,000 and over 30,000 destructibles of mixed tags, from the
//   creation of its explosion object to its last push (the damage pass, the pushes, statistics and
//   store commit), and next to it what the frames over that time cost beyond the same frames without
//   the blast, and what each of the 25 frames after it costs beyond the same frame without it;
// - a TNT blast among 10,000 objects of which 100 are in reach, likewise;
// - pooled splats and debris in steady state: heap allocations per hand-out (operator new is counted
//   in this binary).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/alloc_counter.hpp"
#include "content/blast_templates.hpp"
#include "content/level_objects.hpp"
#include "content/structure_templates.hpp"
#include "content/test_hooks.hpp"
#include "content/weapon_templates.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/CARpartExtras.hpp"
#include "destruction/DestroyObjectTimer.hpp"
#include "destruction/DetonatorForce.hpp"
#include "destruction/FenceHegWallcontrol.hpp"
#include "destruction/LightControl.hpp"
#include "destruction/ObjectPool.hpp"
#include "destruction/ObjectSubTotalDes.hpp"
#include "destruction/RoofControl.hpp"
#include "destruction/SegmentEffect.hpp"
#include "destruction/TreeExplodeControl.hpp"
#include "destruction/Typeofhit.hpp"
#include "destruction/Wallcontrol.hpp"
#include "destruction/WindowDoor.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/physics.hpp"
#include "world/Crowdcontrol.hpp"
#include "world/NPCcontrol.hpp"
#include "world/TrainControl.hpp"
#include "world/VEHICLEcontrol.hpp"

namespace {

namespace fs = std::filesystem;

struct TempStore {
    fs::path dir = fs::temp_directory_path() / ("payload_blast_bench_" + std::to_string(::getpid()));
    TempStore() { fs::create_directories(dir); }
    ~TempStore() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// The mix of destructibles: tag, layer and the component the blast calls.
enum class Part { Pane, Wall, Roof, Tree, Prop, Car, Barrel, Segment, Fence, Train, CarPart, Lamp, Person, Crowd,
                  Debris, Ragdoll };
constexpr Part kMix[] = {Part::Pane, Part::Pane, Part::Wall, Part::Roof, Part::Tree, Part::Prop, Part::Car,
                         Part::Barrel, Part::Segment, Part::Fence, Part::Train, Part::CarPart, Part::Lamp,
                         Part::Person, Part::Person, Part::Crowd, Part::Debris, Part::Ragdoll};

constexpr Part kStanding[] = {Part::Pane, Part::Wall, Part::Roof, Part::Tree, Part::Prop, Part::Car, Part::Barrel,
                              Part::Segment, Part::Fence, Part::Train, Part::CarPart, Part::Lamp, Part::Person,
                              Part::Crowd};

void add_part(pf::Game& game, Part kind, const pf::Vec3& at, bool with_body = true) {
    pf::Object* o = game.create_object("Destructible");
    o->set_position(at);
    std::string_view t = tag::Untagged;
    std::string_view l = layer::Default;
    switch (kind) {
        case Part::Pane: t = tag::DoorWindow; o->add_component<WindowDoor>(); break;
        case Part::Wall: t = tag::WALL; o->add_component<Wallcontrol>(); break;
        case Part::Roof: t = tag::ROOF; o->add_component<RoofControl>(); break;
        case Part::Tree: t = tag::Tree; l = layer::TREE; o->add_component<TreeExplodeControl>(); break;
        case Part::Prop: t = tag::SimpleObj; o->add_component<ObjectSubTotalDes>(); break;
        case Part::Car: t = tag::CAR; o->add_component<VEHICLEcontrol>(); break;
        case Part::Barrel: t = tag::Metalsurface; o->add_component<Typeofhit>()->GarBarrle = true; break;
        case Part::Segment: t = tag::BuildingSegment; o->add_component<SegmentEffect>(); break;
        case Part::Fence: t = tag::FenceHedge; o->add_component<FenceHegWallcontrol>(); break;
        case Part::Train: t = tag::TrainCab; o->add_component<TrainControl>(); break;
        case Part::CarPart: t = tag::CARpart; o->add_component<CARpartExtras>(); break;
        case Part::Lamp: t = tag::Light; o->add_component<LightControl>(); break;
        case Part::Person: t = tag::NPC; l = layer::NPC; o->add_component<NPCcontrol>(); break;
        case Part::Crowd:
            t = tag::NPC;
            l = layer::NPC;
            for (int i = 0; i < 3; ++i) o->game().random().force_int(1);  // the crowd stays (thinning)
            o->add_component<Crowdcontrol>();
            break;
        case Part::Debris: l = layer::ADDforce; break;
        case Part::Ragdoll: l = layer::ADFHum; break;
    }
    o->set_tag(t);
    o->set_layer(::layer_index(l));
    o->add_component<pf::BoxCollider>(pf::Vec3(1.0f));
    if (!with_body) return;
    auto* body = o->add_component<pf::RigidBody>();
    const bool loose = kind == Part::Debris || kind == Part::Ragdoll;
    body->set_kinematic(!loose);
    body->set_use_gravity(false);
}

// Points spread evenly over a ring between two radii (a sunflower spiral), 2 m up: clear of the ground
// and of the level's ground-wide trigger, so the frames do not pay for 10,000 resting contacts.
pf::Vec3 spread(int i, int n, float inner, float outer) {
    const float f = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    const float rad = std::sqrt(inner * inner + f * (outer * outer - inner * inner));
    const float a = static_cast<float>(i) * 2.39996323f;
    return {rad * std::cos(a), 2.0f, rad * std::sin(a)};
}

constexpr std::string_view kTnt = "BenchTNT";
constexpr std::string_view kNuke = "BenchNuke100Mt";

// A level scene with n destructibles: `near` of them within `near_radius` of the origin, the rest
// between `far_inner` and `far_outer`.
struct Level {
    TempStore store;
    pf::Game game{store.dir / "prefs.sqlite"};
    Level() {
        content::register_level_scene(game, scene::AREA2);
        content::register_structure_templates(game);  // the debris walls and segments leave
        // The blasts of the TNT bomb and the largest nuke, without the nuke's cinematic ending.
        for (auto [name, explosion] : {std::pair{kTnt, content::weapon_names::BombTNTground},
                                       std::pair{kNuke, content::weapon_names::ExplosionNuke100Mt}}) {
            game.register_template(name, [explosion](pf::Game& g, pf::Object* parent) {
                pf::Object* o = g.create_object("Explosion", parent);
                content::add_blast(*o, explosion);
                g.destroy(o, 5.0);
                return o;
            });
        }
        game.prefs().set_string(keys::ALLEFFECTS.name, "EFFECTSON");
    }
    void build(int near, float near_radius, int far, float far_inner, float far_outer) {
        game.load_scene_now(scene::AREA2);
        content::skip_slow_start(game);  // game time at full speed from the first frame
        game.step_seconds(0.2);  // past the level's first display pass
        for (int i = 0; i < near; ++i) add_part(game, kMix[i % std::size(kMix)], spread(i, near, 1.0f, near_radius));
        // Far away the world stands still, as static colliders: every physics step would otherwise
        // move 9,900 bodies, a cost of the frames and not of the blast, and it hides the blast's own.
        for (int i = 0; i < far; ++i)
            add_part(game, kStanding[i % std::size(kStanding)], spread(i, far, far_inner, far_outer), false);
        // As a level does at load for what stands on its map: the debris and splat pools are warm for
        // the largest blast.
        if (pf::Object* lc = game.find(obj::LevelControl))
            if (auto* pool = lc->get_component<ObjectPool>()) pool->warm_for_largest_blast();
        game.step_frames(3);  // bodies and colliders join the world and settle in its trees
    }
};

// Thread CPU time in milliseconds: the machine may be shared, and waiting for a core is not the blast's.
double cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

// Each iteration builds the level and runs a blast from its creation to its last push: the creation
// of the explosion object, the damage pass (run as the first frame would run it: the frame's own call
// then finds it done), the ragdoll push at 0.07 s, and at 0.1 s the debris push, the tallies with the
// statistics they update and the store commit of their writes. The manual time is the sum of those
// steps, the blast's own work; the frames between them are the world's and are not in it. The
// counters give the median iteration ("median_ms") and the median of each step.
// For comparison, the same level also runs the same frames without a blast: "frames_extra_ms" is
// what the frames with the blast cost beyond those, the world's response (bodies set loose, debris
// and effects simulated, hidden objects no longer simulated) together with the steps above.
void run(benchmark::State& state, std::string_view explosion, int near, float near_radius, int far, float far_inner,
         float far_outer) {
    Level level;
    pf::Game& game = level.game;
    // Per iteration; medians are reported, since a shared machine slows single iterations down.
    std::vector<double> own_ms, create_ms, pass_ms, pushes_ms, tallies_ms, extra_ms, after_ms, created;
    constexpr int kAfter = 25;  // frames after the last push (0.5 s)
    auto timed_frames = [&](int n) {
        const double a = cpu_ms();
        for (int i = 0; i < n; ++i) game.step_frame();
        return cpu_ms() - a;
    };
    for (auto _ : state) {
        level.build(near, near_radius, far, far_inner, far_outer);
        const double t0 = cpu_ms();
        pf::Object* o = game.instantiate(explosion, pf::Vec3(0.0f), pf::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        const double t1 = cpu_ms();
        auto* blast = o->get_component<DetonatorForce>();
        blast->stop_all_routines();  // its steps run below, one at a time, so each is timed alone
        const std::size_t before_objects = game.object_count();
        const double t2 = cpu_ms();
        blast->on_start();
        const double t3 = cpu_ms();
        created.push_back(static_cast<double>(game.object_count() - before_objects));
        const double born = blast->created_at();
        const bool pushes = blast->pushes_bodies();
        double frames = 0, pushing = 0;
        int f = 0;
        auto frames_until = [&](double when) {
            for (; game.time().time < when - 1e-9; ++f) {
                const double a = cpu_ms();
                game.step_frame();
                frames += cpu_ms() - a;
            }
        };
        frames_until(born + 0.07);
        double a = cpu_ms();
        if (pushes) blast->push(DetonatorForce::Push::Ragdolls);
        pushing += cpu_ms() - a;
        frames_until(born + 0.1);
        a = cpu_ms();
        if (pushes) blast->push(DetonatorForce::Push::Debris);
        const double b = cpu_ms();
        blast->add_tallies();
        game.prefs().commit();
        const double c = cpu_ms();
        pushing += b - a;
        const double tallies = c - b;
        const double after_with = timed_frames(kAfter);
        if (!blast->tallies_added()) state.SkipWithError("the blast did not add its tallies");
        const double own = (t1 - t0) + (t3 - t2) + pushing + tallies;
        state.SetIterationTime(own / 1000.0);
        own_ms.push_back(own);
        create_ms.push_back(t1 - t0);
        pass_ms.push_back(t3 - t2);
        pushes_ms.push_back(pushing);
        tallies_ms.push_back(tallies);
        // The same frames without the blast.
        level.build(near, near_radius, far, far_inner, far_outer);
        const double w0 = cpu_ms();
        for (int i = 0; i < f; ++i) game.step_frame();
        extra_ms.push_back(own + frames - (cpu_ms() - w0));
        after_ms.push_back((after_with - timed_frames(kAfter)) / kAfter);
    }
    state.counters["objects"] = near + far;
    state.counters["median_ms"] = median(own_ms);
    state.counters["objects_made_by_pass"] = median(created);
    state.counters["creation_ms"] = median(create_ms);
    state.counters["damage_pass_ms"] = median(pass_ms);
    state.counters["pushes_ms"] = median(pushes_ms);
    state.counters["tallies_and_store_ms"] = median(tallies_ms);
    state.counters["frames_extra_ms"] = median(extra_ms);
    state.counters["each_frame_after_extra_ms"] = median(after_ms);
}

// The 100 Mt blast: scan radius r / 1.5 = 600; every destructible lies inside it (the argument: how
// many), so 30,000 stand three times as close together as 10,000.
void BM_NuclearBlast100Mt(benchmark::State& state) {
    run(state, kNuke, static_cast<int>(state.range(0)), 580.0f, 0, 0.0f, 0.0f);
}
// TNT: radius 14; 100 objects within it, 9,900 static ones from 80 to 900 away (outside every scan).
void BM_TntBlast_100of10000(benchmark::State& state) {
    run(state, kTnt, 100, 12.0f, 9900, 80.0f, 900.0f);
}
BENCHMARK(BM_NuclearBlast100Mt)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_NuclearBlast100Mt)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_TntBlast_100of10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// ---- pools in steady state

// Frames of a scene with only the pool, handing out a splat and a debris object every frame and
// letting their timers free them.
void BM_PoolSteadyStateFrames(benchmark::State& state) {
    TempStore store;
    pf::Game game(store.dir / "prefs.sqlite");
    content::register_blast_templates(game);
    game.register_scene("PoolOnly", [](pf::Game& g) {
        pf::Object* lc = g.create_object(obj::LevelControl);
        content::add_level_pool(*lc);
        g.create_object("SpawnHere");
    });
    game.load_scene_now("PoolOnly");
    game.step_frame();
    auto* pool = game.find(obj::LevelControl)->get_component<ObjectPool>();
    pool->SpawnTrans = game.find("SpawnHere");
    auto frame = [&] {
        pool->GetBSFromPool();
        pool->GetObjPoolWindow();
        game.step_frame();
    };
    for (int i = 0; i < 2000; ++i) frame();  // past every lifetime: the pools are as large as they get
    const std::uint64_t before = allocation_count();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocation_count() - before) / static_cast<double>(frames);
    state.counters["blood_splats"] = static_cast<double>(pool->objectPoolbs.size());
    state.counters["window_debris"] = static_cast<double>(pool->objectPoolwindow.size());
}
BENCHMARK(BM_PoolSteadyStateFrames);

}  // namespace
