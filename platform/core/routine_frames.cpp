#include "platform/core/routine_frames.hpp"

#include <new>

namespace pf {

namespace {
// Frames up to this size are kept; larger ones come from the heap.
constexpr std::size_t kLargestKept = 4096;
}  // namespace

// The lists and how many hold on to them: the game's RoutineFrames and every frame out.
struct RoutineFrames::Shared {
    BlockLists lists{kLargestKept, 0};
    std::atomic<std::uint64_t> holders{1};
    std::atomic<std::uint64_t> taken{0};
    void release() {
        if (holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
};

namespace {
// Sits before every frame: the lists it came from (null: the heap). 16 bytes keep the frame as
// aligned as the heap's.
struct alignas(16) Prefix {
    void* from;  // RoutineFrames::Shared
};
static_assert(sizeof(Prefix) == 16);
}  // namespace

RoutineFrames::RoutineFrames() : shared_(new Shared) {}

RoutineFrames::~RoutineFrames() { shared_->release(); }

void* RoutineFrames::take(std::size_t n) {
#if defined(__SANITIZE_ADDRESS__)
    return take_from_heap(n);
#else
    void* block = shared_->lists.take(sizeof(Prefix) + n);
    if (!block) throw std::bad_alloc();
    shared_->holders.fetch_add(1, std::memory_order_relaxed);
    shared_->taken.fetch_add(1, std::memory_order_relaxed);
    auto* prefix = static_cast<Prefix*>(block);
    prefix->from = shared_;
    return prefix + 1;
#endif
}

void* RoutineFrames::take_from_heap(std::size_t n) {
    auto* prefix = static_cast<Prefix*>(::operator new(sizeof(Prefix) + n));
    prefix->from = nullptr;
    return prefix + 1;
}

void RoutineFrames::give_back(void* frame) noexcept {
    if (!frame) return;
    Prefix* prefix = static_cast<Prefix*>(frame) - 1;
    auto* from = static_cast<Shared*>(prefix->from);
    if (!from) {
        ::operator delete(prefix);
        return;
    }
    from->lists.give_back(prefix);
    from->release();
}

RoutineFrames::Stats RoutineFrames::stats() const {
    return {shared_->taken.load(std::memory_order_relaxed), shared_->lists.heap_takes()};
}

}  // namespace pf
