#pragma once
// The shared test game for the level-state tests (see support/test_game.hpp): a level loads with the
// bomber's slow start skipped, as these tests time the level state from the first frame.
#include <string>
#include <string_view>

#include "level/LevelPointControl.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "support/test_game.hpp"

namespace leveltest {

struct LevelGame : testsupport::TestGame {
    LevelGame() : TestGame("level") {}

    // Loads a scene; the level state is created inside load.
    LevelPointControl& load(std::string_view scene_name = scene::AREA2) {
        TestGame::load(scene_name);
        skip_slow_start();
        return level();
    }
    // Loads and runs past the first Bombing pass (0.1 s after the first frame).
    LevelPointControl& start(std::string_view scene_name = scene::AREA2) {
        LevelPointControl& lpc = load(scene_name);
        game.step_seconds(0.2);
        EXPECT_FALSE(lpc.Bombing);
        return lpc;
    }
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
