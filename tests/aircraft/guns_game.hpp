#pragma once
// The shared test game with the bomber's guns, for the gun and round tests: stocks in the store, the
// guns chosen (0.3 s into the level), and a finger held on an aiming spot or let go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aircraft/AnroidMoveArrowcontrol.hpp"
#include "aircraft/BomberAAA.hpp"
#include "contract/RoundPool.hpp"
#include "aircraft_game.hpp"
#include "content/gun_objects.hpp"
#include "content/gun_templates.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"

namespace gunstest {

struct GunGame : aircrafttest::AircraftGame {
    // Loads the level and runs until the guns are chosen.
    void start() {
        load();
        step_game_seconds(0.4);
    }
    BomberAAA& guns() const { return component<BomberAAA>(obj::Bombdrop); }
    AnroidMoveArrowcontrol& flight() const { return component<AnroidMoveArrowcontrol>(obj::BOMBERPLANE); }
    pf::Input& input() { return game.system<pf::Input>(); }

    // A pixel whose aiming ray (taken 100 pixels above the touch) meets the centre of an aiming spot
    // in view; `spot` receives that spot.
    pf::Vec2 spot_pixel(pf::Object** spot = nullptr) {
        auto* cam = game.find(obj::Main_Camera)->get_component<pf::Camera>();
        std::vector<pf::Object*> spots;
        game.find_all_with_tag(tag::AAtarget, spots);
        for (pf::Object* s : spots) {
            const pf::Vec3 p = cam->world_to_screen_point(s->position());
            // Between the steering zones, which take the screen's left and right edges.
            const float w = cam->pixel_width();
            if (p.z > 0 && p.x > 0.32f * w && p.x < 0.68f * w && p.y > 150 && p.y < cam->pixel_height() - 50) {
                if (spot) *spot = s;
                return {p.x, p.y - BomberAAA::kAimAbovePixels};
            }
        }
        ADD_FAILURE() << "no aiming spot in view";
        return {0, 0};
    }
    void touch(const pf::Vec2& pixel) {
        pf::InputAction a;
        a.kind = pf::InputAction::Kind::TouchDown;
        a.time = game.time().time;
        a.position = pixel;
        input().script(a);
    }
    void release() {
        pf::InputAction a;
        a.kind = pf::InputAction::Kind::TouchUp;
        a.time = game.time().time;
        a.position = input().mouse_position();
        input().script(a);
    }
    // Selects a gun (its WeaponSelect value) and one of its types (0 standard .. 3 type 3).
    void choose(std::size_t gun, std::size_t type) {
        BomberAAA& g = guns();
        g.WeaponSelect = static_cast<float>(BomberAAA::kGuns[gun].select);
        g.CheckAAweapons();
        while (BomberAAA::kGuns[gun].types[type].flag && !(g.*BomberAAA::kGuns[gun].types[type].flag)) {
            switch (gun) {
                case BomberAAA::kGatling: g.SwithAAammoTypesGatling(); break;
                case BomberAAA::kFiftyCal: g.SwithAAammoTypesAA(); break;
                default: g.SwithAAammoTypesValcan(); break;
            }
        }
    }
    std::uint64_t steps() { return game.system<pf::Physics>().steps(); }
};

}  // namespace gunstest
