#pragma once
// The level fixture with the weapons bay, for the drop, impact and ending tests: counts of created
// objects by name, the weapons bay and a way to run until a condition holds.
#include <functional>
#include <string_view>
#include <vector>

#include "aircraft/BomberWeaponControl.hpp"
#include "aircraft_game.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/game.hpp"

namespace weaponstest {

struct WeaponsGame : aircrafttest::AircraftGame {
    // Loads the level and runs past the weapons bay's start (kind 1 armed at 0.2 s).
    void start(std::string_view scene_name = scene::AREA2) {
        load(scene_name);
        skip_slow_start();
        game.step_seconds(0.3);
    }

    BomberWeaponControl& bay() const {
        return *game.find(obj::Bombdrop)->get_component<BomberWeaponControl>();
    }

    // Arms a kind as the selector does when stepping forward onto it.
    void select(int kind) {
        bay().BombSelect = static_cast<float>(kind - 1);
        bay().BombNukeMissileSellect();
    }

    // Root objects of that name (weapons and explosions are created at the root).
    std::vector<pf::Object*> roots_named(std::string_view name) const {
        std::vector<pf::Object*> roots, out;
        game.roots(roots);
        for (pf::Object* r : roots)
            if (r->name() == name) out.push_back(r);
        return out;
    }
    int count(std::string_view name) const { return static_cast<int>(roots_named(name).size()); }

    // Steps frames until `done` holds or `limit` seconds of game time have passed; returns the game
    // time it took.
    double run_until(const std::function<bool()>& done, double limit) {
        const double t0 = game.time().time;
        while (!done() && game.time().time - t0 < limit) {
            game.step_frame();
            note_sounds();
        }
        return game.time().time - t0;
    }

    // Every sound started while run_until ran, in order.
    std::vector<pf::Voice> started;

private:
    void note_sounds() {
        const auto& audio = game.system<pf::Audio>();
        for (const pf::AudioEvent& e : audio.events()) {
            if (e.seq <= seen_ || e.kind != pf::AudioEvent::Kind::Start) continue;
            started.push_back(e.voice);
        }
        seen_ = audio.last_event_seq();
    }
    std::uint64_t seen_ = 0;
};

}  // namespace weaponstest
