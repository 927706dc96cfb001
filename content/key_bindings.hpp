#pragma once
// Keyboard play: the keys that stand in for the touches and buttons of a flight (the table is in
// key_bindings.cpp and in the README). Steering and the guns hold the primary pointer (touch 0) on
// the steering zones and on the ground ahead, as a finger does; the other keys tap the buttons by
// name, the first of a list that the current view shows.
#include <string_view>

#include "platform/core/math.hpp"

namespace pf {
class Game;
}  // namespace pf

namespace content {

// Where the steering and gun keys hold the primary pointer (fractions of the screen, origin
// bottom-left): clear of every button, inside the "LEFT"/"RIGHT" zones and on the ground ahead.
inline constexpr pf::Vec2 kSteerLeftPoint{0.05f, 0.585f};
inline constexpr pf::Vec2 kSteerRightPoint{0.95f, 0.585f};
inline constexpr pf::Vec2 kGunAimPoint{0.5f, 0.6f};
inline constexpr float kZoneKeysAspect = 16.0f / 9.0f;  // the view shape the gun's point is given on

// Fills the game's key table (pf::KeyBindings) for playing a level from the keyboard.
void bind_play_keys(pf::Game& game);

}  // namespace content
