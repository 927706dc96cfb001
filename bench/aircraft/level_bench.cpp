/*
 * Supplies a processor-time reading to subtract around a step, and a game whose store folder is
 * made before it and removed after it.
 */
#include "bench/aircraft/level_bench.hpp"

#include <time.h>
#include <unistd.h>

#include <string>

#include "aircraft/AircraftTypes.hpp"
#include "destruction/DestructionTypes.hpp"
#include "level/LevelTypes.hpp"
#include "platform/core/game.hpp"

double thread_cpu_us() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // 2 s and 500,000 ns give 2,000,500 us.
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Games alive together in one process need different labels or parent folders, or they share a
// directory.
LevelBenchGame::LevelBenchGame(const std::filesystem::path& folder, std::string_view label)
    : dir_(folder / ("payload-bench-" + std::string(label) + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
    game_ = std::make_unique<pf::Game>(dir_ / "prefs.sqlite");
    register_level_types();
    register_aircraft_types();
    register_destruction_types();
}

LevelBenchGame::~LevelBenchGame() {
    // Destroyed before its store's folder is removed.
    game_.reset();
    // Keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}
