#pragma once
// Memory for routine frames. Starting a routine (a coroutine) takes memory for its frame, and the
// game's components start short routines all the time, so a routine that is a component's member
// takes its frame from its game's lists, by size in 16-byte steps, that keep what is given back: a
// routine started in steady play allocates nothing once the lists are warm. Other routines (free
// functions, lambdas) take theirs from the heap. Under the address sanitizer every frame comes from
// the heap, so it sees frames come and go.
//
// A frame goes back to the lists it came from, even after their game has gone (they stay until
// their last frame is back).
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/core/block_lists.hpp"

namespace pf {

class RoutineFrames {
public:
    RoutineFrames();
    ~RoutineFrames();
    RoutineFrames(const RoutineFrames&) = delete;
    RoutineFrames& operator=(const RoutineFrames&) = delete;

    // A frame of n bytes (16-byte aligned); throws std::bad_alloc when there is no memory.
    void* take(std::size_t n);
    // For frames of no game's lists.
    static void* take_from_heap(std::size_t n);
    // Gives back a frame of take() or take_from_heap().
    static void give_back(void* frame) noexcept;

    struct Stats {
        std::uint64_t taken = 0;      // frames taken from these lists
        std::uint64_t from_heap = 0;  // of those, frames the lists had none kept for
    };
    Stats stats() const;

private:
    struct Shared;
    Shared* shared_;
};

}  // namespace pf
