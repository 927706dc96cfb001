#pragma once
// Hooks into a running level for tests, benchmarks and the executable's replay options only: the game
// itself never calls them. They sit in the game library so that tests/, bench/ and app/ reach them.
namespace pf {
class Game;
}  // namespace pf

namespace content {

// The bomber starts each level slowed down (time scale 0.01 up to 1 over 0.24 s of game time). For
// tests that time something else from the first frame: ends that ramp now, at time scale 1.
void skip_slow_start(pf::Game& game);

// For tests that move the bomber by hand: its body follows its transform, so the flight no longer
// moves it (the flight's own settings are left as they are).
void hold_bomber(pf::Game& game);

// Every level started from now on shifts the bomber's start sideways by `shift` instead of its random
// draw (the draw is still made, so the rest of the flight draws as it would). For replaying scripted
// flights: which shift a seed gives changes whenever a map's content does.
void fix_start_shift(pf::Game& game, int shift);

}  // namespace content
