#pragma once
// A level with the real level state and the bomber, the air defences' types registered by name, and
// helpers to place what a test needs. Game time is stepped from the end of the bomber's slow start.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "destruction/DestructionTypes.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "support/test_game.hpp"
#include "world/WorldTypes.hpp"

namespace airdef {

// Counts the enables of its object (a pooled round's shots) with the game time of each.
class EnableLog : public pf::Component {
public:
    std::vector<double>* times = nullptr;
    void on_enable() override {
        if (times) times->push_back(time().time);
    }
};

struct Game : testsupport::TestGame {
    std::function<void(pf::Game&)> place;
    explicit Game(std::function<void(pf::Game&)> p = {}) : place(std::move(p)) {
        register_world_types();
        register_destruction_types();
        build_level_scenes_with([this](pf::Game& g) {
            if (place) place(g);
        });
        load();
        game.step_frame();
        skip_slow_start();
    }
    void run_for(double seconds) { step_game_seconds(seconds); }

    // A collider on an object of that tag, for calling trigger and collision handlers directly.
    pf::Collider& tagged(std::string_view tag) {
        pf::Object* o = game.create_object(std::string("Hit") + std::string(tag));
        o->set_tag(tag);
        return *o->add_component<pf::SphereCollider>(0.1f);
    }
    std::size_t roots(std::string_view name) const { return roots_named(name).size(); }
};

}  // namespace airdef
