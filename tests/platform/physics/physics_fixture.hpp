#pragma once
// A real physics world driven through pf::Game, with helpers that build bodies and colliders and a
// component that writes down every event it gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game.hpp"
#include "platform/physics/physics.hpp"

namespace phys_test {

using Journal = std::vector<std::string>;

// Notes events as "<receiver> <kind> <other>", e.g. "Ball collision Ground".
struct EventLog : pf::Component {
    Journal* journal = nullptr;
    std::vector<pf::Collision> collisions;
    explicit EventLog(Journal* j) : journal(j) {}
    void note(const char* kind, const pf::Collider& other) {
        journal->push_back(object().name() + " " + kind + " " + other.object().name());
    }
    void on_collision_enter(const pf::Collision& c) override {
        note("collision", *c.other);
        collisions.push_back(c);
    }
    void on_trigger_enter(pf::Collider& o) override { note("enter", o); }
    void on_trigger_stay(pf::Collider& o) override { note("stay", o); }
    void on_trigger_exit(pf::Collider& o) override { note("exit", o); }
};

enum class Body { None, Dynamic, Kinematic };

struct PhysicsWorld : ::testing::Test {
    pf::Game game;
    pf::Physics& physics = game.system<pf::Physics>();
    Journal journal;

    pf::Object* box(const std::string& name, const pf::Vec3& pos, const pf::Vec3& size, Body body = Body::None,
                    bool trigger = false, bool log = true) {
        pf::Object* o = game.create_object(name);
        o->set_position(pos);
        auto* c = o->add_component<pf::BoxCollider>(size);
        c->set_trigger(trigger);
        add_body(o, body);
        if (log) o->add_component<EventLog>(&journal);
        return o;
    }
    pf::Object* sphere(const std::string& name, const pf::Vec3& pos, float radius, Body body = Body::None,
                       bool trigger = false, bool log = true) {
        pf::Object* o = game.create_object(name);
        o->set_position(pos);
        auto* c = o->add_component<pf::SphereCollider>(radius);
        c->set_trigger(trigger);
        add_body(o, body);
        if (log) o->add_component<EventLog>(&journal);
        return o;
    }
    static void add_body(pf::Object* o, Body body) {
        if (body == Body::None) return;
        auto* rb = o->add_component<pf::RigidBody>();
        rb->set_kinematic(body == Body::Kinematic);
    }
    pf::Object* ground() { return box("Ground", {0, -0.5f, 0}, {100, 1, 100}); }

    std::size_t count(const std::string& line) const {
        std::size_t n = 0;
        for (const auto& l : journal) n += l == line;
        return n;
    }
    bool has(const std::string& line) const { return count(line) > 0; }
    void steps(int n) { game.step_frames(n); }
};

}  // namespace phys_test
