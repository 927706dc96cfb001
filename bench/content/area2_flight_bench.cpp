// The whole "AREA2" level stepped headless with the scripted flight (content/input/area2.txt) from a
// store with every stock: at full time scale each frame is one physics step of the game and its
// physics world (the frames of the slowed start, which mostly step nothing, are left out). Reported
// per run: the median and the worst step, and the worst frame of the largest blast (the frames from
// its explosion object's creation until 1 s later: the blast's scans, its pushes 0.07 s and 0.1 s
// in, and the falling debris), and the medians of the first and the last fifth of the flight with
// their ratio (how the cost rises as the flight goes on). Targets: median <= 1 ms, worst blast frame
// <= 8 ms. Frames are timed in
// the thread's CPU time, so a busy machine's waits do not count (the wall-clock worst is reported too).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/DetonatorForce.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/render/screen.hpp"
#include "platform/scene/layout.hpp"

namespace {

namespace fs = std::filesystem;

struct Stock {
    const char* key;
    float value;
};
constexpr Stock kStocks[] = {
    {"typeBombTNTammo", 30},  {"typeBombbunkerbusterammo", 5}, {"typeBombMotherOfallBombsammo", 2},
    {"typeNuke2ktonesammo", 1}, {"typeNuke15ktonesammo", 1},   {"typeFuelbombammo", 3},
    {"typeToxicammo", 3},      {"typeNaparmammo", 3},          {"typeWhitephosphorusammo", 3},
    {"AirStrikeammo", 2},      {"typeMissileStrikeUserGuidedammo", 2}, {"typeNuke1megatonesammo", 1},
    {"typeSpaceLazerammo", 2}, {"CentreGunammo", 400},         {"Gunammo", 400},
    {"ValcenGunammo", 200},
};
constexpr double kBlastWindow = 1.0;  // seconds of game time after the largest explosion appears
constexpr int kFrameCap = 4000;

std::vector<pf::InputAction> flight_script() {
    std::ifstream in(fs::path(PAYLOAD_SOURCE_DIR) / "content/input/area2.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<pf::InputAction> actions;
    if (auto err = pf::parse_input_script(text.str(), actions)) pf::log_error("area2 script: " + *err);
    return actions;
}

double thread_cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

struct Run {
    std::vector<double> steps_ms;  // every frame of the flight (CPU time)
    double worst_wall_ms = 0.0;
    double worst_blast_ms = 0.0;   // worst frame in the largest blast's window
    float largest_radius = 0.0f;
    bool ended = false;
};

Run fly(const fs::path& dir, const std::vector<pf::InputAction>& script) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    Run run;
    pf::Game game(dir / "prefs.sqlite");
    for (const Stock& s : kStocks) game.prefs().set_float(s.key, s.value);
    content::register_all(game);
    const pf::Screen& screen = game.system<pf::Screen>();
    game.system<pf::Input>().set_screen_size(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
    game.load_scene_now(scene::AREA2);
    game.system<pf::Input>().script(script);

    // The largest blast seen so far and the game time its window runs to.
    float radius = 0.0f;
    double window_end = -1.0, worst_in_window = 0.0;
    std::vector<DetonatorForce*> blasts;
    for (int f = 0; f < kFrameCap; ++f) {
        const bool full_step = game.time().scale >= 1.0;
        const auto wall0 = std::chrono::steady_clock::now();
        const double cpu0 = thread_cpu_ms();
        game.step_frame(0.02);
        const double ms = thread_cpu_ms() - cpu0;
        if (full_step) {
            run.worst_wall_ms = std::max(
                run.worst_wall_ms, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count());
            run.steps_ms.push_back(ms);
        }

        blasts.clear();
        game.find_all_of_type(blasts);
        for (DetonatorForce* b : blasts)
            if (b->radius > radius) {  // a larger blast: its window starts with this frame
                radius = b->radius;
                window_end = game.time().time + kBlastWindow;
                worst_in_window = 0.0;
            }
        if (game.time().time <= window_end) worst_in_window = std::max(worst_in_window, ms);
        if (!game.find(obj::BOMBERPLANE)) {  // the statistics screen hides the bomber: the level ended
            run.ended = true;
            break;
        }
    }
    run.worst_blast_ms = worst_in_window;
    run.largest_radius = radius;
    return run;
}

void BM_Area2ScriptedFlight(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("payload_area2_bench_" + std::to_string(::getpid()));
    pf::set_content_root(fs::path(PAYLOAD_SOURCE_DIR) / "content");
    const std::vector<pf::InputAction> script = flight_script();
    std::vector<double> steps, medians, blast_worsts, first_fifths, last_fifths;
    auto median_of = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    double worst = 0.0, worst_blast = 0.0, worst_wall = 0.0;
    float radius = 0.0f;
    bool all_ended = true;
    for (auto _ : state) {
        Run run = fly(dir, script);
        all_ended = all_ended && run.ended;
        worst = std::max(worst, *std::max_element(run.steps_ms.begin(), run.steps_ms.end()));
        worst_wall = std::max(worst_wall, run.worst_wall_ms);
        worst_blast = std::max(worst_blast, run.worst_blast_ms);
        blast_worsts.push_back(run.worst_blast_ms);
        radius = run.largest_radius;
        medians.push_back(median_of(run.steps_ms));
        const auto fifth = static_cast<std::ptrdiff_t>(run.steps_ms.size() / 5);
        first_fifths.push_back(median_of({run.steps_ms.begin(), run.steps_ms.begin() + fifth}));
        last_fifths.push_back(median_of({run.steps_ms.end() - fifth, run.steps_ms.end()}));
        steps.insert(steps.end(), run.steps_ms.begin(), run.steps_ms.end());
    }
    fs::remove_all(dir);
    std::sort(steps.begin(), steps.end());
    state.counters["frames_per_run"] = static_cast<double>(steps.size()) / static_cast<double>(medians.size());
    state.counters["median_step_ms"] = steps[steps.size() / 2];
    state.counters["p99_step_ms"] = steps[steps.size() * 99 / 100];
    state.counters["worst_step_ms"] = worst;
    state.counters["worst_step_wall_ms"] = worst_wall;
    state.counters["worst_largest_blast_frame_ms"] = worst_blast;
    std::sort(blast_worsts.begin(), blast_worsts.end());
    state.counters["run_median_largest_blast_frame_ms"] = blast_worsts[blast_worsts.size() / 2];
    state.counters["largest_blast_radius"] = radius;
    state.counters["first_fifth_median_ms"] = median_of(first_fifths);
    state.counters["last_fifth_median_ms"] = median_of(last_fifths);
    state.counters["last_to_first_fifth"] = median_of(last_fifths) / median_of(first_fifths);
    state.counters["level_ended_at_map_end"] = all_ended ? 1 : 0;
}
BENCHMARK(BM_Area2ScriptedFlight)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
