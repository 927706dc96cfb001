#pragma once
// Routines: C++20 coroutines owned by a component. `co_await pf::wait(s)` waits s seconds of game
// time (0 resumes next frame, never in the same frame), `co_await pf::wait_real(s)` ignores the time
// scale, `co_await pf::wait_until(pred)` checks once a frame. A routine that is stopped, or whose
// object is deactivated or destroyed, is destroyed where it waits: its locals are destroyed and the
// rest of its body never runs.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace pf {

class Component;
class RoutineScheduler;

namespace detail {
// A routine's frame: from the lists of the owner's game (routine_frames.hpp) when the routine is a
// member of a component, from the heap when there is no owner.
void* take_routine_frame(const Component* owner, std::size_t n);
void give_back_routine_frame(void* frame) noexcept;
}  // namespace detail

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

        // A member routine of a component receives the component first.
        template <class Self, class... Args>
            requires std::is_convertible_v<Self*, const Component*>
        static void* operator new(std::size_t n, Self& self, Args&...) {
            return detail::take_routine_frame(&self, n);
        }
        static void* operator new(std::size_t n) { return detail::take_routine_frame(nullptr, n); }
        static void operator delete(void* frame) noexcept { detail::give_back_routine_frame(frame); }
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
