// The start point's delayed shift and the shadow that follows the bomber.
#include <gtest/gtest.h>

#include <optional>

#include "aircraft/BomberShaddow.hpp"
#include "aircraft/StartLocation.hpp"
#include "content/test_hooks.hpp"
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

// On the map's start (its parent): the bomber, already flying, is moved by the point's change.
TEST(StartLocation, TheBomberTakesTheStartsOffset) {
    struct Case {
        float local_z;       // the point's place along the start's line
        pf::Vec3 expect;     // the bomber, from (3, 45, -100)
    };
    for (const Case& c : {Case{0.0f, {23.0f, 45.0f, -100.0f}}, Case{4.0f, {23.0f, 45.0f, -108.0f}}}) {
        SCOPED_TRACE(c.local_z);
        pf::Game g;
        g.random().force_int(20);
        pf::Object* bomber = g.create_object("BOMBERPLANE");
        bomber->set_position({3.0f, 45.0f, -100.0f});
        pf::Object* map_start = g.create_object("BomberStart");
        map_start->set_position({0.0f, 45.0f, -150.0f});
        pf::Object* point = g.create_object("StartPoint", map_start);
        point->set_local_position({0.0f, 0.0f, c.local_z});
        auto* start = point->add_component<StartLocation>();
        EXPECT_EQ(start->Bomber.get(), bomber);
        g.step_seconds(0.72);
        EXPECT_EQ(point->position(), pf::Vec3(20.0f, 45.0f, -150.0f - c.local_z));
        EXPECT_EQ(bomber->position(), c.expect);
    }
}

// A fixed shift (replays of scripted flights) replaces the draw but still makes it, so the draws after
// it are those of a flight without the fix; it holds for every level started while it is set.
TEST(StartLocation, AFixedShiftReplacesTheDrawAndLeavesTheLaterDraws) {
    auto run = [](std::optional<int> fixed, float& x) {
        pf::Game g;
        g.random().seed(9);
        if (fixed) content::fix_start_shift(g, *fixed);
        pf::Object* start = g.create_object("StartPoint");
        start->add_component<StartLocation>();
        g.step_seconds(0.72);
        x = start->position().x;
        return g.random().range(0, 1000000);
    };
    float free_x = 0, fixed_x = 0, edge_x = 0;
    const int after_free = run(std::nullopt, free_x);
    EXPECT_EQ(run(-11, fixed_x), after_free);
    EXPECT_EQ(fixed_x, -11.0f);
    EXPECT_EQ(run(64, edge_x), after_free);
    EXPECT_EQ(edge_x, 64.0f);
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
