// A routine stopped and replaced within one call reuses the stopped one's record; the new routine
// must still keep every one of its waits.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game.hpp"

namespace {

struct Restarter : pf::Component {
    std::vector<double> marks;
    pf::Routine Long() { co_await pf::wait(5.0); marks.push_back(-1.0); }
    pf::Routine Steps() {
        co_await pf::wait(0.001);
        marks.push_back(time().time);
        co_await pf::wait(0.1);
        marks.push_back(time().time);
    }
};

TEST(RoutineReuse, ReplacedRoutineKeepsItsWaits) {
    pf::Game g;
    auto* r = g.create_object("R")->add_component<Restarter>();
    r->start_routine(r->Long());
    g.step_frame(0.01);
    const double start = g.time().time;
    r->stop_all_routines();
    r->start_routine(r->Steps());
    g.step_frames(30, 0.01);
    ASSERT_EQ(r->marks.size(), 2u);
    EXPECT_NEAR(r->marks[0] - start, 0.01, 1e-9);
    EXPECT_NEAR(r->marks[1] - r->marks[0], 0.1, 1e-9);
}

}  // namespace
