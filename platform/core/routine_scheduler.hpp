#pragma once
// The routine scheduler: the records of started routines, what each waits for, and resuming the
// due ones once a frame (due-time order; ties, and condition waits, in the order the waits began). A
// routine ends when it returns, is stopped, or its component's object is deactivated or destroyed;
// it is then destroyed where it waits. The game owns one scheduler and runs it at its place in the
// frame.
#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/routine_frames.hpp"
#include "platform/core/time.hpp"

namespace pf {

class RoutineScheduler {
public:
    // Reads the game's clock and finds owners through the game's component table.
    RoutineScheduler(const Time& time, const SlotTable<Component>& components);
    ~RoutineScheduler();  // destroys the routines still waiting
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once to its first wait. Refused (logged; the routine is destroyed without
    // running) when the owner's object is inactive or the owner is being removed.
    RoutineId start(Component& owner, Routine r);
    void stop(RoutineId id);
    void stop_all_of(const Component& owner);
    bool running(RoutineId id) const;
    // What the suspended routine waits for (from its awaiter).
    void wait_requested(Routine::Handle h, WaitRequest req);
    // Resumes the routines whose wait is over.
    void resume_due();
    // Destroys every routine (the scene ends).
    void clear();
    // Where the frames of the game's member routines come from.
    RoutineFrames& frames() { return frames_; }

private:
    struct Record {
        Routine::Handle h{};
        Id owner{};
        std::uint32_t gen = 0;
        WaitRequest wait;
        double due = 0.0;
        std::uint64_t min_frame = 0;
        std::uint64_t seq = 0;
        bool running = false;
        bool stop = false;
        bool waiting = false;
        bool live = false;
    };
    struct Due {
        std::uint32_t index, gen;
        std::uint64_t seq;
    };

    void resume(std::uint32_t index);
    void finish(std::uint32_t index);

    RoutineFrames frames_;
    const Time& time_;
    const SlotTable<Component>& components_;
    std::vector<Record> records_;
    std::vector<std::uint32_t> free_;
    std::uint64_t seq_ = 0;
    std::vector<std::uint32_t> waiting_;  // records with a pending wait (stale entries skipped)
    // resume_due(): the waits over, the waits not yet over, the routines resumed this frame.
    std::vector<std::uint32_t> over_;
    std::vector<std::uint32_t> still_;
    std::vector<Due> batch_;
};

}  // namespace pf
