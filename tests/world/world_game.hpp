#pragma once
// A level with the real level state and the world's own templates (people, crowds, animals and what
// they leave), for the world's tests: `place` builds the test's objects into the scene.
#include <functional>
#include <string>
#include <utility>

#include "content/people_templates.hpp"
#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/DestructionTypes.hpp"
#include "platform/core/game.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "support/test_game.hpp"
#include "world/WorldTypes.hpp"

namespace worldtest {

struct WorldGame : testsupport::TestGame {
    explicit WorldGame(std::function<void(pf::Game&)> place, const char* units = "MAXUNITSON") {
        // The layers named as the game names them: masks built from names (a round's scan) see them.
        for (std::size_t i = 0; i < ::kLayerNames.size(); ++i)
            if (!::kLayerNames[i].empty()) pf::set_layer_name(static_cast<int>(i), ::kLayerNames[i]);
        register_destruction_types();
        register_world_types();
        content::register_people_templates(game);
        store().set_string(keys::MAXUNITS.name, units);
        build_level_scenes_with(std::move(place));
        load();
        game.step_frame();  // the level's own set-ups draw first; what a test places later draws alone
    }
    // Steps `seconds` of game time (the level starts slowed down, so frames are no measure).
    void run_for(double seconds) {
        const double end = game.time().time + seconds;
        ASSERT_TRUE(step_until([&] { return game.time().time >= end; }, seconds * 40 + 5));
    }
    // Every root object of that name that is active.
    int count(std::string_view name) const {
        int n = 0;
        for (const pf::Object* o : roots_named(name)) n += o->active();
        return n;
    }
};

// A flat static ground tagged "Ground" around the origin, its top at y = 0.
inline pf::Object* ground(pf::Game& g, float size = 400.0f) {
    pf::Object* o = g.create_object("TestGround");
    o->set_tag(tag::Ground);
    o->set_position({0.0f, -0.5f, 0.0f});
    o->add_component<pf::BoxCollider>(pf::Vec3(size, 1.0f, size));
    return o;
}

// A level with the real level state and the world's types only (no people templates): aircraft and
// helicopters placed by `place`, stepped by game time.
struct Sky : testsupport::TestGame {
    std::function<void(pf::Game&)> place;
    explicit Sky(std::function<void(pf::Game&)> p) : place(std::move(p)) {
        register_world_types();
        build_level_scenes_with([this](pf::Game& g) { place(g); });
        load();
    }
    void run_for(double seconds) { step_game_seconds(seconds); }
};

// A unit box on a kinematic body without gravity under `parent`: a part of an aircraft or a wreck.
inline pf::Object* kinematic_part(pf::Game& g, pf::Object* parent, const char* name) {
    pf::Object* o = g.create_object(name, parent);
    o->add_component<pf::BoxCollider>(pf::Vec3(1.0f));
    auto* b = o->add_component<pf::RigidBody>();
    b->set_kinematic(true);
    b->set_use_gravity(false);
    return o;
}

}  // namespace worldtest
