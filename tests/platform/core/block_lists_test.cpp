// Kept memory blocks: sizes, alignment, and a given-back block handed out again for the same size.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/block_lists.hpp"

namespace {

TEST(BlockLists, BlocksAreAlignedHoldWhatWasAskedAndComeBackForTheSameSize) {
    pf::BlockLists lists(1024, 0);
    for (std::size_t n : {1u, 15u, 16u, 17u, 100u, 1024u, 5000u}) {
        SCOPED_TRACE(n);
        void* p = lists.take(n);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
        EXPECT_GE(pf::BlockLists::size_of(p), n);
        EXPECT_EQ(pf::BlockLists::size_of(p), pf::BlockLists::rounded(n));
        std::memset(p, 0xAB, pf::BlockLists::size_of(p));  // the whole block is ours to write
        lists.give_back(p);
        void* again = lists.take(n);
        if (n <= 1024) {
            EXPECT_EQ(again, p);  // kept and handed out again
        }
        lists.give_back(again);
    }
    // A block of another size is not handed out for this one.
    void* a = lists.take(64);
    lists.give_back(a);
    void* b = lists.take(128);
    EXPECT_NE(a, b);
    lists.give_back(b);
    lists.give_back(nullptr);
}

TEST(BlockLists, ABudgetKeepsOnlySoManyBytesOfEachSize) {
    pf::BlockLists lists(1024, 64);  // one 64-byte block at most
    std::vector<void*> blocks{lists.take(64), lists.take(64)};
    lists.give_back(blocks[0]);  // kept
    lists.give_back(blocks[1]);  // over the budget: back to the heap
    void* p = lists.take(64);
    EXPECT_EQ(p, blocks[0]);
    lists.give_back(p);
}

// Blocks stocked before play serve as many takes of their size without asking the heap; larger than
// the lists keep, nothing is stocked.
TEST(BlockLists, StockedBlocksServeLaterTakesOfTheirSizeWithoutTheHeap) {
    pf::BlockLists lists(1024, 0);
    lists.stock(100, 3);
    lists.stock(5000, 2);
    const std::uint64_t before = lists.heap_takes();
    std::vector<void*> taken;
    for (int i = 0; i < 3; ++i) taken.push_back(lists.take(97));  // the same 16-byte step as 100
    EXPECT_EQ(lists.heap_takes(), before);
    for (void* p : taken) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(pf::BlockLists::size_of(p), pf::BlockLists::rounded(100));
        std::memset(p, 0xCD, pf::BlockLists::size_of(p));
    }
    EXPECT_NE(taken[0], taken[1]);
    EXPECT_NE(taken[1], taken[2]);
    taken.push_back(lists.take(100));  // one more than stocked
    EXPECT_EQ(lists.heap_takes(), before + 1);
    taken.push_back(lists.take(5000));
    EXPECT_EQ(lists.heap_takes(), before + 2);
    for (void* p : taken) lists.give_back(p);
}

}  // namespace
