// A system may create another system from inside any of its hooks; the new one gets its calls from
// then on (in the same pass, as it joins the end of the order).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/game.hpp"

namespace {

std::vector<std::string> g_calls;

template <int N>
struct Late : pf::System {
    explicit Late(pf::Game&) {}
    void frame(double) override { g_calls.push_back("late frame"); }
    void physics_step(double) override { g_calls.push_back("late step"); }
    void end_frame() override { g_calls.push_back("late end"); }
};

// Creates many systems from one hook, so the list of systems has to grow while it is walked.
struct Maker : pf::System {
    pf::Game& game;
    const char* hook;
    explicit Maker(pf::Game& g) : game(g), hook("") {}
    void make(const char* h) {
        if (hook != std::string(h)) return;
        game.system<Late<1>>(), game.system<Late<2>>(), game.system<Late<3>>(), game.system<Late<4>>();
        game.system<Late<5>>(), game.system<Late<6>>(), game.system<Late<7>>(), game.system<Late<8>>();
    }
    void physics_step(double) override { make("step"); }
    void frame(double) override { make("frame"); }
    void end_frame() override { make("end"); }
};

TEST(SystemHooks, ASystemMadeInsideAHookJoinsSafely) {
    for (const char* hook : {"step", "frame", "end"}) {
        SCOPED_TRACE(hook);
        g_calls.clear();
        pf::Game game;
        game.system<Maker>().hook = hook;
        game.step_frame();
        EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), std::string("late ") + hook), 8)
            << "the new systems ran in the same pass";
        EXPECT_NE(game.find_system<Late<8>>(), nullptr);
    }
}

}  // namespace
