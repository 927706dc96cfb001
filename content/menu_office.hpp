#pragma once
// The menu office "ZORBMENU" and the opening cut-scene, both layout files (content/scenes/), with the
// animation controllers and flag meshes they name, built here.
#include <string_view>

namespace pf {
class Game;
}  // namespace pf

namespace content {

inline constexpr std::string_view kMenuLayout = "scenes/ZORBMENU.json";
// The cut-scene the build opens with (a build setting names it; no code loads it).
inline constexpr std::string_view kOpeningScene = "Opening";
inline constexpr std::string_view kOpeningLayout = "scenes/Opening.json";

// The controllers and meshes the office and the cut-scene use; safe to call more than once.
void register_menu_assets(pf::Game& game);
// Reads and checks both layout files (throws pf::ContentError) and registers the two scenes (after
// register_menu_assets and the templates).
void register_menu_scenes(pf::Game& game);

}  // namespace content
