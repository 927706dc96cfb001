#pragma once
// The scripted flight over AREA2 (content/input/area2.txt) and the store it starts from: stocks of
// every weapon kind but the 100 Mt nuke (whose ending would end the level before the map's end), the
// guns' standard rounds and the area's DEFCON level.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/content.hpp"
#include "content/test_hooks.hpp"
#include "contract/SceneContract.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/game.hpp"
#include "platform/host/key_bindings.hpp"
#include "platform/input/input.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/render/rendering.hpp"
#include "platform/render/screen.hpp"
#include "platform/scene/layout.hpp"
#include "platform/store/prefs.hpp"
#include "support/input_script.hpp"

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

// A game set up in this process as the executable sets it up for a run with `seed` (the random
// stream, the types, the clip table, the content and the key bindings), the input reading the screen's
// size; `width` x `height` first sizes the screen as a window of that size does (0: headless's).
inline void set_up_as_executable(pf::Game& game, std::uint64_t seed, int width = 0, int height = 0) {
    game.random().seed(seed);
    pf::register_render_types();
    pf::register_audio_types();
    pf::register_particle_types();
    std::string clip_error;
    EXPECT_TRUE(pf::load_clip_table(pf::content_path("audio/clips.json"), &clip_error)) << clip_error;
    content::register_all(game);
    game.system<pf::KeyBindings>();
    pf::Screen& screen = game.system<pf::Screen>();
    if (width > 0) screen.set_size(width, height);
    game.system<pf::Input>().set_screen_size(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
}

// The actions of an input script file (the shared reader).
using testsupport::read_script;

// The scripted flight the executable flies with these options: the game set up as it sets it up, the
// bomber's start shift fixed, AREA2 loaded and the script's actions given to the input. False, with a
// failure, when AREA2 does not load.
inline bool start_scripted_flight(pf::Game& game, std::uint64_t seed, int start_shift,
                                  std::vector<pf::InputAction> actions, int width = 0, int height = 0) {
    set_up_as_executable(game, seed, width, height);
    content::fix_start_shift(game, start_shift);
    if (!game.load_scene_now(scene::AREA2)) {
        ADD_FAILURE() << "AREA2 did not load";
        return false;
    }
    game.system<pf::Input>().script(std::move(actions));
    return true;
}

}  // namespace area2_flight
