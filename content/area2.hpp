#pragma once
// The first area, "AREA2" (TROUT SPRING FALLS, a river town): the level objects every level
// scene carries with the map of content/scenes/AREA2.json on top. The map file says where everything
// stands: the bomber's start ("BomberStart"), ground and river, the map sections under their
// holders, the buildings (templates from content/templates/), the power station, info points,
// mission targets, spawn points and the map's end "END".
#include <string_view>

namespace pf {
class Game;
}  // namespace pf

namespace content {

inline constexpr std::string_view kArea2Layout = "scenes/AREA2.json";
// The map object whose pose the bomber takes when the level is built.
inline constexpr std::string_view kBomberStartName = "BomberStart";
// The reveal animation of the map's spawned groups and when its event shows what they hold back.
inline constexpr std::string_view kSpawnRevealController = "SpawnReveal";
inline constexpr float kSpawnRevealTime = 2.0f;

// Reads and checks the map file (throws pf::ContentError) and registers the scene "AREA2".
// Needs the level templates and the building templates registered first.
void register_area2(pf::Game& game);

}  // namespace content
