#pragma once
// Destruction stages are one-way: a stage runs once and later calls of it change nothing. Every
// damage operation reports whether its stage ran, so the blast counts a pane, a wall or a person once.
// StageLog is what the damage components declared for the blast keep about that: the last stage that
// ran and how many ran, which tests and benchmarks read.
#include <utility>

namespace contract {

// True the first time (and sets the flag), false ever after.
inline bool first_time(bool& done) { return !std::exchange(done, true); }

struct StageLog {
    const char* last_stage = nullptr;
    int stages_run = 0;
    // Records a stage that ran; passes `ran` through so an operation can end with `return log.ran(...)`.
    bool note(bool ran, const char* stage) {
        if (ran) {
            last_stage = stage;
            ++stages_run;
        }
        return ran;
    }
};

}  // namespace contract
