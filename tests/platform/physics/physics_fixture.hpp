#pragma once
// A real physics world driven through pf::Game, with helpers that build bodies and colliders and a
// component that writes down every event it gets.
#include <gtest/gtest.h>

#include <functional>
#include <random>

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

    // Makes a probe (a trigger, or a solid body without gravity, its size grown by a factor) at a place.
    using MakeProbe = std::function<pf::Object*(const std::string& name, const pf::Vec3& at, float grow, bool trigger)>;
    // Over 300 poses of every kind (the probe before a face, an edge or a corner of a turned box, and
    // inside it), a trigger probe hears the box enter exactly where a solid probe of the same size and
    // pose meets the same box with a collision. `draw` draws a pose's probe (its size and turn) and
    // returns its maker. Poses where a probe 1 % larger or smaller would meet it otherwise are left out.
    void expect_triggers_touch_where_contacts_would(unsigned seed, const std::function<MakeProbe(std::mt19937&)>& draw) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f), size(0.2f, 4.0f);
        std::vector<std::string> poses;
        for (int i = 0; i < 300; ++i) {
            const pf::Vec3 box_size(size(rng), size(rng), size(rng));
            const pf::Vec3 offset = pf::Vec3(unit(rng), unit(rng), unit(rng)) * 3.0f;
            const pf::Quat box_turn = glm::normalize(pf::Quat(unit(rng) + 1.5f, unit(rng), unit(rng), unit(rng)));
            const MakeProbe probe = draw(rng);
            const std::string id = std::to_string(i);
            // Each kind of meeting in its own place: the trigger, then solid probes of three sizes.
            auto place = [&](const std::string& name, int slot, float grow, bool trigger) {
                const pf::Vec3 at(static_cast<float>(i) * 30.0f, 0, static_cast<float>(slot) * 30.0f);
                box("Box" + name, at, box_size, Body::Kinematic, false, false)->set_rotation(box_turn);
                pf::Object* p = probe("Probe" + name, at + offset, grow, trigger);
                if (!trigger) p->get_component<pf::RigidBody>()->set_use_gravity(false);
            };
            place(id, 0, 1.0f, true);
            place(id + "solid", 1, 1.0f, false);
            place(id + "larger", 2, 1.01f, false);
            place(id + "smaller", 3, 0.99f, false);
            poses.push_back(id);
        }
        steps(1);
        int touching = 0, apart = 0, compared = 0;
        for (const std::string& p : poses) {
            const bool larger = has("Probe" + p + "larger collision Box" + p + "larger");
            const bool smaller = has("Probe" + p + "smaller collision Box" + p + "smaller");
            if (larger != smaller) continue;
            ++compared;
            const bool contact = has("Probe" + p + "solid collision Box" + p + "solid");
            const bool heard = has("Probe" + p + " enter Box" + p);
            EXPECT_EQ(heard, contact) << "pose " << p;
            (contact ? touching : apart) += 1;
        }
        EXPECT_GT(touching, 60);  // both kinds well represented
        EXPECT_GT(apart, 60);
        EXPECT_GT(compared, 280);
    }
};

}  // namespace phys_test
