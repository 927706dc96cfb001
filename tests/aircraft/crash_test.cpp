// The shot-down bomber's crash model: its dive and tumble, the first contact that sets off the crash
// (one explosion and one statistics screen however many colliders enter at once), the crash without
// its explosion point or without "Bombdrop", and the pilot's ejection from the crash view.
#include <gtest/gtest.h>

#include <string>

#include "aircraft/CameraControl.hpp"
#include "aircraft/CrashControl.hpp"
#include "aircraft/EjectNow.hpp"
#include "aircraft/PlayerCrash.hpp"
#include "aircraft_game.hpp"
#include "content/aircraft_objects.hpp"
#include "content/weapon_templates.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace {

using aircrafttest::AircraftGame;
namespace names = content::aircraft_names;

// Shoots the bomber down and returns the crash model (the crash template under the B52's crash object).
// "Bombdrop" is out of the lookups in the crash view: `cams` keeps its cameras' switchboard.
pf::Handle<pf::Object> shoot_down(AircraftGame& g, CameraControl*& cams) {
    g.load();
    g.skip_slow_start();
    g.game.step_frame();
    cams = &g.cameras();
    g.health().HEALTH = 5.0f;
    g.health().TakeHit();
    pf::Object* crash = cams->B52Crash.get();
    if (!crash || crash->child_count() != 1) throw std::runtime_error("no crash model");
    return crash->child(0);
}

int explosions(const AircraftGame& g) {
    return static_cast<int>(g.roots_named(content::weapon_names::BombTNTground).size());
}

// Static boxes around the crash model: they overlap its trigger from the next step on.
void surround(AircraftGame& g, const pf::Object& model, int count) {
    for (int i = 0; i < count; ++i) {
        pf::Object* o = g.game.create_object("Debris" + std::to_string(i));
        o->set_tag(tag::Ground);
        o->set_position(model.position() + pf::Vec3(static_cast<float>(i) - 1.0f, 0.0f, 0.0f));
        o->add_component<pf::BoxCollider>(pf::Vec3(1.0f));
    }
}

TEST(Crash, SeveralCollidersAtOnceGiveOneExplosionAndOneStatisticsScreen) {
    AircraftGame g;
    CameraControl* cams = nullptr;
    pf::Handle<pf::Object> model = shoot_down(g, cams);
    g.game.step_frame();  // the model's set-up
    pf::LogCapture log;
    surround(g, *model, 3);
    g.game.step_frame();
    EXPECT_EQ(log.count("Ground   Name Debris"), 3u);
    EXPECT_EQ(explosions(g), 1);
    auto* dive = model->get_component<CrashControl>();
    EXPECT_TRUE(dive->SlowDown);
    EXPECT_FALSE(model->get_component<PlayerCrash>()->Once);
    const pf::Vec3 expected = g.game.find(obj::EXPpointPC)->position();
    EXPECT_NEAR(pf::distance(g.roots_named(content::weapon_names::BombTNTground)[0]->position(), expected), 0.0f, 0.5f);
    // Later contacts only log.
    surround(g, *model, 1);
    g.game.step_frame();
    EXPECT_EQ(explosions(g), 1);
    ASSERT_TRUE(g.step_until([&] { return cams->level_ended(); }, 1.0));
    EXPECT_EQ(g.level().ReasonLevelEnd, "You were shot down");
    g.game.step_seconds(0.2);
    EXPECT_FALSE(model->active());  // the model went 0.1 s after the screen
    EXPECT_EQ(explosions(g), 1);
}

TEST(Crash, WithoutItsExplosionPointTheCrashExplodesAtTheModelAndStillEndsTheLevel) {
    AircraftGame g;
    CameraControl* cams = nullptr;
    pf::Handle<pf::Object> model = shoot_down(g, cams);
    g.game.find(obj::EXPpointPC)->set_active(false);  // before the model's set-up looks it up
    g.game.step_frame();
    surround(g, *model, 2);
    g.game.step_frame();
    ASSERT_EQ(explosions(g), 1);
    EXPECT_NEAR(pf::distance(g.roots_named(content::weapon_names::BombTNTground)[0]->position(), model->position()),
                0.0f, 0.5f);
    EXPECT_TRUE(model->get_component<CrashControl>()->SlowDown);
    EXPECT_FALSE(model->get_component<PlayerCrash>()->Once);
    EXPECT_TRUE(g.step_until([&] { return cams->level_ended(); }, 1.0));
}

TEST(Crash, WithoutBombdropTheModelStillGoesAndNoStatisticsScreenOpens) {
    AircraftGame g;
    CameraControl* cams = nullptr;
    pf::Handle<pf::Object> model = shoot_down(g, cams);
    g.game.step_frame();
    cams->object().set_active(false);
    surround(g, *model, 1);
    g.game.step_frame();
    ASSERT_EQ(explosions(g), 1);
    g.game.step_seconds(0.8);
    EXPECT_FALSE(model->active());
    EXPECT_FALSE(cams->level_ended());
}

// The dive along the model's own down axis speeds up 0.014 a step; after the crash it falls back by
// 1.614 each time it reaches 0. The spin grows by Ran1 / 21, / 19 and -/ 32 a step until the crash.
TEST(Crash, TheDiveSpeedsUpAndTheTumbleGrowsUntilTheCrashBrakesThem) {
    AircraftGame g;
    g.load();
    g.skip_slow_start();
    g.game.step_frame();
    pf::Object* o = g.game.create_object("CrashModelAlone");
    o->set_position({300.0f, 200.0f, 0.0f});
    o->add_component<pf::RigidBody>()->set_use_gravity(false);
    auto* dive = o->add_component<CrashControl>();
    dive->mySpeed = 1.0f;
    g.game.random().force_float(0.02f);    // V3.y
    g.game.random().force_float(0.0105f);  // Ran1
    const struct {
        int steps;
        bool slow_down;
    } phases[] = {{10, false}, {1, true}, {40, true}};  // the last climbs back to 0 once
    float y = o->position().y;
    float speed = dive->mySpeed;
    int steps_so_far = 0;
    for (const auto& p : phases) {
        dive->SlowDown = p.slow_down;
        for (int i = 0; i < p.steps; ++i) {
            g.game.step_frame();  // one physics step a frame
            y -= speed * 0.02f;
            speed += 0.014f;
            if (p.slow_down && speed >= 0.0f) speed -= 1.614f;
        }
        steps_so_far += p.steps;
        EXPECT_NEAR(dive->mySpeed, speed, 1e-4f) << steps_so_far;
        EXPECT_NEAR(o->position().y, y, 1e-3f) << steps_so_far;
    }
    EXPECT_NEAR(dive->Ran1, 0.0105f, 1e-7f);
    // Ten steps of growth before the crash; none after.
    const pf::Vec3 spin = dive->spin();
    EXPECT_NEAR(spin.x, 10 * 0.0105f / 21.0f, 1e-6f);
    EXPECT_NEAR(spin.y, 0.02f + 10 * 0.0105f / 19.0f, 1e-6f);
    EXPECT_NEAR(spin.z, -10 * 0.0105f / 32.0f, 1e-6f);
}

TEST(Crash, TheEjectButtonThrowsTheSeatForwardFromTheCrashModel) {
    AircraftGame g;
    CameraControl* cams = nullptr;
    pf::Handle<pf::Object> model = shoot_down(g, cams);
    g.game.step_frame();
    pf::Object* hatch = g.object(names::EjectHatch);
    ASSERT_NE(hatch, nullptr);
    ASSERT_NE(hatch->get_component<EjectNow>(), nullptr);
    EXPECT_EQ(hatch->parent(), model.get());
    ASSERT_NE(g.object(names::EjectButton), nullptr);  // on the crash view's canvas
    g.tap_ui(names::EjectButton);
    const auto seats = g.roots_named(names::PlayerEjectSeat);
    ASSERT_EQ(seats.size(), 1u);
    const pf::Object& seat = *seats[0];
    EXPECT_NEAR(pf::dot(seat.up(), pf::quat_from_euler({90.0f, 0.0f, 0.0f}) * pf::kUp), 1.0f, 1e-4f);
    // Thrown at 1 along the model's forward axis (as it was when thrown; gravity pulls it after).
    const pf::Vec3 v = seat.get_component<pf::RigidBody>()->velocity();
    EXPECT_NEAR(pf::dot(v, model->forward()), 1.0f, 0.3f);
}

}  // namespace
