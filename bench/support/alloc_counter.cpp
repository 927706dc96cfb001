// Counts every heap allocation of a benchmark binary, so benchmarks can show what allocates once
// pools are warm: allocation_count() the C++ ones (operator new), heap_allocation_count() every call of
// the C allocator, which the C++ ones go through too, and which also sees what the C libraries
// allocate (SQLite's statements, Bullet's records).
#include "bench/support/alloc_counter.hpp"

#include <dlfcn.h>
#include <malloc.h>

#include <cerrno>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
}

namespace {
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<std::uint64_t> g_heap{0};

// The allocator that comes after this binary's (the C library's, or a profiler's such as heaptrack's
// when one is preloaded, so profiling this binary still works). Looking it up may allocate: those
// few calls go to the C library directly.
struct Next {
    void* (*malloc)(std::size_t) = nullptr;
    void* (*calloc)(std::size_t, std::size_t) = nullptr;
    void* (*realloc)(void*, std::size_t) = nullptr;
    void* (*memalign)(std::size_t, std::size_t) = nullptr;
};
Next g_next;
std::atomic<int> g_state{0};  // 0 not looked up, 1 looking up, 2 ready

template <class F>
F lookup(const char* name, F fallback) {
    void* f = dlsym(RTLD_NEXT, name);
    return f ? reinterpret_cast<F>(f) : fallback;
}

bool ready() {
    int s = g_state.load(std::memory_order_acquire);
    if (s == 2) return true;
    int expected = 0;
    if (!g_state.compare_exchange_strong(expected, 1)) return false;  // looking up now: bypass
    Next n;
    n.malloc = lookup("malloc", &__libc_malloc);
    n.calloc = lookup("calloc", &__libc_calloc);
    n.realloc = lookup("realloc", &__libc_realloc);
    n.memalign = lookup("memalign", &__libc_memalign);
    g_next = n;
    g_state.store(2, std::memory_order_release);
    return true;
}
void count_heap() { g_heap.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

// The C allocator's entry points, counted and passed on.
extern "C" {
void* malloc(std::size_t n) {
    count_heap();
    return ready() ? g_next.malloc(n) : __libc_malloc(n);
}
void* calloc(std::size_t k, std::size_t n) {
    count_heap();
    return ready() ? g_next.calloc(k, n) : __libc_calloc(k, n);
}
void* realloc(void* p, std::size_t n) {
    count_heap();
    return ready() ? g_next.realloc(p, n) : __libc_realloc(p, n);
}
void* memalign(std::size_t a, std::size_t n) {
    count_heap();
    return ready() ? g_next.memalign(a, n) : __libc_memalign(a, n);
}
void* aligned_alloc(std::size_t a, std::size_t n) { return memalign(a, n); }
int posix_memalign(void** out, std::size_t a, std::size_t n) {
    void* p = memalign(a, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}

namespace {

void* counted(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* counted_aligned(std::size_t n, std::align_val_t a) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t al = static_cast<std::size_t>(a);
    if (void* p = std::aligned_alloc(al, (n + al - 1) / al * al)) return p;
    throw std::bad_alloc();
}
}  // namespace

std::uint64_t allocation_count() { return g_allocations.load(std::memory_order_relaxed); }
std::uint64_t heap_allocation_count() { return g_heap.load(std::memory_order_relaxed); }

void* operator new(std::size_t n) { return counted(n); }
void* operator new[](std::size_t n) { return counted(n); }
void* operator new(std::size_t n, std::align_val_t a) { return counted_aligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return counted_aligned(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
