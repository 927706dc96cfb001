// Steering from the satellite view: a finger held on its left or right zone pushes the steered body
// sideways and forward by the set factors; elsewhere nothing; only while the view's object is active.
#include <gtest/gtest.h>

#include "aircraft/IcarusControl.hpp"
#include "aircraft_game.hpp"
#include "content/aircraft_objects.hpp"
#include "contract/SceneContract.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"

namespace {

using aircrafttest::AircraftGame;
namespace names = content::aircraft_names;

struct SatelliteGame : AircraftGame {
    SatelliteGame() {
        load();
        skip_slow_start();
        game.step_seconds(0.3);
    }
    pf::Camera& satellite() { return *cameras().ICARUS->get_component<pf::Camera>(); }
    // The pixel where a satellite zone shows (or the view's centre).
    pf::Vec2 pixel_of(std::string_view zone) {
        if (zone.empty()) return game.system<pf::Input>().screen_size() * 0.5f;
        const pf::Vec3 p = satellite().world_to_screen_point(game.find(zone)->position());
        return {p.x, p.y};
    }
    void hold(const pf::Vec2& at) { game.system<pf::Input>().push_mouse_button(pf::MouseButton::Left, true, at); }
    void release(const pf::Vec2& at) { game.system<pf::Input>().push_mouse_button(pf::MouseButton::Left, false, at); }
};

TEST(SatelliteSteering, EachZonePushesByItsForcesAndNoZoneByNone) {
    const struct {
        std::string_view zone;
        float side;  // -1 left, +1 right, 0 none
    } cases[] = {{names::SatelliteLeftZone, -1.0f}, {names::SatelliteRightZone, 1.0f}, {"", 0.0f}};
    for (const auto& c : cases) {
        SatelliteGame g;
        g.cameras().SelectCameraICARUS();
        g.game.step_frame();
        // A free body of mass 1 far from everything, steered by a second controller on the same view.
        pf::Object* target = g.game.create_object("Steered");
        target->set_position({2000.0f, 500.0f, 0.0f});
        auto* body = target->add_component<pf::RigidBody>();
        body->set_use_gravity(false);
        auto* icarus = g.cameras().ICARUS->add_component<IcarusControl>();
        const IcarusControl& real = *g.cameras().ICARUS->get_component<IcarusControl>();
        icarus->B2Bomber = target;
        icarus->IcarusCam = &g.satellite();
        icarus->Maskedlayers = real.Maskedlayers;
        icarus->Right = 300.0f;
        icarus->speed = 2.0f;
        icarus->power = 10.0f;
        g.game.step_frame();
        g.hold(g.pixel_of(c.zone));
        g.game.step_frame();  // one physics step with the finger down
        const float dt = 0.02f;
        const pf::Vec3 force = c.side == 0.0f ? pf::Vec3(0.0f)
                                              : pf::Vec3(c.side * 300.0f * 2.0f * dt, 0.0f, (50.0f + 10.0f) * 2.0f * dt);
        EXPECT_NEAR(pf::distance(body->velocity(), force * dt), 0.0f, 1e-4f) << c.zone;
    }
}

TEST(SatelliteSteering, TheBomberDriftsLeftWhileTheLeftZoneIsHeld) {
    SatelliteGame g;
    pf::Object* bomber = g.game.find(obj::BOMBERPLANE);
    // The satellite view off: its zones and controller are off too.
    EXPECT_EQ(g.game.find(names::SatelliteLeftZone), nullptr);
    g.cameras().SelectCameraICARUS();
    g.game.step_frame();
    const pf::Vec2 left = g.pixel_of(names::SatelliteLeftZone);
    const float x0 = bomber->position().x;
    g.hold(left);
    g.game.step_seconds(2.0);
    const float x1 = bomber->position().x;
    EXPECT_LT(x1, x0 - 0.5f);
    g.release(left);
}

}  // namespace
