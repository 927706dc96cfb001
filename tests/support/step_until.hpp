#pragma once
// Stepping a game until something happens, with a limit, so a test that waits for what never comes
// fails instead of hanging.
#include <functional>

#include "platform/core/game.hpp"

namespace testsupport {

// Steps frames of `frame` real seconds until `done` holds (checked before each frame) or `limit`
// seconds of game time have passed since the call; `after_frame` runs after each frame. Returns
// whether `done` held. A game whose time stands still (paused, time scale 0) stops after the frames
// that `limit` would take at a time scale of 0.01.
inline bool step_until(pf::Game& game, const std::function<bool()>& done, double limit, double frame = 0.02,
                       const std::function<void()>& after_frame = {}) {
    const double t0 = game.time().time;
    const double max_frames = limit / frame * 100.0 + 1.0;
    for (double n = 0; !done(); ++n) {
        if (game.time().time - t0 >= limit || n >= max_frames) return false;
        game.step_frame(frame);
        if (after_frame) after_frame();
    }
    return true;
}

}  // namespace testsupport
