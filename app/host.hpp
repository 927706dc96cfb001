#pragma once
// Runs the game from the command line: sets up the Game (store, seed, content, input script, first
// scene), then steps it headless or in the window until the run ends.
#include <iosfwd>
#include <string>

#include "app/options.hpp"

namespace app {

// The scene the game opens with when --scene is not given (a setting of the build).
const char* opening_scene();

// Runs the whole program for these options; returns the exit status. Messages about bad arguments
// go to `err`, the log and the results to `out`.
int run(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
