// Lifecycle order of components: created, enabled, first-frame set-up, physics steps, frames,
// disabled, destroyed, checked against tables of expected calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game.hpp"
#include "platform/core/log.hpp"

namespace {

using Journal = std::vector<std::string>;

struct Recorder : pf::Component {
    Journal* j = nullptr;
    std::string tag;
    void note(const char* what) { j->push_back(tag + ":" + what); }
    void on_create() override { note("create"); }
    void on_enable() override { note("enable"); }
    void on_disable() override { note("disable"); }
    void on_start() override { note("start"); }
    void on_physics_step() override { note("step"); }
    void on_frame() override { note("frame"); }
    void on_destroy() override { note("destroy"); }
};

// Components that know their journal from construction, so created calls are recorded.
struct Rec : Recorder {
    Rec(Journal* jj, std::string t) {
        j = jj;
        tag = std::move(t);
    }
};

TEST(Lifecycle, OrderOfCallsOverFramesAndDestroy) {
    Journal j;  // outlives the game, whose end still records calls
    pf::Game g;
    pf::Object* a = g.create_object("A");
    a->add_component<Rec>(&j, "a");
    pf::Object* b = g.create_object("B");
    b->add_component<Rec>(&j, "b");
    EXPECT_EQ(j, (Journal{"a:create", "a:enable", "b:create", "b:enable"}));
    j.clear();

    g.step_frame(0.02);  // one physics step per 0.02 s frame at scale 1
    EXPECT_EQ(j, (Journal{"a:start", "b:start", "a:step", "b:step", "a:frame", "b:frame"}));
    j.clear();

    g.destroy(a);
    g.destroy(a);  // twice is harmless
    EXPECT_TRUE(a->destroy_requested());
    g.step_frame(0.02);
    // Still called this frame, removed at its end.
    EXPECT_EQ(j, (Journal{"a:step", "b:step", "a:frame", "b:frame", "a:disable", "a:destroy"}));
}

TEST(Lifecycle, TimeScaleZeroRunsNoPhysicsStepAndBacklogIsCapped) {
    Journal j;  // outlives the game, whose end still records calls
    pf::Game g;
    g.create_object("A")->add_component<Rec>(&j, "a");
    g.set_time_scale(0.0);
    g.step_frame(0.02);
    EXPECT_EQ(j, (Journal{"a:create", "a:enable", "a:start", "a:frame"}));
    j.clear();
    g.set_time_scale(1.0);
    g.step_frame(1.0);  // 50 steps due, at most 16 run
    EXPECT_EQ(std::count(j.begin(), j.end(), "a:step"), 16);
}

TEST(Lifecycle, BatchHoldsCreatedCallsUntilTheTreeIsBuilt) {
    Journal j;  // outlives the game, whose end still records calls
    pf::Game g;
    struct Finder : pf::Component {
        Journal* j;
        explicit Finder(Journal* jj) : j(jj) {}
        void on_create() override { j->push_back(find("Later") ? "found" : "missing"); }
    };
    g.register_template("T", [&](pf::Game& game, pf::Object* parent) {
        pf::Object* root = game.create_object("Root", parent);
        root->add_component<Finder>(&j);
        pf::Object* later = game.create_object("Later", root);
        later->add_component<Rec>(&j, "later");
        return root;
    });
    pf::Object* r = g.instantiate("T", {1, 2, 3}, pf::kIdentity);
    ASSERT_NE(r, nullptr);
    // Created calls ran inside the create call, after the whole tree existed; created before enabled.
    EXPECT_EQ(j, (Journal{"found", "later:create", "later:enable"}));
    EXPECT_FLOAT_EQ(r->find_child("Later")->position().y, 2.0f);
    j.clear();
    g.step_frame();
    EXPECT_EQ(j.front(), "later:start");  // first-frame set-up never nested in the creator's call
}

TEST(Lifecycle, InactiveObjectGetsCreatedWhenFirstActivated) {
    Journal j;  // outlives the game, whose end still records calls
    pf::Game g;
    pf::Object* parent = g.create_object("P");
    parent->set_active(false);
    pf::Object* child = g.create_object("C", parent);
    child->add_component<Rec>(&j, "c");
    EXPECT_TRUE(j.empty());
    g.step_frame();
    EXPECT_TRUE(j.empty());
    parent->set_active(true);
    EXPECT_EQ(j, (Journal{"c:create", "c:enable"}));
    j.clear();
    parent->set_active(false);
    parent->set_active(true);
    EXPECT_EQ(j, (Journal{"c:disable", "c:enable"}));
    j.clear();
    g.step_frame();
    EXPECT_EQ(j, (Journal{"c:start", "c:step", "c:frame"}));
}

TEST(Lifecycle, DisabledComponentGetsNoCallsAndStartWaitsForEnable) {
    Journal j;  // outlives the game, whose end still records calls
    pf::Game g;
    pf::Object* o = g.create_object("A");
    auto* r = o->add_component<Rec>(&j, "a");
    r->set_enabled(false);
    g.step_frames(2);
    EXPECT_EQ(j, (Journal{"a:create", "a:enable", "a:disable"}));
    j.clear();
    r->set_enabled(true);
    g.step_frame();
    EXPECT_EQ(j, (Journal{"a:enable", "a:start", "a:step", "a:frame"}));
}

TEST(Lifecycle, SceneLoadEndsOldSceneAtNextFrameAndCodeAfterTheCallRuns) {
    Journal j;  // outlives the game, whose end still records calls
    pf::Game g;
    g.register_scene("One", [&](pf::Game& game) { game.create_object("X")->add_component<Rec>(&j, "one"); });
    g.register_scene("Two", [&](pf::Game& game) { game.create_object("Y")->add_component<Rec>(&j, "two"); });
    ASSERT_TRUE(g.load_scene_now("One"));
    // Every created call of the scene before any first-frame set-up.
    EXPECT_EQ(j, (Journal{"one:create", "one:enable"}));
    g.step_frame();
    j.clear();
    g.load_scene("Two");
    j.push_back("after-call");
    EXPECT_EQ(g.active_scene(), "One");
    g.step_frame();
    EXPECT_EQ(g.active_scene(), "Two");
    EXPECT_EQ(j, (Journal{"after-call", "one:disable", "one:destroy", "two:create", "two:enable", "two:start",
                          "two:step", "two:frame"}));
    EXPECT_EQ(g.find("X"), nullptr);
    pf::LogCapture cap;
    g.load_scene("Nope");
    EXPECT_TRUE(cap.contains("Nope"));
    EXPECT_FALSE(g.scene_load_pending());
}

}  // namespace
