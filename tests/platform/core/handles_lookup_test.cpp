// Handles after destroy and slot reuse; lookups by name and tag; hierarchy and transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/game.hpp"

namespace {

struct Marker : pf::Component {};

TEST(Handles, ReadEmptyAfterDestroyAndAfterSlotReuse) {
    pf::Game g;
    pf::Object* a = g.create_object("A");
    auto* m = a->add_component<Marker>();
    pf::Handle<pf::Object> ha(a);
    pf::Handle<Marker> hm(m);
    EXPECT_EQ(ha.get(), a);
    EXPECT_EQ(hm.get(), m);
    g.destroy(a);
    EXPECT_TRUE(ha);  // readable until the end of the frame
    g.step_frame();
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hm);
    // The freed slots are reused by new objects; the old handles still read empty.
    pf::Object* b = g.create_object("B");
    auto* m2 = b->add_component<Marker>();
    EXPECT_EQ(b->id().index, ha.id().index);
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hm);
    EXPECT_EQ(pf::Handle<Marker>(m2).get(), m2);
}

TEST(Handles, ComponentDestroyLeavesObject) {
    pf::Game g;
    pf::Object* a = g.create_object("A");
    pf::Handle<Marker> hm(a->add_component<Marker>());
    g.destroy(hm.get());
    g.step_frame();
    EXPECT_FALSE(hm);
    EXPECT_EQ(a->get_component<Marker>(), nullptr);
    EXPECT_EQ(g.find("A"), a);
}

TEST(Lookup, ByNameAndTagSeeActiveObjectsInCreationOrder) {
    pf::Game g;
    pf::Object* first = g.create_object("Same");
    pf::Object* second = g.create_object("Same");
    first->set_tag("Enemy");
    second->set_tag("Enemy");
    EXPECT_EQ(g.find("Same"), first);
    EXPECT_EQ(g.find_with_tag("Enemy"), first);
    first->set_active(false);
    EXPECT_EQ(g.find("Same"), second);
    EXPECT_EQ(g.find_with_tag("Enemy"), second);
    // Re-tagging moves an object between tag lists at once; tags are case-sensitive.
    second->set_tag("Untagged");
    EXPECT_EQ(g.find_with_tag("Enemy"), nullptr);
    EXPECT_EQ(g.find_with_tag("enemy"), nullptr);
    first->set_active(true);
    std::vector<pf::Object*> all;
    g.find_all_with_tag("Enemy", all);
    EXPECT_EQ(all, std::vector<pf::Object*>{first});
    // An object under an inactive parent is inactive.
    pf::Object* parent = g.create_object("P");
    pf::Object* kid = g.create_object("Kid", parent);
    EXPECT_EQ(g.find("Kid"), kid);
    EXPECT_EQ(g.find("P/Kid"), kid);
    parent->set_active(false);
    EXPECT_EQ(g.find("Kid"), nullptr);
    EXPECT_FALSE(kid->active());
    EXPECT_TRUE(kid->active_self());
    // Renaming re-indexes.
    second->set_name("Other");
    EXPECT_EQ(g.find("Other"), second);
}

TEST(Lookup, UntaggedObjectsAreFoundInCreationOrderToo) {
    pf::Game g;
    pf::Object* a = g.create_object("A");
    pf::Object* b = g.create_object("B");
    pf::Object* c = g.create_object("C");
    a->set_tag("Enemy");
    EXPECT_EQ(g.find_with_tag("Untagged"), b);
    c->set_tag("Enemy");
    a->set_tag("Untagged");  // back, ahead of b in creation order
    EXPECT_EQ(g.find_with_tag("Untagged"), a);
    b->set_active(false);
    std::vector<pf::Object*> all;
    g.find_all_with_tag("Untagged", all);
    EXPECT_EQ(all, std::vector<pf::Object*>{a});
    g.destroy(a);
    EXPECT_EQ(g.find_with_tag("Untagged"), nullptr) << "an object being destroyed is not found";
    g.step_frame();
    b->set_active(true);
    EXPECT_EQ(g.find_with_tag("Untagged"), b);
    all.clear();
    g.find_all_with_tag("Enemy", all);
    EXPECT_EQ(all, std::vector<pf::Object*>{c});
}

// Many objects of one name and tag come and go in any order (a blast's effects, the parts it untags,
// some tagged back or renamed back): the lookups keep answering with the first in creation order, and
// every tagged one in creation order, as the objects stand after each change.
TEST(Lookup, ManyOfOneNameAndTagComingAndGoingStayInCreationOrder) {
    pf::Game g;
    constexpr int kObjects = 300;
    std::vector<pf::Object*> objs;
    for (int i = 0; i < kObjects; ++i) {
        objs.push_back(g.create_object("Same"));
        objs.back()->set_tag("Enemy");
    }
    std::vector<bool> named(kObjects, true), tagged(kObjects, true), gone(kObjects, false);
    auto check = [&](int step) {
        SCOPED_TRACE(step);
        pf::Object* first = nullptr;
        std::vector<pf::Object*> want;
        for (int i = 0; i < kObjects; ++i) {
            if (gone[i]) continue;
            if (named[i] && !first) first = objs[i];
            if (tagged[i]) want.push_back(objs[i]);
        }
        EXPECT_EQ(g.find("Same"), first);
        EXPECT_EQ(g.find_with_tag("Enemy"), want.empty() ? nullptr : want.front());
        std::vector<pf::Object*> all;
        g.find_all_with_tag("Enemy", all);
        EXPECT_EQ(all, want);
    };
    std::uint32_t r = 12345;
    auto next = [&r](int n) {
        r = r * 1664525u + 1013904223u;
        return static_cast<int>((r >> 8) % static_cast<std::uint32_t>(n));
    };
    for (int step = 0; step < 1200; ++step) {
        const int i = next(kObjects);
        if (gone[i]) continue;
        switch (next(5)) {
            case 0:  // untagged, as a blast untags a broken part, or tagged back
                tagged[i] = !tagged[i];
                objs[i]->set_tag(tagged[i] ? "Enemy" : "Untagged");
                break;
            case 1:  // renamed, or back to its name
                named[i] = !named[i];
                objs[i]->set_name(named[i] ? "Same" : "Renamed");
                break;
            case 2:  // destroyed, gone after the frame
                gone[i] = true;
                g.destroy(objs[i]);
                g.step_frame();
                break;
            default:
                break;
        }
        if (step % 7 == 0) check(step);
    }
    check(-1);
    // All but the last few go: the lists close up and still answer.
    for (int i = 0; i + 3 < kObjects; ++i)
        if (!gone[i]) {
            gone[i] = true;
            g.destroy(objs[i]);
        }
    g.step_frame();
    check(-2);
}

// Component lookups by base type, derived types first in list order, and through a second base.
struct Base : pf::Component {};
struct Derived : Base {};
struct Interface {
    virtual ~Interface() = default;
    int value = 7;
};
struct WithInterface : pf::Component, Interface {};

TEST(Lookup, ComponentsByBaseTypeInListOrder) {
    pf::Game g;
    for (int round = 0; round < 2; ++round) {  // the second round asks about known types
        SCOPED_TRACE(round);
        pf::Object* o = g.create_object("O");
        auto* m = o->add_component<Marker>();
        auto* d = o->add_component<Derived>();
        auto* b = o->add_component<Base>();
        auto* w = o->add_component<WithInterface>();
        EXPECT_EQ(o->get_component<Marker>(), m);
        EXPECT_EQ(o->get_component<Base>(), d) << "the first that is a Base";
        EXPECT_EQ(o->get_component<Derived>(), d);
        EXPECT_EQ(o->get_component<WithInterface>(), w);
        Interface* i = o->get_component<Interface>();
        ASSERT_EQ(i, static_cast<Interface*>(w));
        EXPECT_EQ(i->value, 7);
        std::vector<Base*> bases;
        o->get_components(bases);
        EXPECT_EQ(bases, (std::vector<Base*>{d, b}));
        pf::Object* plain = g.create_object("Plain");
        plain->add_component<Marker>();
        EXPECT_EQ(plain->get_component<Base>(), nullptr);
        EXPECT_EQ(plain->get_component<Interface>(), nullptr);
    }
}

TEST(Lookup, ComponentsOnAncestorsAndDescendants) {
    pf::Game g;
    pf::Object* root = g.create_object("Root");
    pf::Object* mid = g.create_object("Mid", root);
    pf::Object* leaf = g.create_object("Leaf", mid);
    auto* top = root->add_component<Marker>();
    auto* low = leaf->add_component<Marker>();
    EXPECT_EQ(leaf->get_component_in_parent<Marker>(), low);
    EXPECT_EQ(mid->get_component_in_parent<Marker>(), top);
    EXPECT_EQ(mid->get_component_in_children<Marker>(), low);
    leaf->set_active(false);
    EXPECT_EQ(mid->get_component_in_children<Marker>(), nullptr);
    EXPECT_EQ(mid->get_component_in_children<Marker>(true), low);
    std::vector<Marker*> all;
    g.find_all_of_type(all);
    EXPECT_EQ(all, std::vector<Marker*>{top});
}

void expect_near(const pf::Vec3& a, const pf::Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldPoseThroughParentsAndDetach) {
    pf::Game g;
    pf::Object* p = g.create_object("P");
    p->set_position({10, 0, 0});
    p->set_euler({0, 90, 0});  // yaw right: forward (+Z) turns to +X
    expect_near(p->forward(), {1, 0, 0});
    pf::Object* c = g.create_object("C", p);
    c->set_local_position({0, 0, 5});
    expect_near(c->position(), {15, 0, 0});
    c->detach();
    EXPECT_EQ(c->parent(), nullptr);
    expect_near(c->position(), {15, 0, 0});
    expect_near(c->forward(), {1, 0, 0});
    // Re-parent keeping the world pose.
    c->set_parent(p);
    expect_near(c->local_position(), {0, 0, 5});
    // Euler round trip in the fixed order.
    pf::Vec3 e{30, 45, 60};
    pf::Vec3 back = pf::euler_from_quat(pf::quat_from_euler(e));
    expect_near(back, e);
}

// A turn and a stride in one move leave the object exactly where set_rotation and then translate
// would, at the top of the hierarchy and under a turned, scaled, moved parent; its children follow,
// and a watched object is reported once.
TEST(Transform, TurnAndTranslateIsSetRotationThenTranslateExactly) {
    pf::Game g;
    pf::Object* parent = g.create_object("Parent");
    parent->set_position({3.25f, -1.5f, 7.0f});
    parent->set_euler({10.0f, 123.0f, -4.0f});
    parent->set_local_scale({1.5f, 0.75f, 2.0f});
    for (pf::Object* up : {static_cast<pf::Object*>(nullptr), parent}) {
        pf::Object* a = g.create_object("A", up);
        pf::Object* b = g.create_object("B", up);
        pf::Object* a_child = g.create_object("Limb", a);
        pf::Object* b_child = g.create_object("Limb", b);
        for (pf::Object* o : {a, b}) {
            o->set_position({-17.3f, 0.05f, 211.9f});
            o->set_euler({0.0f, 33.3f, 0.0f});
        }
        a_child->set_local_position({0.1f, 1.2f, 0.0f});
        b_child->set_local_position({0.1f, 1.2f, 0.0f});
        a->set_change_watched(true);
        std::vector<pf::Id> out;
        g.take_changed_objects(out);
        for (int i = 0; i < 20; ++i) {
            const pf::Quat q = pf::slerp_unclamped(a->rotation(), pf::look_rotation({1.0f, 0.0f, 0.3f * i - 2.0f}), 0.07f);
            const pf::Vec3 step = pf::kForward * (0.02f * 3.1f * 2.25f * (0.9f + 0.01f * i));
            a->turn_and_translate(q, step);
            b->set_rotation(q);
            b->translate(step);
            EXPECT_TRUE(a->local_position() == b->local_position()) << i;
            EXPECT_TRUE(a->local_rotation() == b->local_rotation()) << i;
            EXPECT_TRUE(a->position() == b->position()) << i;
            EXPECT_TRUE(a->rotation() == b->rotation()) << i;
            EXPECT_TRUE(a_child->position() == b_child->position()) << i;
        }
        g.take_changed_objects(out);
        EXPECT_EQ(out, (std::vector<pf::Id>{a->id()}));
    }
}

TEST(Transform, RotationAboutDegenerateAxisTurnsNothing) {
    pf::Game g;
    pf::Object* o = g.create_object("O");
    o->set_euler({10, 20, 30});
    pf::Quat before = o->rotation();
    const float nan = std::nanf("");
    const pf::Vec3 axes[] = {{0, 0, 0}, {1e-9f, 0, 0}, {nan, 0, 0}, {INFINITY, 1, 0}};
    for (const auto& axis : axes) {
        o->rotate(axis, 45.0f);
        o->rotate(axis, 45.0f, pf::Space::World);
        o->rotate_around({1, 1, 1}, axis, 30.0f);
        EXPECT_EQ(o->rotation(), before);
    }
    o->rotate(pf::Vec3{0, 1, 0}, nan);
    EXPECT_EQ(o->rotation(), before);
}

TEST(Transform, RotationAboutHugeAxisTurnsAboutItsDirection) {
    pf::Game g;
    pf::Object* big = g.create_object("Big");
    pf::Object* unit = g.create_object("Unit");
    big->rotate(pf::Vec3{3e30f, 3e30f, -3e30f}, 40.0f);
    unit->rotate(pf::Vec3{1, 1, -1}, 40.0f);
    const pf::Quat a = big->rotation(), b = unit->rotation();
    EXPECT_NEAR(glm::length(a), 1.0f, 1e-5f) << "still a rotation";
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f);
}

TEST(Layers, NamedMasks) {
    pf::set_layer_name(9, "TestLayerNine");
    EXPECT_EQ(pf::layer_index("TestLayerNine"), 9);
    EXPECT_EQ(pf::layer_mask({"Default", "TestLayerNine", "NoSuchLayer"}), (1u << 0) | (1u << 9));
    pf::Game g;
    pf::Object* o = g.create_object("O");
    o->set_layer("TestLayerNine");
    EXPECT_EQ(o->layer(), 9);
}

}  // namespace
