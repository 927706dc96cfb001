// Deferred calls and routines: game-time delays under several time scales, ties, cancellation,
// deactivation, disable and scene ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/core/types.hpp"

namespace {

struct Timed : pf::Component {
    std::vector<std::string>* j = nullptr;
    std::vector<double> fired_at;
    int repeats = 0;
    explicit Timed(std::vector<std::string>* jj = nullptr) : j(jj) {}
    void Ping() {
        fired_at.push_back(time().time);
        if (j) j->push_back("ping");
    }
    void Pong() {
        if (j) j->push_back("pong");
    }
    void Tick() { ++repeats; }
    void SelfCancel() {
        ++repeats;
        cancel_invoke(&Timed::SelfCancel);
    }
    static void describe(pf::TypeBuilder<Timed>& t) {
        t.method("Ping", &Timed::Ping).method("Pong", &Timed::Pong).method("Tick", &Timed::Tick);
    }
};

struct Case {
    double scale;
    double delay;
    double expect_fire_by_game_time;  // game time at which it must have fired
};

TEST(Deferred, DelayIsInGameTimeUnderEachTimeScale) {
    const Case cases[] = {{1.0, 0.5, 0.5}, {0.5, 0.5, 0.5}, {0.01, 0.05, 0.05}};
    for (const Case& c : cases) {
        pf::Game g;
        g.set_time_scale(c.scale);
        auto* t = g.create_object("T")->add_component<Timed>();
        t->invoke(&Timed::Ping, c.delay);
        // Step real frames until just before the game time of the delay: nothing yet.
        double real_needed = c.delay / c.scale;
        g.step_seconds(real_needed - 0.04);
        EXPECT_TRUE(t->fired_at.empty()) << "scale " << c.scale;
        EXPECT_TRUE(t->is_invoking(&Timed::Ping));
        g.step_seconds(0.06);
        ASSERT_EQ(t->fired_at.size(), 1u) << "scale " << c.scale;
        EXPECT_NEAR(t->fired_at[0], c.expect_fire_by_game_time, 0.02 * c.scale + 1e-9);
        EXPECT_FALSE(t->is_invoking(&Timed::Ping));
    }
    // At time scale 0 game time stands still: nothing fires.
    pf::Game g;
    g.set_time_scale(0.0);
    auto* t = g.create_object("T")->add_component<Timed>();
    t->invoke(&Timed::Ping, 0.1);
    g.step_seconds(5.0);
    EXPECT_TRUE(t->fired_at.empty());
}

// Game time is a sum of frame lengths; its rounding must not build up, or a timer of n frames
// fires a frame late hours into a flight (a pooled splat then stays out one frame too long).
TEST(Deferred, ATimerOfNFramesFiresAfterNFramesLongIntoTheGame) {
    pf::Game g;
    auto* t = g.create_object("T")->add_component<Timed>();
    g.step_frames(1'500'000);  // 30,000 s of game time
    EXPECT_NEAR(g.time().time, 30000.0, 1e-9);
    for (int round = 0; round < 20; ++round) {
        t->invoke(&Timed::Ping, 20.0);
        g.step_frames(999);
        ASSERT_EQ(t->fired_at.size(), static_cast<std::size_t>(round)) << "round " << round;
        g.step_frame();
        ASSERT_EQ(t->fired_at.size(), static_cast<std::size_t>(round + 1)) << "round " << round;
    }
}

TEST(Deferred, ZeroDelayFiresNextFrameAndTiesKeepSchedulingOrder) {
    std::vector<std::string> j;
    pf::Game g;
    auto* t = g.create_object("T")->add_component<Timed>(&j);
    t->invoke(&Timed::Pong, 0.1);
    t->invoke(&Timed::Ping, 0.1);
    t->invoke(&Timed::Pong, 0.1);
    t->invoke(&Timed::Ping, 0.0);
    EXPECT_TRUE(j.empty());
    g.step_frame();
    EXPECT_EQ(j, (std::vector<std::string>{"ping"}));
    g.step_seconds(0.1);
    EXPECT_EQ(j, (std::vector<std::string>{"ping", "pong", "ping", "pong"}));
}

TEST(Deferred, ByNameRepeatCancelAndUnknownName) {
    pf::register_type<Timed>("Timed");
    pf::Game g;
    auto* t = g.create_object("T")->add_component<Timed>();
    EXPECT_TRUE(t->invoke_repeating("Tick", 0.0, 0.1));
    EXPECT_TRUE(t->is_invoking(&Timed::Tick));  // by name and by member are the same method
    g.step_seconds(0.5);
    EXPECT_GE(t->repeats, 5);
    EXPECT_LE(t->repeats, 6);
    t->cancel_invoke("Tick");
    int at = t->repeats;
    g.step_seconds(0.5);
    EXPECT_EQ(t->repeats, at);

    pf::LogCapture cap;
    EXPECT_FALSE(t->invoke("NoSuchMethod", 0.1));
    EXPECT_TRUE(cap.contains("NoSuchMethod"));
    EXPECT_TRUE(cap.contains("Timed"));

    // Several pending for one method; cancel all.
    t->invoke(&Timed::Ping, 0.1);
    t->invoke(&Timed::Ping, 0.2);
    t->invoke(&Timed::Pong, 0.2);
    t->cancel_invoke(&Timed::Ping);
    EXPECT_FALSE(t->is_invoking(&Timed::Ping));
    EXPECT_TRUE(t->is_invoking());
    t->cancel_invoke();
    EXPECT_FALSE(t->is_invoking());
    g.step_seconds(0.5);
    EXPECT_TRUE(t->fired_at.empty());

    // A repeating call that cancels itself from inside runs once.
    t->repeats = 0;
    t->invoke_repeating(&Timed::SelfCancel, 0.0, 0.02);
    g.step_seconds(0.2);
    EXPECT_EQ(t->repeats, 1);
}

TEST(Deferred, SurviveDisableEndOnDeactivationAndDestroy) {
    pf::Game g;
    pf::Object* o = g.create_object("T");
    auto* t = o->add_component<Timed>();
    t->invoke(&Timed::Ping, 0.1);
    t->set_enabled(false);
    g.step_seconds(0.2);
    EXPECT_EQ(t->fired_at.size(), 1u);  // a disabled component's call still fires

    t->invoke(&Timed::Ping, 0.1);
    o->set_active(false);
    o->set_active(true);
    g.step_seconds(0.2);
    EXPECT_EQ(t->fired_at.size(), 1u);  // deactivation ended it

    t->invoke(&Timed::Ping, 0.0);
    g.destroy(o);
    g.step_seconds(0.1);  // removed at the end of the first frame, before the call is due
}

struct Looper : pf::Component {
    std::vector<std::string> log;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    pf::RoutineId last{};
    pf::Routine Steps() {
        auto guard = alive;  // a local whose destruction we can observe
        log.push_back("a@" + std::to_string(time().frame));
        co_await pf::wait(0);
        log.push_back("b@" + std::to_string(time().frame));
        co_await pf::wait(0.5);
        log.push_back("c");
        co_await pf::wait_real(1.0);
        log.push_back("d");
    }
};

TEST(Routines, RunToFirstWaitThenResumeNextFrameNeverTheSame) {
    pf::Game g;
    auto* l = g.create_object("L")->add_component<Looper>();
    g.step_frame();  // frame 1
    l->last = l->start_routine(l->Steps());
    EXPECT_EQ(l->log, (std::vector<std::string>{"a@1"}));
    EXPECT_TRUE(l->routine_running(l->last));
    g.step_frame();
    EXPECT_EQ(l->log.back(), "b@2");
    g.set_time_scale(0.5);
    g.step_seconds(0.98);  // 0.49 s of game time
    EXPECT_EQ(l->log.size(), 2u);
    g.step_seconds(0.04);
    EXPECT_EQ(l->log.back(), "c");
    g.set_time_scale(0.01);  // real-time waits ignore the scale
    g.step_seconds(1.02);
    EXPECT_EQ(l->log.back(), "d");
    EXPECT_FALSE(l->routine_running(l->last));
    EXPECT_EQ(l->alive.use_count(), 1);
}

TEST(Routines, StopDeactivateAndSceneEndDestroyLocalsAndSkipTheTail) {
    pf::Game g;
    g.register_scene("S", [](pf::Game& game) { game.create_object("L")->add_component<Looper>(); });
    g.register_scene("Other", [](pf::Game&) {});
    g.load_scene_now("S");
    auto* l = g.find("L")->get_component<Looper>();
    auto alive = l->alive;

    auto id = l->start_routine(l->Steps());
    EXPECT_EQ(alive.use_count(), 3);  // member, test, routine local
    l->stop_routine(id);
    EXPECT_EQ(alive.use_count(), 2);
    g.step_frames(3);
    EXPECT_EQ(l->log.size(), 1u);

    l->start_routine(l->Steps());
    l->object().set_active(false);
    EXPECT_EQ(alive.use_count(), 2);
    l->object().set_active(true);
    g.step_frames(3);
    EXPECT_EQ(l->log.size(), 2u);  // only the two first lines ran

    // Refused on an inactive object.
    l->object().set_active(false);
    pf::LogCapture cap;
    EXPECT_FALSE(l->start_routine(l->Steps()));
    EXPECT_EQ(l->log.size(), 2u);
    EXPECT_TRUE(cap.contains("inactive"));
    l->object().set_active(true);

    // Survives a disable.
    l->start_routine(l->Steps());
    l->set_enabled(false);
    g.step_frame();
    EXPECT_EQ(l->log.back().substr(0, 1), "b");

    // The scene's end ends it.
    g.load_scene("Other");
    g.step_frame();
    EXPECT_EQ(alive.use_count(), 1);
}

struct SelfStopper : pf::Component {
    int after = 0;
    pf::RoutineId me{};
    pf::Routine Run() {
        co_await pf::wait(0);
        object().set_active(false);  // ends this very routine from inside
        ++after;                     // the current step finishes up to the next wait
        co_await pf::wait(0);
        ++after;
    }
};

TEST(Routines, DeactivatingFromInsideEndsAtTheNextWait) {
    pf::Game g;
    auto* s = g.create_object("S")->add_component<SelfStopper>();
    s->start_routine(s->Run());
    g.step_frames(4);
    EXPECT_EQ(s->after, 1);
}

TEST(Routines, ManyWaitersResumeInDueOrderWithTies) {
    std::vector<int> order;
    pf::Game g;
    struct W : pf::Component {
        std::vector<int>* order;
        explicit W(std::vector<int>* o) : order(o) {}
        pf::Routine Run(int id, double s) {
            co_await pf::wait(s);
            order->push_back(id);
        }
    };
    auto* w = g.create_object("W")->add_component<W>(&order);
    w->start_routine(w->Run(1, 0.2));
    w->start_routine(w->Run(2, 0.1));
    w->start_routine(w->Run(3, 0.1));
    w->start_routine(w->Run(4, 0.0));
    g.step_seconds(1.0);
    EXPECT_EQ(order, (std::vector<int>{4, 2, 3, 1}));
}

}  // namespace
