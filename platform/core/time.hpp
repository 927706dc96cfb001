#pragma once
// Game time as components read it (Game::time()).
#include <cstdint>

namespace pf {

struct Time {
    static constexpr double kFixedStep = 0.02;
    static constexpr int kMaxStepsPerFrame = 16;
    // Times are compared with this much slack (a timer due at this frame's time fires in it).
    static constexpr double kTimeSlack = 1e-9;

    double time = 0.0;           // game time at this frame (inside a physics step: that step's time)
    double delta = 0.0;          // game time since the last frame (inside a physics step: the step)
    double fixed_delta = kFixedStep;
    double real_time = 0.0;      // real time since the game started
    double real_delta = 0.0;
    double scale = 1.0;          // 0..1, set by the game
    std::uint64_t frame = 0;     // frames run so far
    bool in_physics_step = false;
};

}  // namespace pf
