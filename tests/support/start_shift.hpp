#pragma once
// The bomber's start is shifted sideways by a random draw 0.7 s into a level (StartLocation), and
// everything a map holds draws before it, so which shift a seed gives changes whenever the map does.
// Player checks that fly a scripted line force the shift instead: this steps 0.02 s frames until the
// shift has happened, forcing its draw in the frame it fires. False when something else took the forced
// draw (the bomber then did not move by `shift`).
#include <cmath>
#include <vector>

#include "aircraft/StartLocation.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/core/random.hpp"

namespace testsupport {

inline bool force_start_shift(pf::Game& game, int shift, double frame = 0.02) {
    std::vector<StartLocation*> starts;
    game.find_all_of_type(starts, true);
    pf::Object* bomber = game.find(obj::BOMBERPLANE);
    if (starts.size() != 1 || !bomber) return false;
    const float x0 = bomber->position().x;
    while (starts[0]->is_invoking(&StartLocation::MovePlane)) {
        if (game.time().time + frame * game.time_scale() >= StartLocation::kMoveDelay - 1e-9)
            game.random().force_int(shift);
        game.step_frame(frame);
    }
    game.random().clear_forced();
    return std::fabs(bomber->position().x - x0 - static_cast<float>(shift)) < 0.01f;
}

}  // namespace testsupport
