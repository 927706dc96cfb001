#pragma once
// Memory for libraries that take and give back small blocks all the time (SQLite's statements,
// Bullet's proxies and tree nodes): free lists by size, in 16-byte steps, that keep what is given
// back and hand it out again, so steady play allocates nothing from the heap once the lists are warm.
// Blocks larger than `largest`, and blocks beyond a size's budget, come from and go back to the C
// heap. Payloads are 16-byte aligned. Thread-safe.
#include <cstddef>
#include <cstdint>
#include <memory>

// Under the address sanitizer the libraries keep the system allocator, so that it sees each of their
// blocks come and go (a block kept on a list hides a use after free or an overrun from it).
#if defined(__SANITIZE_ADDRESS__)
#define PAYLOAD_LIBRARIES_KEEP_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PAYLOAD_LIBRARIES_KEEP_BLOCKS 0
#endif
#endif
#ifndef PAYLOAD_LIBRARIES_KEEP_BLOCKS
#define PAYLOAD_LIBRARIES_KEEP_BLOCKS 1
#endif

namespace pf {

class BlockLists {
public:
    // `budget`: bytes kept per size at most (0: no limit).
    BlockLists(std::size_t largest, std::size_t budget);
    ~BlockLists();  // returns the kept blocks to the heap
    BlockLists(const BlockLists&) = delete;
    BlockLists& operator=(const BlockLists&) = delete;

    void* take(std::size_t n);  // null when the heap has none left
    // Takes back a block of take(). A block the C heap gave out directly (one taken before the lists
    // were put in place) goes back to it.
    void give_back(void* p);

    // Puts `count` new blocks for takes of n bytes on their list now, so that as many takes more than
    // the lists could hand out before find them there (for what is made ready before play).
    void stock(std::size_t n, std::size_t count);

    // Blocks take() could not hand out from the lists (so asked the heap for) so far.
    std::uint64_t heap_takes() const;

    // The bytes a block of take() holds (at least what was asked).
    static std::size_t size_of(const void* p);
    // The bytes a block asked with n bytes holds.
    static std::size_t rounded(std::size_t n);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace pf
