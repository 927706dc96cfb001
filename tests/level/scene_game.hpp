#pragma once
// A level of the level objects with more objects built into it by `extra`, for tests that place
// their own targets, sites and vehicles on the map.
#include <functional>

#include "level_game.hpp"

namespace leveltest {

struct SceneGame : LevelGame {
    std::function<void(pf::Game&)> extra;

    SceneGame() {
        build_level_scenes_with([this](pf::Game& g) {
            if (extra) extra(g);
        });
    }
};

}  // namespace leveltest
