#pragma once
// The game's content: every component type by name, every template and every scene.
#include "platform/core/game.hpp"
#include "platform/physics/physics.hpp"

namespace content {

// Registers every component type by name (for content data and by-name calls), the layer names and
// the UI sorting layers. Safe to call more than once.
void register_types();

// The layers that do not meet (the guns' ranges meet only the bomber's sighting trigger and the
// sweep's volumes); every other two layers meet. The game's physics settings: register_all sets them.
void set_layer_collisions(pf::Physics& physics);

// Registers every template and scene with the game (types first). Layout files are read and checked
// here: bad content throws pf::ContentError naming the file, the object and the field.
void register_all(pf::Game& game);

// Scene names of the content that is not a game scene.
inline constexpr const char* kDemoScene = "Demo";

}  // namespace content
