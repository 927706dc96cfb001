/*
 * Checks a pf::Random generator: its exact output for fixed seeds, the bounds of its integer,
 * float and index draws, and the forced values that can be queued ahead of the generated ones. The
 * tests share no state; each builds its generators from literal seeds, so a failure repeats on the
 * next run. Several tests work by comparison: two runs or two generators from one seed are drawn
 * in step and must agree exactly, which also shows when one side uses up more of the sequence than
 * the other.
 */
#include "platform/core/random.hpp"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

namespace {

TEST(Random, GeneratorIsXoshiro256StarStarSeededBySplitmix64) {
    // Reference outputs, so recorded runs replay the same on every compiler and library.
    pf::Random zero(0);
    EXPECT_EQ(zero.next_u64(), 0x99ec5f36cb75f2b4ull);
    EXPECT_EQ(zero.next_u64(), 0xbf6e1f784956452aull);
    EXPECT_EQ(zero.next_u64(), 0x1a5f849d4933e6e0ull);

    pf::Random r(42);
    EXPECT_EQ(r.next_u64(), 0x15780b2e0c2ec716ull);
    // The draw above used up the first output, so without this call the list below would start at
    // the second one.
    r.seed(42);
    // Elements of a braced list are evaluated left to right, so the draws land in order. The first
    // value matches its output scaled to the width: 0x15780b2e0c2ec716 is about 0.0839 of the
    // 64-bit span, and 0.0839 * 1000 floors to 83.
    const std::vector<int> first{r.range(0, 1000), r.range(0, 1000), r.range(0, 1000), r.range(0, 1000),
                                 r.range(0, 1000)};
    EXPECT_EQ(first, (std::vector<int>{83, 378, 680, 924, 991}));
}

TEST(Random, SameSeedSameSequenceAcrossAllDrawKinds) {
    auto run = [](std::uint64_t seed) {
        pf::Random r(seed);
        std::vector<double> out;
        for (int i = 0; i < 200; ++i) {
            // A double holds these ints, floats and small indices exactly, so comparing the
            // vectors compares the draws bit for bit.
            out.push_back(r.range(-50, 50));
            out.push_back(r.range(-1.0f, 3.0f));
            out.push_back(r.value());
            out.push_back(static_cast<double>(*r.pick_index(7)));
        }
        return out;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));

    pf::Random r(7);
    const auto a = r.next_u64();
    r.next_u64();
    r.seed(7);  // re-seeding restarts the sequence
    EXPECT_EQ(r.next_u64(), a);
}

struct IntRangeCase {
    int lo, hi;
};

TEST(Random, IntegerDrawsStayInHalfOpenRange) {
    // {INT_MIN, INT_MAX} is 2^32 - 1 wide, more than an int can hold, so the width cannot be
    // worked out in int. {0, 1} and {-1, 0} leave one possible result.
    const IntRangeCase cases[] = {{0, 1}, {0, 2}, {-5, 5}, {10, 13}, {INT_MIN, INT_MAX}, {INT_MIN, INT_MIN + 3},
                                  {INT_MAX - 2, INT_MAX}, {-1, 0}};
    pf::Random r(3);
    for (const auto& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            const int v = r.range(c.lo, c.hi);
            ASSERT_GE(v, c.lo) << c.lo << ".." << c.hi;
            ASSERT_LT(v, c.hi) << c.lo << ".." << c.hi;
        }
    }
}

TEST(Random, EmptyOrReversedIntegerRangeReturnsLowerBound) {
    pf::Random r(5);
    EXPECT_EQ(r.range(4, 4), 4);
    EXPECT_EQ(r.range(9, 2), 9);
    EXPECT_EQ(r.range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(Random, EveryBucketIsHitAboutEvenly) {
    // Fixed seed: the counts are the same on every run, so the bounds cannot flake.
    pf::Random r(11);
    std::array<int, 10> ints{};
    std::array<int, 10> floats{};
    std::array<int, 7> picks{};
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        ++ints[static_cast<std::size_t>(r.range(0, 10))];
        const float f = r.range(0.0f, 10.0f);
        // A float draw may return its upper end; 10.0f would index one past the last bucket, so it
        // is counted in bucket 9.
        ++floats[std::min<std::size_t>(static_cast<std::size_t>(f), 9)];
        ++picks[*r.pick_index(picks.size())];
    }
    // The tolerance is 20000 / 50 = 400, so each of the ten buckets must hold 1600 to 2400 draws.
    // For the seven picks the mean is 20000 / 7 = 2857, giving 2457 to 3257.
    for (int n : ints) EXPECT_NEAR(n, kDraws / 10, kDraws / 50);
    for (int n : floats) EXPECT_NEAR(n, kDraws / 10, kDraws / 50);
    for (int n : picks) EXPECT_NEAR(n, kDraws / 7, kDraws / 50);
}

TEST(Random, FloatDrawsStayInClosedRangeAndSwapReversedEnds) {
    pf::Random r(9);
    for (int i = 0; i < 5000; ++i) {
        const float a = r.range(-2.5f, 7.0f);
        ASSERT_GE(a, -2.5f);
        ASSERT_LE(a, 7.0f);
        const float b = r.range(7.0f, -2.5f);
        ASSERT_GE(b, -2.5f);
        ASSERT_LE(b, 7.0f);
        const float u = r.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        const float big = r.range(-3.0e38f, 3.0e38f);  // width beyond FLT_MAX stays finite
        ASSERT_GE(big, -3.0e38f);
        ASSERT_LE(big, 3.0e38f);
    }
    EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);

    // Reversed ends give the same draw as the ordered ones.
    pf::Random x(21), y(21);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(x.range(1.0f, 4.0f), y.range(4.0f, 1.0f));
}

TEST(Random, PickFromEmptyListPicksNothing) {
    pf::Random r(1);
    const std::vector<int> empty;
    EXPECT_EQ(r.pick(empty), nullptr);
    EXPECT_EQ(r.pick_index(0), std::nullopt);

    const std::vector<int> items{10, 20, 30};
    for (int i = 0; i < 100; ++i) {
        const int* p = r.pick(items);
        ASSERT_NE(p, nullptr);
        // The pointer must lead into the caller's own vector, not to a copy of the element.
        EXPECT_TRUE(p >= items.data() && p < items.data() + items.size());
    }
}

TEST(Random, ForcedDrawsComeFirstInOrderAndAreClamped) {
    pf::Random forced(4), plain(4);
    forced.force_int(3);
    forced.force_int(99);   // clamped to hi - 1
    forced.force_int(-99);  // clamped to lo
    forced.force_int(2);    // used by pick_index
    forced.force_int(50);   // pick_index clamps to n - 1
    forced.force_float(0.25f);
    forced.force_float(9.0f);  // clamped to hi
    forced.force_float(-9.0f);  // clamped to lo of the swapped range

    // The queued integers are used in the order they were forced: 3 as it is, 99 as 9, -99 as 0,
    // then 2 as an index and 50 as index 2 of three items, which is 'c'.
    EXPECT_EQ(forced.range(0, 10), 3);
    EXPECT_EQ(forced.range(0, 10), 9);
    EXPECT_EQ(forced.range(0, 10), 0);
    EXPECT_EQ(forced.pick_index(5), 2u);
    const std::vector<char> items{'a', 'b', 'c'};
    EXPECT_EQ(*forced.pick(items), 'c');
    EXPECT_EQ(forced.range(0.0f, 1.0f), 0.25f);
    EXPECT_EQ(forced.range(0.0f, 1.0f), 1.0f);
    EXPECT_EQ(forced.range(5.0f, 1.0f), 1.0f);

    // Forced values leave the generator untouched: once used up, draws continue the seed's sequence.
    EXPECT_EQ(forced.range(0, 1000), plain.range(0, 1000));
    EXPECT_EQ(forced.value(), plain.value());

    // Both generators are level at this point, so if either value stayed queued after the clear,
    // forced would part from plain.
    forced.force_int(1);
    forced.force_float(0.5f);
    forced.clear_forced();
    EXPECT_EQ(forced.range(0, 1000), plain.range(0, 1000));
    EXPECT_EQ(forced.value(), plain.value());
}

}  // namespace
