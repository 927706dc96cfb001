#pragma once
// Deferred calls: a component's own methods run after a delay in game time, once or repeating. Due
// calls fire in due-time order, ties in the order they were scheduled, never in the frame that
// scheduled them; a call of a deactivated or destroyed component is dropped. The game owns one queue
// and fires it at its place in the frame.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/time.hpp"

namespace pf {

namespace detail {
// A deferred call. Pending calls of a component form a list through `prev`/`next`, headed in the
// component, so scheduling, cancelling and asking need no lookup.
struct Call {
    double due = 0.0;
    std::uint64_t min_frame = 0;  // never fires in the frame that scheduled it
    std::uint64_t seq = 0;
    Component* comp = nullptr;
    Id comp_id{};
    MethodKey key{};
    double rate = -1.0;  // < 0: once
    std::function<void(Component&)> fn;
    Call* prev = nullptr;
    Call* next = nullptr;
    bool linked = false;  // on its component's list
    bool cancelled = false;
    bool firing = false;
};
}  // namespace detail

class CallQueue {
public:
    // Reads the game's clock and finds components through the game's table.
    CallQueue(const Time& time, const SlotTable<Component>& components);
    CallQueue(const CallQueue&) = delete;
    CallQueue& operator=(const CallQueue&) = delete;

    // `rate` < 0: once. Nothing is scheduled for a component on an inactive object or being removed.
    void schedule(Component& c, const MethodKey& key, std::function<void(Component&)> fn, double delay,
                  double rate);
    // Cancels the component's calls of `key` (all of them when null).
    void cancel(Component& c, const MethodKey* key);
    bool has(const Component& c, const MethodKey* key) const;
    // Fires every call due by now; calls scheduled meanwhile wait for a later frame.
    void fire_due();
    // Drops every pending call (the scene ends).
    void clear();
    // Room for `more` calls pending at once beside the ones pending now and those room was kept for
    // before in this scene (a level's components ask at their first frame for the calls they keep
    // waiting, e.g. a gun's second barrel), so that scheduling them never grows the queue's storage.
    void keep_room(std::size_t more);
    // Calls that hold their storage now: pending ones, and cancelled ones until their time comes up.
    std::size_t held() const { return store_.size() - free_.size(); }

private:
    using Call = detail::Call;
    // Heap entries carry the order keys, so keeping the heap reads no calls.
    struct Entry {
        double due;
        std::uint64_t seq;
        Call* call;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };

    Call* new_call();
    void pop_next();  // takes the front entry off the heap
    void release(Call* c);
    void link(Component& comp, Call* c);
    void unlink(Call* c);

    const Time& time_;
    const SlotTable<Component>& components_;
    std::deque<Call> store_;  // stable addresses, allocated in blocks
    std::vector<Entry> heap_;  // a heap by Later: the next due call at the front
    std::vector<Call*> free_;
    std::vector<Call*> rearm_;  // fire_due(): calls going back into the heap after this pass
    std::uint64_t seq_ = 0;
    std::size_t room_asked_ = 0;  // keep_room()'s asks since the scene began
};

}  // namespace pf
