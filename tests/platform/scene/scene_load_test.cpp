// Scene loads from layout files: the load takes effect at the start of the next frame, code after the
// call still runs, nothing of the old scene (objects, routines, deferred calls) lives on, and only the
// preference store survives, committed.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/layout.hpp"
#include "support/temp_dir.hpp"

namespace {

struct Tally {
    int routine_tail = 0;
    int deferred = 0;
    int after_load_call = 0;
    int b_created = 0;
};
Tally* tally = nullptr;

// Lives in scene "A": a long routine and a deferred call, then it asks for scene "B".
struct SceneAGuard : pf::Component {
    void on_start() override {
        invoke(&SceneAGuard::Late, 0.5);
        start_routine(Long());
    }
    pf::Routine Long() {
        co_await pf::wait(0.5);
        ++tally->routine_tail;
    }
    void Late() { ++tally->deferred; }
    void Leave() {
        prefs().set_int("Visits", prefs().get_int("Visits") + 1);
        game().load_scene("B");
        ++tally->after_load_call;  // the load waits for the next frame; this line still runs
    }
    static void describe(pf::TypeBuilder<SceneAGuard>& t) { t.method("Leave", &SceneAGuard::Leave); }
};

struct SceneBMark : pf::Component {
    void on_create() override { ++tally->b_created; }
};

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        tally = &t;
        pf::register_type<SceneAGuard>("SceneAGuard");
        pf::register_type<SceneBMark>("SceneBMark");
    }
    void TearDown() override { tally = nullptr; }
    Tally t;
    testsupport::TempDir dir;
};

TEST_F(SceneLoadTest, LoadFromLayoutEndsTheOldSceneAndKeepsTheStore) {
    auto a = dir.write("a.json", R"({"objects":[{"name":"Guard","components":{"SceneAGuard":{}}}]})");
    auto b = dir.write("b.json", R"({"objects":[{"name":"Mark","components":{"SceneBMark":{}}}]})");
    const auto store = dir.path() / "prefs.sqlite";
    {
        pf::Game game(store);
        pf::register_layout_scene(game, "A", a);
        pf::register_layout_scene(game, "B", b);
        ASSERT_TRUE(game.load_scene_now("A"));
        EXPECT_EQ(game.active_scene(), "A");
        game.step_frames(5);  // routine and deferred call now wait for t = 0.5 s
        pf::Object* guard = game.find("Guard");
        ASSERT_NE(guard, nullptr);
        ASSERT_TRUE(guard->get_component<SceneAGuard>()->call_method("Leave"));
        EXPECT_EQ(t.after_load_call, 1);
        EXPECT_EQ(game.active_scene(), "A");  // not before the next frame
        EXPECT_NE(game.find("Guard"), nullptr);
        EXPECT_EQ(t.b_created, 0);

        game.step_frame();
        EXPECT_EQ(game.active_scene(), "B");
        EXPECT_EQ(game.find("Guard"), nullptr);
        EXPECT_NE(game.find("Mark"), nullptr);
        EXPECT_EQ(t.b_created, 1);
        game.step_seconds(2.0);  // well past when the old routine and call were due
        EXPECT_EQ(t.routine_tail, 0);
        EXPECT_EQ(t.deferred, 0);
        EXPECT_EQ(game.prefs().get_int("Visits"), 1);

        // Reloading builds the scene afresh.
        game.reload_scene();
        game.step_frame();
        EXPECT_EQ(t.b_created, 2);
    }
    // The store was committed: a new game reads it back.
    pf::Game again(store);
    EXPECT_EQ(again.prefs().get_int("Visits"), 1);
}

TEST_F(SceneLoadTest, UnknownSceneChangesNothing) {
    auto a = dir.write("a.json", R"({"objects":[{"name":"Guard","components":{"SceneAGuard":{}}}]})");
    pf::Game game;
    pf::register_layout_scene(game, "A", a);
    ASSERT_TRUE(game.load_scene_now("A"));
    pf::LogCapture log;
    game.load_scene("NoSuchScene");
    game.step_frame();
    EXPECT_TRUE(log.contains("NoSuchScene"));
    EXPECT_EQ(game.active_scene(), "A");
    EXPECT_NE(game.find("Guard"), nullptr);
}

}  // namespace
