#pragma once
// Hooks into a running level for tests and benchmarks only: the game itself never calls them. They
// sit in the game library so that both tests/ and bench/ reach them.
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

}  // namespace content
