#pragma once
// The people's scripted flight over AREA2 (content/input/area2_people.txt) in this process, set up as
// the executable sets it up for `--scene AREA2 --seed 5 --start-shift 0` with the store of the scripted
// flights (area2_flight::seed_store): the same random stream and the same frames of 0.02 s, so frame N
// here is frame N of the executable's run, headless or in a window of `width` x `height`.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/area2_flight.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "support/temp_dir.hpp"

namespace area2_people {

inline const std::string kScript = std::string(PAYLOAD_SOURCE_DIR) + "/content/input/area2_people.txt";
inline constexpr std::uint64_t kSeed = 5;
inline constexpr int kStartShift = 0;  // the bomber starts on the map's centre line
inline constexpr double kFrame = 0.02;

// The guns' flight (content/input/area2_people_guns.txt): the bomber starts a little right of the centre
// line, between the mill and the market, and later passes the far bank's farm.
inline const std::string kGunsScript = std::string(PAYLOAD_SOURCE_DIR) + "/content/input/area2_people_guns.txt";
inline constexpr int kGunsStartShift = 5;

// A script's actions (PAYLOAD_PEOPLE_SCRIPT names another file to try instead).
inline std::vector<pf::InputAction> script(const std::string& file = kScript) {
    const char* other = std::getenv("PAYLOAD_PEOPLE_SCRIPT");
    return area2_flight::read_script(other ? std::string(other) : file);
}

inline std::filesystem::path seeded_store(const testsupport::TempDir& dir) {
    const std::filesystem::path store = dir / "prefs.sqlite";
    area2_flight::seed_store(store);
    return store;
}

// AREA2 loaded with a script playing (the long flight unless told otherwise) and the start shift it was
// written for; the shift comes 0.7 s in, as the frames run.
struct Flight {
    testsupport::TempDir dir{"area2-people"};
    pf::LogCapture quiet;
    pf::Game game{seeded_store(dir)};

    explicit Flight(int width = 0, int height = 0) : Flight(kScript, kStartShift, width, height) {}
    Flight(const std::string& file, int shift, int width = 0, int height = 0) {
        area2_flight::start_scripted_flight(game, kSeed, shift, script(file), width, height);
    }
};

}  // namespace area2_people
