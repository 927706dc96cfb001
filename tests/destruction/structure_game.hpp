#pragma once
// The shared test game (support/test_game.hpp) in a level scene of the level objects on a real
// physics world with a ground tagged "Ground", and the grey-box templates and debris effects of the
// content, for the breakable parts of buildings. The bomber's clean-up volume follows 120 behind it
// (it starts at the origin and flies along +z): tests place things ahead of it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/blast_templates.hpp"
#include "content/content.hpp"
#include "content/level_objects.hpp"
#include "content/structure_templates.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/renderer.hpp"
#include "support/test_game.hpp"

namespace structtest {

inline const pf::Quat kUpright{1.0f, 0.0f, 0.0f, 0.0f};
// Long enough for the routines of one case to end before the next.
inline constexpr double kDebrisGone = 0.2;

struct StructureScene : ::testing::Test, testsupport::TestGame {
    StructureScene() : TestGame("structures") {}

    void SetUp() override {
        content::register_all(game);  // every template, the clip table, the level scenes
        game.register_scene(scene::AREA3, [](pf::Game& g) {
            content::build_level_objects(g);
            pf::Object* ground = g.create_object("Ground");
            ground->set_tag(tag::Ground);
            ground->set_position({0.0f, -0.5f, 0.0f});
            ground->add_component<pf::BoxCollider>(pf::Vec3(1200.0f, 1.0f, 1200.0f));
        });
        load(scene::AREA3);
        skip_slow_start();  // game time runs at once
        game.step_seconds(0.3);  // the pool fills
    }

    // A template from the content, set up (its first frame has run).
    pf::Object* make(std::string_view name, const pf::Vec3& at = pf::Vec3(0.0f, 5.0f, 0.0f)) {
        pf::Object* o = game.instantiate(name, at, kUpright);
        EXPECT_NE(o, nullptr) << name;
        game.step_frame();
        return o;
    }
    // A bare object carrying component C (and a kinematic body, as blasts need), set up.
    template <class C>
    C* bare(std::string_view tag_name = tag::Untagged) {
        pf::Object* o = game.create_object("Bare");
        o->set_tag(tag_name);
        o->add_component<pf::RigidBody>()->set_kinematic(true);
        C* c = o->add_component<C>();
        game.step_frame();
        return c;
    }

    // Active objects of that name in the scene (not yet removed).
    int count(std::string_view name) const {
        std::vector<pf::Object*> roots;
        game.roots(roots);
        int n = 0;
        std::vector<pf::Object*> stack(roots.begin(), roots.end());
        while (!stack.empty()) {
            pf::Object* o = stack.back();
            stack.pop_back();
            if (o->active() && !o->destroy_requested() && o->name() == name) ++n;
            for (pf::Object* c : o->children()) stack.push_back(c);
        }
        return n;
    }
    // Pooled objects of one list now in use.
    static int in_use(const std::vector<pf::Handle<pf::Object>>& list) {
        int n = 0;
        for (const auto& h : list) n += h && h->active();
        return n;
    }
    void force(std::initializer_list<int> ints) {
        for (int v : ints) game.random().force_int(v);
    }
};

inline bool falls(const pf::Object* o) {
    const auto* rb = o ? o->get_component<pf::RigidBody>() : nullptr;
    return rb && !rb->is_kinematic() && rb->use_gravity();
}
inline std::string mesh_name(const pf::Object* o) {
    const auto* mr = o ? o->get_component<pf::MeshRenderer>() : nullptr;
    return mr && mr->mesh() ? mr->mesh()->name() : "-";
}
inline std::string material_name(const pf::Object* o) {
    const auto* mr = o ? o->get_component<pf::MeshRenderer>() : nullptr;
    return mr && mr->shared_material() ? mr->shared_material()->name : "-";
}
inline bool drawn(const pf::Object* o) {
    const auto* mr = o ? o->get_component<pf::MeshRenderer>() : nullptr;
    return mr && mr->enabled();
}

}  // namespace structtest
