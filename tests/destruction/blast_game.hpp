#pragma once
// The shared test game (support/test_game.hpp) in a level scene ("LevelControl" with the level state
// and the object pool, the blast templates), and helpers that place destructibles with real physics
// bodies and set off blasts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "destruction/DetonatorForce.hpp"
#include "platform/physics/physics.hpp"
#include "support/test_game.hpp"

namespace blasttest {

enum class Kind { Small, Bomb, Nuke, Toxic };

struct BlastFixture : ::testing::Test, testsupport::TestGame {
    LevelPointControl* lpc = nullptr;
    float r = 40.0f;

    BlastFixture() : TestGame("blast") {}
    void SetUp() override { reload(); }
    // A fresh level, run past its first display pass.
    void reload() {
        load(scene::AREA2);
        game.step_seconds(0.2);
        lpc = &level();
    }
    // Scan radii of the object and people passes.
    float object_scan(Kind k) const { return k == Kind::Nuke ? r / 1.5f : r; }

    // A destructible with a box collider and a kinematic body, tagged and on a layer. The box reaches
    // into `reach` (the scan radius) when the object stands beyond it.
    pf::Object* thing(std::string_view tag, const pf::Vec3& at, float reach, std::string_view layer_name = layer::Default) {
        pf::Object* o = game.create_object(std::string(tag) + "Thing");
        o->set_tag(tag);
        o->set_layer(::layer_index(layer_name));
        o->set_position(at);
        const float half = std::max(0.5f, glm::length(at) - reach + 1.0f);
        o->add_component<pf::BoxCollider>(pf::Vec3(2 * half));
        auto* body = o->add_component<pf::RigidBody>();
        body->set_kinematic(true);
        body->set_use_gravity(false);
        return o;
    }
    // A free body (dynamic, no gravity) for the pushes.
    pf::Object* loose(std::string_view name, const pf::Vec3& at, std::string_view layer_name) {
        pf::Object* o = game.create_object(name);
        o->set_layer(::layer_index(layer_name));
        o->set_position(at);
        o->add_component<pf::SphereCollider>(0.5f);
        o->add_component<pf::RigidBody>()->set_use_gravity(false);
        return o;
    }
    // A blast of a kind at `at`, set up by `more`, created now (its damage pass runs at the next frame).
    DetonatorForce* blast(Kind kind, const pf::Vec3& at = pf::Vec3(0.0f),
                          const std::function<void(DetonatorForce&)>& more = {}) {
        pf::Object* o = game.create_object("Explosion");
        o->set_active(false);
        o->set_position(at);
        auto* b = o->add_component<DetonatorForce>();
        b->radius = r;
        b->power = 10.0f;
        b->BOMBNUKE = kind == Kind::Bomb || kind == Kind::Nuke || kind == Kind::Toxic;
        b->NUKE = kind == Kind::Nuke;
        b->TOXIC = kind == Kind::Toxic;
        if (more) more(*b);
        o->set_active(true);
        return b;
    }
    void effects(bool on) { game.prefs().set_string(keys::ALLEFFECTS.name, on ? "EFFECTSON" : "EFFECTSOFF"); }
};

// The last damage stage that ran on the object's component C, or "-".
template <class C>
std::string stage_of(const pf::Object& o) {
    const C* c = o.get_component<C>();
    return c && c->stages.last_stage ? c->stages.last_stage : "-";
}

}  // namespace blasttest
