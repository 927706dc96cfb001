#pragma once
// Routines: C++20 coroutines owned by a component. `co_await pf::wait(s)` waits s seconds of game
// time (0 resumes next frame, never in the same frame), `co_await pf::wait_real(s)` ignores the time
// scale, `co_await pf::wait_until(pred)` checks once a frame. A routine that is stopped, or whose
// object is deactivated or destroyed, is destroyed where it waits: its locals are destroyed and the
// rest of its body never runs.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace pf {

class RoutineScheduler;

struct WaitRequest {
    enum class Kind { GameTime, RealTime, Until } kind = Kind::GameTime;
    double seconds = 0.0;
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;  // set when started
        std::uint32_t record = 0;               // index of the scheduler's record
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Called by the awaiters: records what the suspended routine waits for.
void schedule_wait(Routine::Handle h, WaitRequest request);

struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { schedule_wait(h, std::move(request)); }
    void await_resume() const noexcept {}
};

inline WaitAwaiter wait(double seconds) { return {{WaitRequest::Kind::GameTime, seconds, {}}}; }
inline WaitAwaiter wait_real(double seconds) { return {{WaitRequest::Kind::RealTime, seconds, {}}}; }
inline WaitAwaiter next_frame() { return wait(0.0); }
inline WaitAwaiter wait_until(std::function<bool()> pred) {
    return {{WaitRequest::Kind::Until, 0.0, std::move(pred)}};
}

// A started routine, as its owner sees it: stop() ends it. Reads as not running once it finished.
struct RoutineId {
    std::uint32_t index = 0;
    std::uint32_t gen = 0;
    explicit operator bool() const { return gen != 0; }
    friend bool operator==(RoutineId, RoutineId) = default;
};

}  // namespace pf
