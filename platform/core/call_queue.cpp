#include "platform/core/call_queue.hpp"

#include <algorithm>
#include <utility>

namespace pf {

CallQueue::CallQueue(const Time& time, const SlotTable<Component>& components)
    : time_(time), components_(components) {}

CallQueue::Call* CallQueue::new_call() {
    if (!free_.empty()) {
        Call* c = free_.back();
        free_.pop_back();
        // The next call handed out lies cold until then (made ahead, or freed long ago): ask for it
        // now, as whoever schedules many in a row (a blast's timers) would wait for each in turn.
        if (!free_.empty()) {
            const char* next = reinterpret_cast<const char*>(free_.back());
            __builtin_prefetch(next, 1);
            __builtin_prefetch(next + 64, 1);
        }
        return c;
    }
    return &store_.emplace_back();
}

void CallQueue::release(Call* c) {
    c->fn = nullptr;
    c->comp = nullptr;
    c->cancelled = false;
    c->firing = false;
    free_.push_back(c);
}

void CallQueue::link(Component& comp, Call* c) {
    c->prev = nullptr;
    c->next = comp.calls_;
    if (comp.calls_) comp.calls_->prev = c;
    comp.calls_ = c;
    c->linked = true;
}

// Off its component's list. A component's calls are all unlinked before it is destroyed, so a
// linked call's component is alive.
void CallQueue::unlink(Call* c) {
    if (!c->linked) return;
    if (c->prev)
        c->prev->next = c->next;
    else
        c->comp->calls_ = c->next;
    if (c->next) c->next->prev = c->prev;
    c->prev = c->next = nullptr;
    c->linked = false;
}

void CallQueue::schedule(Component& comp, const MethodKey& key, std::function<void(Component&)> fn,
                         double delay, double rate) {
    if (!comp.object_->active() || comp.removed_) return;  // calls end with the object's activity
    Call* c = new_call();
    c->due = time_.time + (delay > 0.0 ? delay : 0.0);
    c->min_frame = time_.frame + 1;
    c->seq = ++seq_;
    c->comp = &comp;
    c->comp_id = comp.id_;
    c->key = key;
    c->rate = rate;
    c->fn = std::move(fn);
    c->cancelled = false;
    link(comp, c);
    heap_.push_back({c->due, c->seq, c});
    std::push_heap(heap_.begin(), heap_.end(), Later{});
}

void CallQueue::keep_room(std::size_t more) {
    room_asked_ += more;
    const std::size_t want = held() + room_asked_;
    while (store_.size() < want) free_.push_back(&store_.emplace_back());
    // Every call is at most once in the heap, once on the free list and once to re-arm.
    heap_.reserve(store_.size());
    free_.reserve(store_.size());
    rearm_.reserve(store_.size());
}

void CallQueue::cancel(Component& comp, const MethodKey* key) {
    for (Call* c = comp.calls_; c;) {
        Call* next = c->next;
        if (!key || c->key == *key) {
            c->cancelled = true;  // stays in the heap; dropped when it comes up
            unlink(c);
        }
        c = next;
    }
}

bool CallQueue::has(const Component& comp, const MethodKey* key) const {
    for (const Call* c = comp.calls_; c; c = c->next)
        if (!c->cancelled && (!key || c->key == *key)) return true;
    return false;
}

void CallQueue::fire_due() {
    const double now = time_.time + Time::kTimeSlack;
    rearm_.clear();
    while (!heap_.empty()) {
        Call* c = heap_.front().call;
        if (c->cancelled) {
            pop_next();
            release(c);
            continue;
        }
        if (c->due > now) break;
        pop_next();
        if (c->min_frame > time_.frame) {  // scheduled this frame: next frame at the earliest
            rearm_.push_back(c);
            continue;
        }
        Component* comp = components_.get(c->comp_id);
        if (!comp || comp->removed_ || !comp->object_->active()) {
            if (comp) unlink(c);
            release(c);
            continue;
        }
        if (c->rate < 0.0) {
            unlink(c);
            auto fn = std::move(c->fn);
            release(c);
            fn(*comp);
        } else {
            c->firing = true;
            auto fn = c->fn;
            fn(*comp);
            c->firing = false;
            if (c->cancelled || !components_.get(c->comp_id)) {
                if (!c->cancelled) unlink(c);  // (a destroyed component's calls are cancelled)
                release(c);
            } else {
                c->due += c->rate > 0.0 ? c->rate : 0.0;
                if (c->due < time_.time) c->due = time_.time;
                c->min_frame = time_.frame + 1;
                rearm_.push_back(c);
            }
        }
    }
    for (Call* c : rearm_) {
        heap_.push_back({c->due, c->seq, c});
        std::push_heap(heap_.begin(), heap_.end(), Later{});
    }
    rearm_.clear();
}

void CallQueue::pop_next() {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    heap_.pop_back();
}

void CallQueue::clear() {
    while (!heap_.empty()) {
        Call* c = heap_.front().call;
        pop_next();
        release(c);
    }
    room_asked_ = 0;
}

}  // namespace pf
