#pragma once
// A game on a real preference file in a fresh temporary folder, with the level fixture registered
// under the level scene names, for the bomber and camera tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "aircraft/AircraftTypes.hpp"
#include "aircraft/CameraControl.hpp"
#include "aircraft/PlayerHealthFuel.hpp"
#include "content/aircraft_fixture.hpp"
#include "content/level_fixture.hpp"
#include "content/test_hooks.hpp"
#include "contract/SceneContract.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/core/game.hpp"
#include "platform/input/input.hpp"
#include "platform/render/screen.hpp"

#include "support/temp_dir.hpp"

namespace aircrafttest {

namespace fs = std::filesystem;
namespace names = content::aircraft_names;

using TempDir = testsupport::TempDir;

// Set the store first (store()), then load() a scene; the first frame runs the set-ups.
struct AircraftGame {
    TempDir dir;
    pf::Game game{dir.path() / "prefs.sqlite"};

    AircraftGame() {
        register_aircraft_types();
        for (const auto& s : scene::kLevelScenes) content::register_level_fixture(game, s.name);
        game.register_scene(scene::ZORBMENU, [](pf::Game& g) { g.create_object("Office"); });
        // Touches and UI in the same pixels as the cameras' screen.
        const pf::Screen& screen = game.system<pf::Screen>();
        game.system<pf::Input>().set_screen_size(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
    }

    void load(std::string_view scene_name = scene::AREA2) { ASSERT_TRUE(game.load_scene_now(scene_name)); }

    pf::PrefStore& store() { return game.prefs(); }
    // For tests that time other things in game seconds from the first frame.
    void skip_slow_start() { content::skip_slow_start(game); }
    // Steps frames until `seconds` of game time have passed.
    void step_game_seconds(double seconds) {
        const double until = game.time().time + seconds;
        while (game.time().time < until - 1e-9) game.step_frame();
    }
    // Taps a UI object at its centre, as a finger would, and runs the frames the tap takes.
    void tap_ui(std::string_view name) {
        pf::InputAction a;
        a.kind = pf::InputAction::Kind::TapObject;
        a.time = game.time().time;
        a.target = std::string(name);
        game.system<pf::Input>().script(a);
        game.step_frames(3);
    }
    // Objects found by name while active (the bomber's parts are gone from lookups once the
    // statistics view deactivated the bomber: keep a handle from before).
    pf::Object* object(std::string_view name) const { return game.find(name); }
    LevelPointControl& level() const { return *game.find(obj::LevelControl)->get_component<LevelPointControl>(); }
    PlayerHealthFuel& health() const { return *game.find(obj::TargetPlayer)->get_component<PlayerHealthFuel>(); }
    CameraControl& cameras() const { return *game.find(obj::Bombdrop)->get_component<CameraControl>(); }
};

}  // namespace aircrafttest
