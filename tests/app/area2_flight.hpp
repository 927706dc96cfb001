#pragma once
// The scripted flight over AREA2 (content/input/area2.txt) and the store it starts from: stocks of
// every weapon kind but the 100 Mt nuke (whose ending would end the level before the map's end), the
// guns' standard rounds and the area's DEFCON level.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/store/prefs.hpp"

namespace area2_flight {

inline const std::string kScript = std::string(PAYLOAD_SOURCE_DIR) + "/content/input/area2.txt";

struct Stock {
    std::string_view key;
    float seeded;
    float left;  // after the scripted flight
};
inline constexpr Stock kStocks[] = {
    {"typeBombTNTammo", 30, 23},
    {"typeBombbunkerbusterammo", 5, 3},
    {"typeBombMotherOfallBombsammo", 2, 1},
    {"typeNuke2ktonesammo", 1, 0},
    {"typeNuke15ktonesammo", 1, 0},
    {"typeFuelbombammo", 3, 2},
    {"typeToxicammo", 3, 2},
    {"typeNaparmammo", 3, 2},
    {"typeWhitephosphorusammo", 3, 2},
    {"AirStrikeammo", 2, 1},
    {"typeMissileStrikeUserGuidedammo", 2, 1},
    {"typeNuke1megatonesammo", 1, 0},
    {"typeSpaceLazerammo", 2, 1},
    {"CentreGunammo", 400, 380},
    {"Gunammo", 400, 388},
    {"ValcenGunammo", 200, 197},
};
inline constexpr std::string_view kDefconKey = "AREA2#DEFCONLEVEL";
inline constexpr float kDefconBefore = 3;

// Writes the store the flight starts from.
inline void seed_store(const std::filesystem::path& file) {
    pf::PrefStore store(file);
    for (const Stock& s : kStocks) store.set_float(s.key, s.seeded);
    store.set_float(kDefconKey, kDefconBefore);
    store.set_string("BOMBER#TYPE", "B52");
    store.close();
}

}  // namespace area2_flight
