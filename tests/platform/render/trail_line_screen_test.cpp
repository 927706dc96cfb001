// Trails record their object's path in game time; line renderer points; screen settings.
#include <gtest/gtest.h>

#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/screen.hpp"

namespace {

// Steps a game and checks that trails record and drop points in game time, that line points follow
// their object, and that screen settings are validated. The mover carries its object along +Z at
// one unit a second, so z stands for both distance travelled and seconds passed. Each test builds
// its own game, so points and settings do not cross between them.
struct Mover : pf::Component {
    void on_frame() override { object().translate({0, 0, 1.0f * static_cast<float>(time().delta)}, pf::Space::World); }
};

TEST(Trail, RecordsThePathAndDropsPointsOlderThanItsTime) {
    pf::Game game;
    pf::Object* o = game.create_object("Plane");
    o->add_component<Mover>();
    auto* trail = o->add_component<pf::TrailRenderer>();
    trail->time = 1.0f;
    trail->min_vertex_distance = 0.1f;
    game.step_seconds(0.5);
    ASSERT_GE(trail->points().size(), 4u);
    // Points are stored oldest first, so z must rise from each one to the next.
    for (std::size_t i = 1; i < trail->points().size(); ++i)
        EXPECT_GT(trail->points()[i].position.z, trail->points()[i - 1].position.z);
    game.step_seconds(2.0);
    // Only the last second of the path remains.
    const double now = game.time().time;
    for (const auto& p : trail->points()) EXPECT_LE(now - p.time, 1.0 + 1e-9);
    // At one unit a second the last second spans one unit; the extra 0.1 is slack for the spacing
    // of points.
    EXPECT_GT(trail->points().front().position.z, o->position().z - 1.1f);
    // Stopped emitting: points age out.
    trail->emitting = false;
    game.step_seconds(1.1);
    EXPECT_TRUE(trail->points().empty());
}

TEST(Trail, AgesInGameTime) {
    pf::Game game;
    pf::Object* o = game.create_object("Plane");
    auto* trail = o->add_component<pf::TrailRenderer>();
    trail->time = 0.5f;
    game.step_frame();
    ASSERT_EQ(trail->points().size(), 1u);
    game.set_time_scale(0.0);
    game.step_seconds(2.0);
    EXPECT_EQ(trail->points().size(), 1u);  // paused game: nothing ages
}

TEST(LineRenderer, PointsInLocalSpaceFollowTheObject) {
    pf::Game game;
    pf::Object* o = game.create_object("Guide");
    auto* line = o->add_component<pf::LineRenderer>();
    line->use_world_space = false;
    line->set_position_count(2);
    line->set_position(1, {0, 0, 10});
    o->set_position({5, 0, 0});
    const auto w = line->world_positions();
    ASSERT_EQ(w.size(), 2u);
    // Point 0 was never set, so it must start at zero and land on the object itself.
    EXPECT_EQ(w[0], pf::Vec3(5, 0, 0));
    EXPECT_EQ(w[1], pf::Vec3(5, 0, 10));
    pf::LogCapture cap;
    // A count of 2 allows indices 0 and 1. Index 2 is logged and dropped; it does not grow the
    // line.
    line->set_position(2, {1, 1, 1});
    EXPECT_TRUE(cap.contains("out of range"));
    EXPECT_EQ(line->position_count(), 2u);
}

TEST(Screen, ResolutionRequestsAreCheckedAndTakeEffectHeadless) {
    pf::Game game;
    auto& screen = game.system<pf::Screen>();
    EXPECT_EQ(screen.width(), 1920);
    EXPECT_EQ(screen.height(), 1080);
    EXPECT_EQ(screen.native_resolution().width, 1920);
    EXPECT_TRUE(screen.set_resolution(1200, 540, true, 50));
    EXPECT_EQ(screen.width(), 1200);
    EXPECT_EQ(screen.height(), 540);
    EXPECT_TRUE(screen.fullscreen());
    EXPECT_EQ(screen.requested_resolution(), (pf::Resolution{1200, 540, 50}));
    const struct {
        int w, h, hz;
    } bad[] = {{0, 540, 50}, {1200, -1, 50}, {1200, 540, -5}};
    // Each row spoils one value. The capture lives inside the loop, so a message from one row
    // cannot satisfy the next.
    for (const auto& b : bad) {
        pf::LogCapture cap;
        EXPECT_FALSE(screen.set_resolution(b.w, b.h, false, b.hz));
        EXPECT_TRUE(cap.contains("Refused screen resolution"));
    }
    EXPECT_EQ(screen.width(), 1200);
    screen.set_target_frame_rate(50);
    EXPECT_EQ(screen.target_frame_rate(), 50);
    screen.set_target_frame_rate(0);
    // Zero is not kept as given but reads back as -1.
    EXPECT_EQ(screen.target_frame_rate(), -1);
}

}  // namespace
