#pragma once
// The shared test game with the weapons bay, for the drop, impact and ending tests: counts of created
// objects by name, the weapons bay, and the sounds started while it runs until a condition holds.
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

    BomberWeaponControl& bay() const { return component<BomberWeaponControl>(obj::Bombdrop); }

    // Arms a kind as the selector does when stepping forward onto it.
    void select(int kind) {
        bay().BombSelect = static_cast<float>(kind - 1);
        bay().BombNukeMissileSellect();
    }

    int count(std::string_view name) const { return static_cast<int>(roots_named(name).size()); }

    // Steps frames until `done` holds or `limit` seconds of game time have passed, noting the sounds
    // started; returns the game time it took.
    double run_until(const std::function<bool()>& done, double limit) {
        const double t0 = game.time().time;
        step_until(done, limit, [this] { note_sounds(); });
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
