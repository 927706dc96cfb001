#include "platform/store/sqlite_memory.hpp"

#include <sqlite3.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace pf {
namespace {

// Every statement run allocates and frees a few small blocks (its cursor, a record buffer); the
// store commits once per frame with a change, so without keeping those blocks each commit would
// cost heap allocations. Freed blocks of up to kLargest bytes go to a free list of their size class
// (powers of two from kSmallest) and are handed out again; larger ones and anything beyond a class's
// budget go back to the C heap.
constexpr std::size_t kHeader = 16;  // keeps the payload 16-byte aligned; holds the block's size
constexpr std::size_t kSmallest = 64;
constexpr std::size_t kClasses = 8;  // 64 ... 8192 bytes
constexpr std::size_t kLargest = kSmallest << (kClasses - 1);
constexpr std::size_t kBudget = 64 * 1024;  // bytes kept per class

struct FreeBlock {
    FreeBlock* next;
};

struct Kept {
    std::mutex lock;
    std::array<FreeBlock*, kClasses> lists{};
    std::array<std::size_t, kClasses> bytes{};
};

Kept& kept() {
    static Kept k;  // never destroyed before SQLite is done: a function-local static lives to exit
    return k;
}

// The block size (header included) that serves n payload bytes.
std::size_t block_size(std::size_t n) {
    const std::size_t want = n + kHeader;
    if (want > kLargest) return (want + 15) / 16 * 16;
    std::size_t size = kSmallest;
    while (size < want) size <<= 1;
    return size;
}

int class_of(std::size_t block) {
    if (block > kLargest) return -1;
    int c = 0;
    for (std::size_t s = kSmallest; s < block; s <<= 1) ++c;
    return c;
}

std::size_t& size_field(void* block) { return *static_cast<std::size_t*>(block); }
void* payload(void* block) { return static_cast<char*>(block) + kHeader; }
void* block_of(void* p) { return static_cast<char*>(p) - kHeader; }

void* take(int n) {
    if (n <= 0) return nullptr;
    const std::size_t size = block_size(static_cast<std::size_t>(n));
    const int c = class_of(size);
    void* block = nullptr;
    if (c >= 0) {
        Kept& k = kept();
        std::lock_guard<std::mutex> g(k.lock);
        if (FreeBlock* f = k.lists[static_cast<std::size_t>(c)]) {
            k.lists[static_cast<std::size_t>(c)] = f->next;
            k.bytes[static_cast<std::size_t>(c)] -= size;
            block = f;
        }
    }
    if (!block) block = std::malloc(size);
    if (!block) return nullptr;
    size_field(block) = size;
    return payload(block);
}

void give_back(void* p) {
    if (!p) return;
    void* block = block_of(p);
    const std::size_t size = size_field(block);
    const int c = class_of(size);
    if (c >= 0) {
        Kept& k = kept();
        std::lock_guard<std::mutex> g(k.lock);
        const auto i = static_cast<std::size_t>(c);
        if (k.bytes[i] + size <= kBudget) {
            auto* f = static_cast<FreeBlock*>(block);
            f->next = k.lists[i];
            k.lists[i] = f;
            k.bytes[i] += size;
            return;
        }
    }
    std::free(block);
}

int payload_size(void* p) { return p ? static_cast<int>(size_field(block_of(p)) - kHeader) : 0; }

void* resize(void* p, int n) {
    if (!p) return take(n);
    if (n <= payload_size(p)) return p;
    void* q = take(n);
    if (!q) return nullptr;  // SQLite keeps the old block on failure
    std::memcpy(q, p, static_cast<std::size_t>(payload_size(p)));
    give_back(p);
    return q;
}

int roundup(int n) { return n <= 0 ? 0 : static_cast<int>(block_size(static_cast<std::size_t>(n)) - kHeader); }
int init(void*) { return SQLITE_OK; }
void shutdown(void*) {}

}  // namespace

void use_kept_sqlite_memory() {
    static const bool done = [] {
        static const sqlite3_mem_methods methods{take, give_back, resize, payload_size, roundup, init, shutdown,
                                                 nullptr};
        // Refused once SQLite has started (something opened a database first): it then keeps its own.
        sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
        return true;
    }();
    (void)done;
}

}  // namespace pf
