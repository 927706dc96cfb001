#pragma once
// Heap allocations of this benchmark binary so far, for benchmarks that show what allocates in steady
// play. Linking a benchmark that calls these replaces operator new and the C allocator's entry points
// with counting ones (bench/support/alloc_counter.cpp).
#include <cstdint>

std::uint64_t allocation_count();       // operator new calls
std::uint64_t heap_allocation_count();  // C allocator calls: operator new's, SQLite's, Bullet's
