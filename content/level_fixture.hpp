#pragma once
// The named objects every level scene carries for the level state: "LevelControl" with
// LevelPointControl, the DEFCON indicators and texts, "AudioListener", "Bombdrop", the ammunition-dot
// groups and dots and the head-up display under one HUD root. Later work adds to it until it becomes
// the real level scenes.
#include <string_view>

namespace pf {
class Game;
class Object;
}  // namespace pf

namespace content {

// Builds the level objects into the scene being loaded.
void build_level_fixture(pf::Game& game);

// Registers a scene of that name (a level scene's name such as "AREA2", "TrainingLevel" or
// "IntroLevel": it is part of the per-scene keys) that builds the level objects.
void register_level_fixture(pf::Game& game, std::string_view scene_name);

inline constexpr std::string_view kHudRoot = "HUD";

}  // namespace content
