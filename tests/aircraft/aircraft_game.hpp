#pragma once
// The shared test game for the bomber and camera tests (see support/test_game.hpp).
#include "content/aircraft_objects.hpp"
#include "support/test_game.hpp"

namespace aircrafttest {

namespace names = content::aircraft_names;

using AircraftGame = testsupport::TestGame;
using TempDir = testsupport::TempDir;

}  // namespace aircrafttest
