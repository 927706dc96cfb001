// The statistics pass runs once per death in a blast, so it must stay cheap: promotion check, the
// points write to the store, the counter start and the two counter texts.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/level_objects.hpp"
#include "contract/SceneContract.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/core/game.hpp"

namespace {

void BM_StatisticsPass(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("payload_level_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        pf::Game game(dir / "prefs.sqlite");
        content::register_level_scene(game, scene::AREA2);
        game.load_scene_now(scene::AREA2);
        game.step_seconds(0.2);  // past the first Bombing pass
        auto* lpc = game.find(obj::LevelControl)->get_component<LevelPointControl>();
        lpc->EconomyCost = 250000.5f;
        lpc->Casulties = 1234;
        int points = 0;
        for (auto _ : state) {
            lpc->SPECIALcount = points;  // a new value each pass, never reaching the threshold
            points = (points + 1) % 100;
            lpc->Casulties += 1;
            lpc->UpdateStats();
            benchmark::DoNotOptimize(lpc->hud(HudText::TextNoCasulties));
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_StatisticsPass);

}  // namespace
