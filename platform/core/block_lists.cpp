/*
 * Hands out blocks with a 16-byte header in front, which records their size so that give_back()
 * can find the right list from the pointer alone. take() pops a block from the list of its size or
 * asks malloc; give_back() pushes it there until the size's budget is full. The lists and kept
 * counts change under one lock, while malloc and free are called outside it.
 */
#include "platform/core/block_lists.hpp"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace pf {

namespace {
constexpr std::size_t kStep = 16;
constexpr std::uint64_t kMark = 0x626c'6f63'6b6c'6973ull;  // tells our blocks from the heap's own

// Sits before every payload; 16 bytes keep the payload as aligned as malloc's.
struct Header {
    std::uint64_t mark;
    std::uint64_t size;  // payload bytes
};
static_assert(sizeof(Header) == 16);

Header* header_of(void* p) { return static_cast<Header*>(p) - 1; }
const Header* header_of(const void* p) { return static_cast<const Header*>(p) - 1; }
}  // namespace

struct BlockLists::State {
    std::size_t largest;
    std::size_t budget;
    std::mutex lock;
    std::vector<Header*> lists;  // by size / kStep; free blocks linked through their payload
    std::vector<std::size_t> kept;
    std::atomic<std::uint64_t> heap_takes{0};
};

BlockLists::BlockLists(std::size_t largest, std::size_t budget) : state_(std::make_unique<State>()) {
    state_->largest = rounded(largest);
    state_->budget = budget;
    // Indexed by size / 16, so entry 0 stays empty: a largest of 100 rounds to 112 and gives 8
    // lists.
    state_->lists.assign(state_->largest / kStep + 1, nullptr);
    state_->kept.assign(state_->lists.size(), 0);
}

BlockLists::~BlockLists() {
    // Only blocks on the lists are freed here; the link is read before its block goes.
    for (Header* h : state_->lists)
        while (h) {
            Header* next = *reinterpret_cast<Header**>(h + 1);
            std::free(h);
            h = next;
        }
}

std::size_t BlockLists::rounded(std::size_t n) { return n <= kStep ? kStep : (n + kStep - 1) / kStep * kStep; }

std::uint64_t BlockLists::heap_takes() const { return state_->heap_takes.load(std::memory_order_relaxed); }

std::size_t BlockLists::size_of(const void* p) { return p ? header_of(p)->size : 0; }

void* BlockLists::take(std::size_t n) {
    const std::size_t size = rounded(n);
    State& s = *state_;
    if (size <= s.largest) {
        std::lock_guard<std::mutex> g(s.lock);
        const std::size_t c = size / kStep;
        if (Header* h = s.lists[c]) {
            // The link lies in the payload's first bytes; the header in front keeps its mark and
            // size, so a reused block needs neither written again.
            s.lists[c] = *reinterpret_cast<Header**>(h + 1);
            s.kept[c] -= size;
            return h + 1;
        }
    }
    s.heap_takes.fetch_add(1, std::memory_order_relaxed);
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + size));
    if (!h) return nullptr;
    h->mark = kMark;
    h->size = size;
    return h + 1;
}

void BlockLists::stock(std::size_t n, std::size_t count) {
    const std::size_t size = rounded(n);
    if (size > state_->largest) return;
    for (std::size_t i = 0; i < count; ++i) {
        auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + size));
        if (!h) return;
        h->mark = kMark;
        h->size = size;
        // Goes through give_back(), so the budget holds here too and blocks beyond it are freed at
        // once.
        give_back(h + 1);
    }
}

void BlockLists::give_back(void* p) {
    if (!p) return;
    Header* h = header_of(p);
    if (h->mark != kMark) {
        std::free(p);
        return;
    }
    State& s = *state_;
    if (h->size <= s.largest) {
        std::lock_guard<std::mutex> g(s.lock);
        const std::size_t c = h->size / kStep;
        // With a budget of 64, two 32-byte blocks are kept and a third is freed.
        if (s.budget == 0 || s.kept[c] + h->size <= s.budget) {
            *reinterpret_cast<Header**>(h + 1) = s.lists[c];
            s.lists[c] = h;
            s.kept[c] += h->size;
            return;
        }
    }
    std::free(h);
}

}  // namespace pf
