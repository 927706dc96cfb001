#pragma once
// A game with a real preference file in a fresh temporary folder and the level fixture registered
// under the level scene names, for the level-state tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "content/level_fixture.hpp"
#include "content/test_hooks.hpp"
#include "contract/SceneContract.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/core/game.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

#include "support/temp_dir.hpp"

namespace leveltest {

namespace fs = std::filesystem;

using TempDir = testsupport::TempDir;

// Set the store first (game.prefs()), then load() a scene; the level state is created inside load.
struct LevelGame {
    TempDir dir;
    pf::Game game{dir.path() / "prefs.sqlite"};

    LevelGame() {
        for (const auto& s : scene::kLevelScenes) content::register_level_fixture(game, s.name);
        game.register_scene(scene::ZORBMENU, [](pf::Game& g) { g.create_object("Office"); });
    }

    LevelPointControl& load(std::string_view scene_name = scene::AREA2) {
        EXPECT_TRUE(game.load_scene_now(scene_name));
        content::skip_slow_start(game);  // these tests time the level state from the first frame
        pf::Object* control = game.find(obj::LevelControl);
        EXPECT_NE(control, nullptr);
        return *control->get_component<LevelPointControl>();
    }
    // Loads and runs past the first Bombing pass (0.1 s after the first frame).
    LevelPointControl& start(std::string_view scene_name = scene::AREA2) {
        LevelPointControl& lpc = load(scene_name);
        game.step_seconds(0.2);
        EXPECT_FALSE(lpc.Bombing);
        return lpc;
    }
    pf::PrefStore& store() { return game.prefs(); }
};

// What a head-up display text of the level state shows.
inline std::string hud_text(const LevelPointControl& l, HudText which) {
    const pf::Text* t = l.hud(which);
    return t ? t->text : std::string("<not linked>");
}

// The picture the rank badge shows.
inline std::string rank_picture(const LevelPointControl& l) {
    const pf::Object* o = l.RANKIMAGEmain.get();
    const pf::Image* image = o ? o->get_component<pf::Image>() : nullptr;
    return image ? image->sprite : std::string("<no image>");
}

}  // namespace leveltest
