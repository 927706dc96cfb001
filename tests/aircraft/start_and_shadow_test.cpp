// The start point's delayed shift and the shadow that follows the bomber.
#include <gtest/gtest.h>

#include "aircraft/BomberShaddow.hpp"
#include "aircraft/StartLocation.hpp"
#include "platform/core/game.hpp"

namespace {

struct ShiftCase {
    int draw;        // forced x shift
    float expect_x;  // from a start of (10, 5, 30)
};

TEST(StartLocation, ShiftsXAndMirrorsZAfterSevenTenths) {
    for (const ShiftCase& c : {ShiftCase{-65, -55.0f}, ShiftCase{64, 74.0f}, ShiftCase{0, 10.0f}}) {
        SCOPED_TRACE(c.draw);
        pf::Game g;
        g.random().force_int(c.draw);
        pf::Object* start = g.create_object("StartPoint");
        start->set_position({10.0f, 5.0f, 30.0f});
        start->add_component<StartLocation>();
        g.step_seconds(0.66);
        EXPECT_EQ(start->position(), pf::Vec3(10.0f, 5.0f, 30.0f));
        g.step_seconds(0.06);
        EXPECT_EQ(start->position(), pf::Vec3(c.expect_x, 5.0f, -30.0f));
        g.step_seconds(2.0);  // once only
        EXPECT_EQ(start->position(), pf::Vec3(c.expect_x, 5.0f, -30.0f));
    }
}

TEST(StartLocation, ShiftStaysInItsRange) {
    pf::Game g;
    for (int i = 0; i < 200; ++i) {
        pf::Object* start = g.create_object("StartPoint");
        start->add_component<StartLocation>()->MovePlane();
        const float x = start->position().x;
        EXPECT_GE(x, -65.0f);
        EXPECT_LE(x, 64.0f);
        EXPECT_EQ(x, static_cast<float>(static_cast<int>(x)));
    }
}

TEST(BomberShaddow, FollowsTheBomberAtItsOffsetAndGoesWithIt) {
    pf::Game g;
    pf::Object* bomber = g.create_object("BOMBERPLANE");
    bomber->set_position({-20.0f, 80.0f, 100.0f});
    pf::Object* shadow = g.create_object("Shadow");
    auto* s = shadow->add_component<BomberShaddow>();
    s->myTarget = bomber;
    pf::Handle<pf::Object> hs(shadow);

    g.step_frame();  // tu = 0.02: not yet beyond the interval
    EXPECT_EQ(shadow->position(), pf::Vec3(0.0f));
    g.step_frame();
    EXPECT_EQ(shadow->position(), pf::Vec3(-10.0f, 14.0f, 107.0f));
    EXPECT_EQ(s->tu, 0.0);

    bomber->set_position({5.0f, 80.0f, 200.0f});
    g.step_frames(2);
    EXPECT_EQ(shadow->position(), pf::Vec3(15.0f, 14.0f, 207.0f));

    g.destroy(bomber);
    g.step_frames(3);
    EXPECT_FALSE(hs);
}

}  // namespace
