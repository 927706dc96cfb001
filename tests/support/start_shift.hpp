#pragma once
// The bomber's start is shifted sideways by a random draw 0.7 s into a level (StartLocation), and
// everything a map holds draws before it, so which shift a seed gives changes whenever the map does.
// Player checks that fly a scripted line fix the shift instead (the draw is still made, so every other
// draw stays as the seed makes it): this fixes it and steps 0.02 s frames until the shift has happened.
// False when the level has no single start point and bomber, or the bomber did not move by `shift`.
#include <cmath>
#include <vector>

#include "aircraft/StartLocation.hpp"
#include "content/test_hooks.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"

namespace testsupport {

inline bool force_start_shift(pf::Game& game, int shift, double frame = 0.02) {
    content::fix_start_shift(game, shift);
    std::vector<StartLocation*> starts;
    game.find_all_of_type(starts, true);
    pf::Object* bomber = game.find(obj::BOMBERPLANE);
    if (starts.size() != 1 || !bomber) return false;
    const float x0 = bomber->position().x;
    while (starts[0]->is_invoking(&StartLocation::MovePlane)) game.step_frame(frame);
    return std::fabs(bomber->position().x - x0 - static_cast<float>(shift)) < 0.01f;
}

}  // namespace testsupport
