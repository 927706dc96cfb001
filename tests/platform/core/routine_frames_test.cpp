// Routine frames come from the game's lists: once warm, starting routines asks the heap for nothing,
// and a frame given back after its game has gone is still taken back safely.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/game.hpp"

namespace {

struct Starter : pf::Component {
    int ends = 0;
    pf::Routine Short(int frames) {
        for (int i = 0; i < frames; ++i) co_await pf::next_frame();
        ++ends;
    }
    pf::Routine Holding(std::string text) {  // a larger frame: a string lives in it
        co_await pf::wait(0.05);
        ends += static_cast<int>(text.size() > 0);
    }
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;  // the sanitizer must see every frame come and go
#else
constexpr bool kPooled = true;
#endif

TEST(RoutineFrames, RoutinesStartedOnceWarmTakeNothingFromTheHeap) {
    if (!kPooled) GTEST_SKIP() << "routine frames come from the heap under the address sanitizer";
    pf::Game g;
    auto* s = g.create_object("S")->add_component<Starter>();
    auto wave = [&] {
        for (int i = 0; i < 50; ++i) {
            s->start_routine(s->Short(1 + i % 3));
            s->start_routine(s->Holding("a text too long to sit in the string itself"));
        }
        g.step_frames(5);
    };
    wave();  // warms the lists to what one wave holds at once
    const auto warm = g.routines().frames().stats();
    for (int round = 0; round < 20; ++round) wave();
    const auto after = g.routines().frames().stats();
    EXPECT_EQ(s->ends, 21 * 100);
    EXPECT_EQ(after.taken - warm.taken, 20u * 100u);  // every frame came from the lists
    EXPECT_EQ(after.from_heap, warm.from_heap);
}

TEST(RoutineFrames, FrameOutlivingItsGameGoesBackSafely) {
    pf::Routine kept;
    {
        pf::Game g;
        auto* s = g.create_object("S")->add_component<Starter>();
        kept = s->Short(1);  // made, never started
    }
    EXPECT_TRUE(static_cast<bool>(kept));
    kept = pf::Routine();  // the frame goes back to lists whose game is gone
}

TEST(RoutineFrames, RoutinesOfNoComponentRunFromTheHeap) {
    pf::Game g;
    auto* s = g.create_object("S")->add_component<Starter>();
    int hits = 0;
    auto lambda = [](int& n) -> pf::Routine {
        co_await pf::next_frame();
        ++n;
    };
    const auto before = g.routines().frames().stats();
    s->start_routine(lambda(hits));
    g.step_frames(2);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(g.routines().frames().stats().taken, before.taken);
}

}  // namespace
