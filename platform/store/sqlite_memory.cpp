#include "platform/store/sqlite_memory.hpp"

#include <sqlite3.h>

#include <cstring>

#include "platform/core/block_lists.hpp"

namespace pf {
#if PAYLOAD_LIBRARIES_KEEP_BLOCKS
namespace {

// Every statement run allocates and frees a few small blocks (its cursor, a record buffer); the
// store commits once per frame with a change, so without keeping those blocks each commit would cost
// heap allocations. Blocks of up to 8 KiB are kept, up to 16 KiB of each size.
BlockLists& kept() {
    static BlockLists& lists = *new BlockLists(8192, 16 * 1024);  // lives as long as SQLite may call
    return lists;
}

void* take(int n) { return n > 0 ? kept().take(static_cast<std::size_t>(n)) : nullptr; }
void give_back(void* p) { kept().give_back(p); }
int payload_size(void* p) { return static_cast<int>(BlockLists::size_of(p)); }

void* resize(void* p, int n) {
    if (!p) return take(n);
    if (n <= payload_size(p)) return p;
    void* q = take(n);
    if (!q) return nullptr;  // SQLite keeps the old block on failure
    std::memcpy(q, p, static_cast<std::size_t>(payload_size(p)));
    give_back(p);
    return q;
}

int roundup(int n) { return n <= 0 ? 0 : static_cast<int>(BlockLists::rounded(static_cast<std::size_t>(n))); }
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

#else

void use_kept_sqlite_memory() {}  // SQLite keeps the system allocator, which the sanitizer watches

#endif
}  // namespace pf
