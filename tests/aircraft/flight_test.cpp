// The bomber's flight: cruise speed held every physics step, the speed cap, the side borders, the
// slowed start, steering through the touch zones (and not through the UI), pause, boost and the
// fuel step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "aircraft/AnroidMoveArrowcontrol.hpp"
#include "aircraft/MaxSpeed.hpp"
#include "aircraft_game.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"

namespace {

using aircrafttest::AircraftGame;
namespace names = content::aircraft_names;

AnroidMoveArrowcontrol& flight(AircraftGame& g) {
    return *g.object(obj::BOMBERPLANE)->get_component<AnroidMoveArrowcontrol>();
}
pf::RigidBody& body(AircraftGame& g) { return *g.object(obj::BOMBERPLANE)->get_component<pf::RigidBody>(); }

// Runs after the bomber's own physics-step calls (created later): notes the speed they left, then
// shoves the bomber hard in a new direction.
struct Pusher : pf::Component {
    pf::Handle<pf::RigidBody> rb;
    pf::Handle<MaxSpeed> cap;
    float cruise = 0;
    int steps = 0;
    std::vector<float> held;      // speed after the bomber's step
    std::vector<float> expected;  // cruise, or the cap on the steps it applies
    std::vector<float> pushed;    // speed right after the shove
    void on_physics_step() override {
        held.push_back(pf::length(rb->velocity()));
        expected.push_back(cap->timer1 == 0.0 ? std::min(cruise, cap->maxSpeed) : cruise);
        const float s = static_cast<float>(steps++);
        rb->add_force({30.0f * std::sin(s), 10.0f * std::cos(s * 0.7f), -25.0f + s}, pf::ForceMode::VelocityChange);
        pushed.push_back(pf::length(rb->velocity()));
    }
};

TEST(Flight, CruiseSpeedIsHeldAgainstPushes) {
    const struct {
        std::string_view scene;
        float cruise;
        int capped;  // steps the zoom's cap (3.8 at X1) lowered the speed: one every 2 s from the first
    } cases[] = {{scene::AREA2, 4.0f, 3}, {scene::TrainingLevel, 3.5f, 0}, {scene::IntroLevel, 4.0f, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene));
        AircraftGame g;
        g.load(c.scene);
        g.skip_slow_start();
        EXPECT_EQ(flight(g).NormalizeSpeeds, c.cruise);
        auto* p = g.game.create_object("Pusher")->add_component<Pusher>();
        p->rb = &body(g);
        p->cap = g.object(obj::BOMBERPLANE)->get_component<MaxSpeed>();
        p->cruise = c.cruise;
        g.step_game_seconds(5.0);
        ASSERT_GE(p->held.size(), 240u);
        int capped = 0;
        for (std::size_t i = 0; i < p->held.size(); ++i) {
            EXPECT_NEAR(p->held[i], p->expected[i], 1e-4f) << "step " << i;
            EXPECT_GT(std::abs(p->pushed[i] - c.cruise), 1.0f) << "step " << i;
            capped += p->expected[i] != c.cruise;
        }
        EXPECT_EQ(capped, c.capped);
    }
}

TEST(MaxSpeed, CapsTheSpeedOnceEveryTwoSeconds) {
    pf::Game g;
    pf::Object* o = g.create_object("Body");
    auto* rb = o->add_component<pf::RigidBody>();
    rb->set_use_gravity(false);
    rb->set_velocity({0.0f, 0.0f, 10.0f});
    auto* cap = o->add_component<MaxSpeed>();
    EXPECT_EQ(cap->maxSpeed, 20.0f);
    cap->maxSpeed = 6.0f;
    g.step_frame();  // the first step caps (the timer starts past the interval)
    EXPECT_NEAR(pf::length(rb->velocity()), 6.0f, 1e-4f);
    rb->set_velocity({10.0f, 0.0f, 0.0f});
    g.step_seconds(1.9);
    EXPECT_NEAR(pf::length(rb->velocity()), 10.0f, 1e-4f);
    g.step_seconds(0.2);
    EXPECT_NEAR(pf::length(rb->velocity()), 6.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 6.0f, 1e-4f);  // the direction is kept
    cap->maxSpeed = 20.0f;                      // slower than the cap: left alone
    rb->set_velocity({0.0f, 3.0f, 0.0f});
    g.step_seconds(2.1);
    EXPECT_NEAR(pf::length(rb->velocity()), 3.0f, 1e-4f);
}

TEST(Flight, BordersPushTheBomberBack) {
    const struct {
        float x;
        float side;  // sign of the sideways speed the border gives, 0 = none
    } cases[] = {{-240.0f, 1.0f}, {-231.0f, 0.0f}, {0.0f, 0.0f}, {281.0f, 0.0f}, {295.0f, -1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        AircraftGame g;
        g.load();
        g.skip_slow_start();
        g.step_game_seconds(0.75);  // past the start's sideways offset
        pf::Object* bomber = g.object(obj::BOMBERPLANE);
        bomber->set_position({c.x, 80.0f, -400.0f});
        g.game.step_frame();
        const float beyond = c.x < 0 ? -231.0f - c.x : c.x - 281.0f;
        EXPECT_NEAR(flight(g).MoveBack, std::max(beyond, 0.0f) * 40.0f, 1.0f);
        g.step_game_seconds(1.0);
        const float vx = body(g).velocity().x;
        if (c.side == 0.0f) {
            EXPECT_NEAR(vx, 0.0f, 1e-3f);
        } else {
            EXPECT_GT(vx * c.side, 0.5f);
        }
        EXPECT_NEAR(pf::length(body(g).velocity()), 4.0f, 0.25f);
    }
    // Far beyond the border the bomber turns back inside.
    AircraftGame g;
    g.load();
    g.skip_slow_start();
    g.step_game_seconds(0.75);
    g.object(obj::BOMBERPLANE)->set_position({-260.0f, 80.0f, -400.0f});
    g.step_game_seconds(30.0);
    EXPECT_GT(g.object(obj::BOMBERPLANE)->position().x, -231.0f);
}

// The slowed start runs in game time: 0.01 for 0.04 s, 0.5 for 0.1 s, 0.7 for 0.1 s, then 1, which
// comes at the first frame 0.24 s into the level; the boost button 8 s later, the delete box 1 s after.
TEST(Flight, SlowedStartReachesTimeScaleOneWithinAQuarterSecond) {
    for (double frame : {0.02, 0.005, 1.0 / 60.0}) {
        SCOPED_TRACE(frame);
        AircraftGame g;
        g.load();
        const double t0 = g.game.time().time;
        std::vector<double> scales{g.game.time_scale()};
        double reached = -1.0, before = 0.0;
        while (reached < 0.0) {
            before = g.game.time().time - t0;
            g.game.step_frame(frame);
            if (g.game.time_scale() != scales.back()) scales.push_back(g.game.time_scale());
            if (g.game.time_scale() == 1.0) reached = g.game.time().time - t0;
            ASSERT_LT(g.game.time().time - t0, 1.0);
        }
        EXPECT_EQ(scales, (std::vector<double>{0.01f, 0.5f, 0.7f, 1.0}));
        EXPECT_LT(before, 0.24);
        EXPECT_GE(reached, 0.24 - 1e-9);
        EXPECT_LT(reached, 0.24 + 0.7 * frame + 1e-9);  // at most one frame past it
    }
    AircraftGame g;
    g.load();
    pf::Object* canvas = g.object(names::CanvasMain);
    pf::Object* boost = canvas->find_child(obj::SPEEDburst);
    pf::Object* bank = g.object(obj::BOMBERPLANE)->find_child(names::BankHolder);
    EXPECT_FALSE(boost->active_self());
    EXPECT_FALSE(bank->active_self());
    EXPECT_FALSE(canvas->find_child(obj::MenuBut)->active_self());
    g.step_game_seconds(0.05);
    EXPECT_TRUE(bank->active_self());
    g.step_game_seconds(8.15);
    EXPECT_FALSE(boost->active_self());
    g.step_game_seconds(0.1);
    EXPECT_TRUE(boost->active_self());
    EXPECT_FALSE(canvas->find_child(names::DeleteBox)->active_self());
    g.step_game_seconds(1.0);
    EXPECT_TRUE(canvas->find_child(names::DeleteBox)->active_self());
}

// Screen pixel of a point in a steering zone, on its inner side (the buttons sit at the screen edges).
pf::Vec2 zone_pixel(AircraftGame& g, std::string_view zone, float side) {
    pf::Object* cam = g.object(obj::Main_Camera);
    const pf::Vec3 at = cam->find_child(zone)->transform_point({-side * 3.5f, 0.0f, 0.0f});
    const pf::Vec3 p = cam->get_component<pf::Camera>()->world_to_screen_point(at);
    return {p.x, p.y};
}

void touch(AircraftGame& g, pf::InputAction::Kind kind, pf::Vec2 pos) {
    pf::InputAction a;
    a.kind = kind;
    a.time = g.game.time().time;
    a.position = pos;
    g.game.system<pf::Input>().script(a);
}

TEST(Flight, TouchOnAZoneSteersAndHoldsFireUntilReleased) {
    const struct {
        std::string_view zone;
        float side;
    } cases[] = {{names::LeftZone, -1.0f}, {names::RightZone, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone));
        AircraftGame g;
        g.load();
        g.skip_slow_start();
        g.game.step_frames(2);
        AnroidMoveArrowcontrol& f = flight(g);
        EXPECT_FALSE(f.HaltFire);
        touch(g, pf::InputAction::Kind::TouchDown, zone_pixel(g, c.zone, c.side));
        g.step_game_seconds(0.5);
        EXPECT_TRUE(f.HaltFire);
        EXPECT_GT(body(g).velocity().x * c.side, 0.5f);
        EXPECT_GT(f.amount, 0.0f);
        EXPECT_LT(g.object(obj::BOMBERPLANE)->find_child(names::BankHolder)->local_scale().x, 28.0f);
        // Slid off the zone: no more steering (the bank returns), the guns still hold.
        touch(g, pf::InputAction::Kind::TouchMove, {960.0f, 540.0f});
        g.game.step_frames(2);
        const float bank = f.amount;
        g.step_game_seconds(0.5);
        EXPECT_TRUE(f.HaltFire);
        EXPECT_NEAR(f.amount, bank - 25 * 0.02f, 0.03f);
        touch(g, pf::InputAction::Kind::TouchUp, {960.0f, 540.0f});
        g.game.step_frames(3);
        EXPECT_FALSE(f.HaltFire);
    }
}

// At any screen shape the screen's side edges steer and its middle does not, and the zones (colliders
// in the world) stay where they are: a window's shape must not change the physics world.
TEST(Flight, TheScreenEdgesSteerAtEveryScreenShapeAndTheZonesStayPut) {
    const struct {
        int w, h;
    } screens[] = {{1920, 1080}, {800, 600}, {720, 1280}, {2560, 1080}};
    for (const auto& sc : screens) {
        SCOPED_TRACE(std::to_string(sc.w) + "x" + std::to_string(sc.h));
        const struct {
            float fraction;  // across the screen
            float side;      // -1 left, 1 right, 0 none
        } touches[] = {{0.03f, -1.0f}, {0.5f, 0.0f}, {0.97f, 1.0f}};
        for (const auto& t : touches) {
            SCOPED_TRACE(t.fraction);
            AircraftGame g;
            g.game.system<pf::Screen>().set_size(sc.w, sc.h);
            g.game.system<pf::Input>().set_screen_size(static_cast<float>(sc.w), static_cast<float>(sc.h));
            g.load();
            g.skip_slow_start();
            g.game.step_frames(2);
            pf::Object* cam = g.object(obj::Main_Camera);
            EXPECT_EQ(cam->find_child(names::LeftZone)->local_position(), pf::Vec3(-9.0f, 0.0f, 10.0f));
            EXPECT_EQ(cam->find_child(names::RightZone)->local_position(), pf::Vec3(9.0f, 0.0f, 10.0f));
            touch(g, pf::InputAction::Kind::TouchDown, {t.fraction * static_cast<float>(sc.w), 0.585f * static_cast<float>(sc.h)});
            g.step_game_seconds(0.5);
            EXPECT_EQ(flight(g).HaltFire, t.side != 0.0f);
            if (t.side != 0.0f) EXPECT_GT(body(g).velocity().x * t.side, 0.5f);
            else EXPECT_LT(std::abs(body(g).velocity().x), 0.1f);  // only the guns' small aiming push
        }
    }
}

TEST(Flight, ATouchThatBeganOnAButtonDoesNotSteer) {
    AircraftGame g;
    g.load();
    g.skip_slow_start();
    g.game.step_frames(2);
    // The side-view button sits over the right steering zone.
    const pf::Vec2 at = *g.game.system<pf::EventSystem>().locate(names::ViewSideButton);
    pf::Object* cam = g.object(obj::Main_Camera);
    const pf::Ray ray = cam->get_component<pf::Camera>()->screen_point_to_ray(at);
    pf::RaycastHit hit;
    ASSERT_TRUE(g.game.system<pf::Physics>().raycast(ray.origin, ray.direction, 1e6f, pf::layer_mask({layer::UI}), hit));
    ASSERT_TRUE(hit.collider->object().compare_tag(tag::RIGHT));

    touch(g, pf::InputAction::Kind::TouchDown, at);
    g.step_game_seconds(0.5);
    EXPECT_FALSE(flight(g).HaltFire);
    EXPECT_NEAR(body(g).velocity().x, 0.0f, 1e-3f);
    EXPECT_EQ(flight(g).amount, 0.0f);
    touch(g, pf::InputAction::Kind::TouchUp, at);
    g.game.step_frames(3);
    EXPECT_TRUE(g.cameras().CameraSide1->active_self());  // the button took the tap
}

TEST(Flight, PauseStopsGameTimeAndShowsTheMenu) {
    AircraftGame g;
    g.load();
    g.skip_slow_start();
    g.game.step_frame();
    pf::Object* menu = g.object(names::CanvasMain)->find_child(obj::MenuBut);
    pf::Image* button = flight(g).PauseGameButton.get();
    EXPECT_EQ(button->sprite, "Pause");
    g.tap_ui(names::PauseButton);
    EXPECT_TRUE(flight(g).pausenow);
    EXPECT_EQ(g.game.time_scale(), 0.0);
    EXPECT_TRUE(menu->active_self());
    EXPECT_EQ(button->sprite, "Play");
    const double t = g.game.time().time;
    g.game.step_frames(10);
    EXPECT_EQ(g.game.time().time, t);
    g.tap_ui(names::ResumeButton);
    EXPECT_FALSE(flight(g).pausenow);
    EXPECT_EQ(g.game.time_scale(), 1.0);
    EXPECT_FALSE(menu->active_self());
    EXPECT_EQ(button->sprite, "Pause");
}

TEST(Flight, BoostRunsItsScheduleAndReturnsToCruise) {
    const struct {
        std::string_view scene;
        float cruise;
    } scenes[] = {{scene::AREA2, 4.0f}, {scene::TrainingLevel, 3.5f}};
    for (const auto& sc : scenes) {
        SCOPED_TRACE(std::string(sc.scene));
        AircraftGame g;
        g.load(sc.scene);
        g.skip_slow_start();
        g.game.step_frame();
        AnroidMoveArrowcontrol& f = flight(g);
        pf::Object* boost = g.object(names::CanvasMain)->find_child(obj::SPEEDburst);
        boost->set_active(true);
        g.tap_ui(names::BoostButton);
        EXPECT_FALSE(boost->active_self());
        // (game seconds since the boost, cruise speed then, whether the fuel-step timer just gained 2 s)
        const struct {
            double at;
            float speed;
            bool t1_jump;
        } schedule[] = {
            {0.25, 4.5f, false}, {0.75, 5.0f, false}, {1.25, 5.5f, false}, {5.0, 6.0f, false},
            {13.0, 6.8f, false}, {19.0, 5.8f, false}, {21.55, 5.0f, true}, {27.0, 4.5f, false},
            {33.55, sc.cruise, true}, {70.4, sc.cruise, false},
        };
        const double start = g.game.time().time - 2 * 0.02;  // the tap's frames ran before this
        for (const auto& s : schedule) {
            SCOPED_TRACE(s.at);
            g.step_game_seconds(start + s.at - 0.1 - g.game.time().time);
            const double t1_before = f.T1;
            g.step_game_seconds(start + s.at - g.game.time().time);
            EXPECT_EQ(f.NormalizeSpeeds, s.speed);
            EXPECT_NEAR(f.T1 - t1_before, s.t1_jump ? 2.1 : 0.1, 0.03);
            EXPECT_FALSE(boost->active_self());
        }
        g.step_game_seconds(start + 70.6 - g.game.time().time);  // 37 s after the last step
        EXPECT_TRUE(boost->active_self());
    }
}

TEST(Flight, FuelStepComesAtFourteenSecondsThenEveryEighteen) {
    AircraftGame g;
    g.load();
    g.skip_slow_start();
    pf::Object* crash_point = g.object(names::Crashpoint);
    g.step_game_seconds(13.9);
    EXPECT_EQ(crash_point->local_position(), pf::Vec3(0.0f));
    g.game.random().force_int(-100);
    g.step_game_seconds(0.2);
    EXPECT_EQ(crash_point->local_position(), pf::Vec3(-100.0f, -123.5f, 121.8f));
    EXPECT_LT(flight(g).T1, 0.2);
    g.game.random().force_int(99);
    g.step_game_seconds(17.7);
    EXPECT_EQ(crash_point->local_position().x, -100.0f);
    g.step_game_seconds(0.3);
    EXPECT_EQ(crash_point->local_position(), pf::Vec3(99.0f, -123.5f, 121.8f));
}

TEST(Flight, CrashStopsTheBomber) {
    AircraftGame g;
    g.load();
    g.skip_slow_start();
    g.game.step_frames(3);
    flight(g).CrashIT();
    g.game.step_frames(2);
    EXPECT_LT(pf::length(body(g).velocity()), 0.05f);
}

}  // namespace
