#include "content/level_fixture.hpp"

#include <string>

#include "content/aircraft_fixture.hpp"
#include "level/LevelPointControl.hpp"
#include "level/SceneContract.hpp"
#include "platform/core/game.hpp"

namespace content {

void build_level_fixture(pf::Game& game) {
    pf::Object* control = game.create_object(obj::LevelControl);
    control->add_component<LevelPointControl>();

    game.create_object(obj::AudioListener);

    pf::Object* hud = game.create_object(kHudRoot);
    for (auto name : {obj::DEFCON2, obj::DEFCON3, obj::DEFCON4, obj::DEFCON5}) game.create_object(name, hud);
    game.create_object(obj::DefconLevel, hud);
    game.create_object(obj::DLEVEL, hud);
    pf::Object* guns = game.create_object(obj::ALLGUNS, hud);
    game.create_object(obj::REDarmA, guns);
    pf::Object* bombs = game.create_object(obj::ALLBOMBS, hud);
    game.create_object(obj::REDarmB, bombs);

    build_aircraft_fixture(game);
}

void register_level_fixture(pf::Game& game, std::string_view scene_name) {
    register_aircraft_templates(game);
    game.register_scene(scene_name, build_level_fixture);
}

}  // namespace content
