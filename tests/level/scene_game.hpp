#pragma once
// A level of the fixture with more objects built into it by `extra`, for tests that place their own
// targets, sites and vehicles on the map.
#include <functional>
#include <string>

#include "aircraft/AircraftTypes.hpp"
#include "content/level_fixture.hpp"
#include "level/LevelTypes.hpp"
#include "level_game.hpp"

namespace leveltest {

struct SceneGame : LevelGame {
    std::function<void(pf::Game&)> extra;

    SceneGame() {
        register_level_types();
        register_aircraft_types();
        for (const auto& s : scene::kLevelScenes)
            game.register_scene(s.name, [this](pf::Game& g) {
                content::build_level_fixture(g);
                if (extra) extra(g);
            });
    }
    LevelPointControl& level() const { return *game.find(obj::LevelControl)->get_component<LevelPointControl>(); }
    // The text of a UI text found by name (active objects only).
    std::string text_of(std::string_view name) const {
        pf::Object* o = game.find(name);
        const pf::Text* t = o ? o->get_component<pf::Text>() : nullptr;
        return t ? t->text : std::string("<no text>");
    }
};

}  // namespace leveltest
