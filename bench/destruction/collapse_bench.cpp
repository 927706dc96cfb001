// Breaking buildings: building one block of flats from its template (some sixty objects), and the
// frames of a street of ten blocks collapsing at once (floors released and spinning, windows blown
// out, chunks falling) over the first two seconds, next to the same frames while they stand.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "content/level_objects.hpp"
#include "content/structure_templates.hpp"
#include "content/test_hooks.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/SegmentControl.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/physics.hpp"

namespace {

namespace fs = std::filesystem;

struct Street {
    fs::path dir = fs::temp_directory_path() / ("payload_collapse_bench_" + std::to_string(::getpid()));
    pf::Game* game = nullptr;
    std::vector<SegmentControl*> blocks;

    explicit Street(int count) {
        fs::create_directories(dir);
        game = new pf::Game(dir / "prefs.sqlite");
        content::register_all(*game);
        game->register_scene(scene::AREA3, [](pf::Game& g) {
            content::build_level_objects(g);
            pf::Object* ground = g.create_object("Ground");
            ground->set_tag(tag::Ground);
            ground->set_position({0.0f, -0.5f, 0.0f});
            ground->add_component<pf::BoxCollider>(pf::Vec3(1200.0f, 1.0f, 1200.0f));
        });
        game->load_scene_now(scene::AREA3);
        content::skip_slow_start(*game);
        for (int i = 0; i < count; ++i) {
            pf::Object* b = game->instantiate(content::ApartmentBlock, {12.0f * static_cast<float>(i), 0.0f, 200.0f},
                                              pf::Quat(1.0f, 0.0f, 0.0f, 0.0f));
            blocks.push_back(b->find_descendant("RoofSegment")->get_component<SegmentControl>());
        }
        game->step_seconds(0.2);
    }
    ~Street() {
        delete game;
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void BM_BuildBlockOfFlats(benchmark::State& state) {
    Street street(0);
    for (auto _ : state) {
        pf::Object* b = street.game->instantiate(content::ApartmentBlock, {0.0f, 0.0f, 300.0f}, pf::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        benchmark::DoNotOptimize(b);
        state.PauseTiming();
        street.game->destroy(b);
        street.game->step_frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildBlockOfFlats)->Unit(benchmark::kMicrosecond);

// Two seconds of frames (100 at 0.02 s) of ten blocks; arg 1: they collapse, arg 0: they stand.
void BM_StreetOfTenBlocks(benchmark::State& state) {
    const bool collapse = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto street = std::make_unique<Street>(10);
        if (collapse)
            for (SegmentControl* s : street->blocks) s->SegmentDestroy();
        state.ResumeTiming();
        street->game->step_frames(100);
        state.PauseTiming();
        benchmark::DoNotOptimize(street->blocks.front()->StopRot);
        street.reset();
        state.ResumeTiming();
    }
    state.SetLabel(collapse ? "collapsing" : "standing");
}
BENCHMARK(BM_StreetOfTenBlocks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
