/*
 * Each started routine lives in a slot of records_, and this code drives it from one wait to the
 * next. start() fills a slot and runs the routine to its first suspension; a wait reaches
 * wait_requested() through schedule_wait() and puts the slot on waiting_; resume_due() picks the
 * waits that are over and resumes their routines; finish() frees the slot. Slots are reused, so an
 * id pairs the index with a generation that changes whenever the slot does. stop() only marks a
 * routine that is executing, and resume() finishes it once control is back.
 */
#include "platform/core/routine_scheduler.hpp"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "platform/core/game.hpp"
#include "platform/core/log.hpp"

namespace pf {

// Rethrowing gives access to the exception's type. Both handlers only log, so the exception does
// not reach resume() and the other routines due in this frame still get their turn.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log_error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        log_error("Routine ended by an exception");
    }
}

void schedule_wait(Routine::Handle h, WaitRequest request) {
    // start() sets the promise's scheduler before the first resume; with none set, the request is
    // dropped.
    if (RoutineScheduler* s = h.promise().scheduler) s->wait_requested(h, std::move(request));
}

void* detail::take_routine_frame(const Component* owner, std::size_t n) {
    // (A component on no object, as content checks build them, has no game.)
    if (!owner || !owner->object_) return RoutineFrames::take_from_heap(n);
    return owner->game().routines().frames().take(n);
}

void detail::give_back_routine_frame(void* frame) noexcept { RoutineFrames::give_back(frame); }

namespace {
// Skips 0 when the counter wraps (4294967295 is followed by 1), so 0 stays the mark of a slot that
// was never used.
std::uint32_t next_gen(std::uint32_t g) { return g + 1 == 0 ? 1 : g + 1; }
}  // namespace

RoutineScheduler::RoutineScheduler(const Time& time, const SlotTable<Component>& components)
    : time_(time), components_(components) {}

RoutineScheduler::~RoutineScheduler() { clear(); }

RoutineId RoutineScheduler::start(Component& owner, Routine r) {
    if (!r) return {};
    if (!owner.object_->active() || owner.removed_) {
        log_warning("Routine not started: \"" + owner.object_->name() + "\" is inactive (" +
                    std::string(owner.type_name()) + ")");
        return {};  // r is destroyed here without running
    }
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& rec = records_[index];
    // The record owns the frame from here on, and finish() destroys it.
    rec.h = r.release();
    rec.owner = owner.id_;
    // finish() also steps the generation: a new slot runs its first routine as 1, goes to 2 when
    // that ends, and runs the next as 3.
    rec.gen = next_gen(rec.gen);
    rec.running = false;
    rec.stop = false;
    rec.waiting = false;
    rec.live = true;
    rec.h.promise().scheduler = this;
    rec.h.promise().record = index;
    ++owner.routine_count_;
    // Made before resuming, because the routine may end inside resume(), which changes the
    // generation, or may start others, which can move the records and leave rec dangling.
    RoutineId id{index, rec.gen};
    resume(index);
    return id;
}

void RoutineScheduler::wait_requested(Routine::Handle h, WaitRequest req) {
    std::uint32_t i = h.promise().record;
    if (i >= records_.size()) return;
    Record& rec = records_[i];
    const bool real = req.kind == WaitRequest::Kind::RealTime;
    double base = real ? time_.real_time : time_.time;
    // Negative and NaN lengths fail the comparison and count as 0.
    rec.due = base + (req.seconds > 0.0 ? req.seconds : 0.0);
    // Even a zero wait lasts until the next frame: one begun in frame 10 cannot end before frame
    // 11.
    rec.min_frame = time_.frame + 1;
    rec.seq = ++seq_;
    rec.wait = std::move(req);
    rec.waiting = true;
    waiting_.push_back(i);
}

void RoutineScheduler::resume(std::uint32_t i) {
    records_[i].running = true;
    // Cleared before the routine runs, since its next wait sets the flag again during h.resume().
    records_[i].waiting = false;
    Routine::Handle h = records_[i].h;
    h.resume();
    // The vector may have grown while the routine ran: index again.
    records_[i].running = false;
    if (h.done() || records_[i].stop) finish(i);
}

void RoutineScheduler::finish(std::uint32_t i) {
    Record& rec = records_[i];
    if (!rec.live) return;
    Routine::Handle h = rec.h;
    if (Component* owner = components_.get(rec.owner); owner && owner->routine_count_ > 0) --owner->routine_count_;
    rec.h = {};
    rec.live = false;
    rec.waiting = false;
    rec.stop = false;
    rec.wait = {};
    rec.gen = next_gen(rec.gen);
    // The slot is released completely before the frame is destroyed: destructors of the routine's
    // locals may call back into the scheduler, and a start() there may reuse this slot or move the
    // records. Any entry left in waiting_ is skipped later.
    free_.push_back(i);
    if (h) h.destroy();  // locals are destroyed; the rest of the body never runs
}

void RoutineScheduler::stop(RoutineId id) {
    if (!id || id.index >= records_.size()) return;
    Record& rec = records_[id.index];
    if (!rec.live || rec.gen != id.gen) return;
    if (rec.running)
        rec.stop = true;  // destroyed as soon as it suspends
    else
        finish(id.index);
}

void RoutineScheduler::stop_all_of(const Component& c) {
    for (std::uint32_t i = 0; i < records_.size(); ++i) {
        Record& rec = records_[i];
        if (!rec.live || rec.owner != c.id_) continue;
        if (rec.running)
            rec.stop = true;
        else
            finish(i);
    }
}

// True for a suspended routine too, and for one marked to stop that has not suspended yet.
bool RoutineScheduler::running(RoutineId id) const {
    if (!id || id.index >= records_.size()) return false;
    const Record& rec = records_[id.index];
    return rec.live && rec.gen == id.gen;
}

void RoutineScheduler::resume_due() {
    over_.clear();
    still_.clear();
    for (std::uint32_t i : waiting_) {
        Record& rec = records_[i];
        if (!rec.live || !rec.waiting) continue;
        bool due = false;
        // Tested first, so a condition is not called in the frame its wait began.
        if (rec.min_frame <= time_.frame) {
            switch (rec.wait.kind) {
                case WaitRequest::Kind::GameTime: due = rec.due <= time_.time + Time::kTimeSlack; break;
                case WaitRequest::Kind::RealTime: due = rec.due <= time_.real_time + Time::kTimeSlack; break;
                case WaitRequest::Kind::Until: due = !rec.wait.until || rec.wait.until(); break;
            }
        }
        if (due)
            over_.push_back(i);
        else
            still_.push_back(i);
    }
    // Swapped before anything resumes, so waits begun by the resumed routines join the new list
    // and are looked at in the next pass.
    waiting_.swap(still_);
    // Due-time order; ties (and condition waits) in the order the waits began.
    std::sort(over_.begin(), over_.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Record& ra = records_[a];
        const Record& rb = records_[b];
        // Game-time waits go first, then real-time waits, then conditions, as the two clocks
        // cannot be compared: a game-time wait due at 5.0 resumes before a real-time one due at
        // 3.0.
        auto rank = [](const Record& r) { return r.wait.kind == WaitRequest::Kind::GameTime ? 0 : (r.wait.kind == WaitRequest::Kind::RealTime ? 1 : 2); };
        if (rank(ra) != rank(rb)) return rank(ra) < rank(rb);
        if (rank(ra) < 2 && ra.due != rb.due) return ra.due < rb.due;
        return ra.seq < rb.seq;
    });
    // A record stopped and reused between two passes can be listed twice; the wait's sequence number
    // tells the stale entry apart, so a routine never resumes twice in a frame or skips a wait.
    batch_.clear();
    for (std::uint32_t i : over_) batch_.push_back({i, records_[i].gen, records_[i].seq});
    for (auto [i, gen, seq] : batch_) {
        Record& rec = records_[i];
        if (!rec.live || rec.gen != gen || rec.seq != seq || !rec.waiting || rec.running) continue;
        Component* owner = components_.get(rec.owner);
        // A routine whose owner is gone, being removed or inactive is destroyed at its wait
        // instead of resumed.
        if (!owner || owner->removed_ || !owner->object_->active()) {
            finish(i);
            continue;
        }
        resume(i);
    }
}

void RoutineScheduler::clear() {
    for (std::uint32_t i = 0; i < records_.size(); ++i)
        if (records_[i].live) finish(i);
    waiting_.clear();
}

}  // namespace pf
