// Ray casts and sphere overlaps against real worlds: filters, order, exact shapes, and changes the
// game makes between steps.
#include <algorithm>
#include <ostream>

#include "physics_fixture.hpp"

namespace {

using namespace phys_test;
using pf::Vec3;

std::vector<std::string> names(const std::vector<pf::Collider*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->object().name());
    return out;
}

TEST_F(PhysicsWorld, OverlapTakesTriggersLeavesOutInactiveAndDisabledInCreationOrder) {
    sphere("C", {3, 0, 0}, 0.5f, Body::None, false, false);
    box("A", {-3, 0, 0}, {1, 1, 1}, Body::None, true, false);  // a trigger
    box("Far", {30, 0, 0}, {1, 1, 1}, Body::None, false, false);
    box("B", {0, 2, 0}, {1, 1, 1}, Body::Dynamic, false, false);
    pf::Object* off = box("Off", {0, 0, 1}, {1, 1, 1}, Body::None, false, false);
    pf::Object* disabled = box("Disabled", {0, 0, -1}, {1, 1, 1}, Body::None, false, false);
    off->set_active(false);
    disabled->get_component<pf::BoxCollider>()->set_enabled(false);
    std::vector<pf::Collider*> out{nullptr, nullptr};  // a reused buffer is cleared first
    EXPECT_EQ(physics.overlap_sphere({0, 0, 0}, 5, pf::kAllLayers, out), 3u);
    EXPECT_EQ(names(out), (std::vector<std::string>{"C", "A", "B"}));
    // Changes are seen by the very next query, with no step in between.
    off->set_active(true);
    game.find("C")->set_layer(7);
    game.find("A")->get_component<pf::BoxCollider>()->set_enabled(false);
    physics.overlap_sphere({0, 0, 0}, 5, ~pf::layer_bit(7), out);
    EXPECT_EQ(names(out), (std::vector<std::string>{"B", "Off"}));
    physics.overlap_sphere({0, 0, 0}, 5, pf::layer_bit(7), out);
    EXPECT_EQ(names(out), (std::vector<std::string>{"C"}));
}

// Exact shapes: a probe sphere of radius 0.5 just inside and just outside each shape.
struct ShapeCase {
    const char* what;
    Vec3 touching;
    Vec3 apart;
};

class OverlapShapes : public PhysicsWorld, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(OverlapShapes, SphereAgainstEachShapeIsExact) {
    const ShapeCase& sc = GetParam();
    pf::Object* o = game.create_object("Shape");
    o->set_position({10, 0, 0});
    o->set_euler({0, 90, 0});  // the shape's local x runs along world -z
    std::string what = sc.what;
    if (what == "box") o->add_component<pf::BoxCollider>(Vec3(2, 1, 4));
    if (what == "sphere") o->add_component<pf::SphereCollider>(1.0f);
    if (what == "capsule") o->add_component<pf::CapsuleCollider>(0.5f, 3.0f, pf::CapsuleCollider::Axis::X);
    if (what == "mesh" || what == "hull") {
        auto* m = o->add_component<pf::MeshCollider>();
        // A square of side 2 in the local xz plane (two triangles facing up).
        m->set_mesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 2, 1, 0, 3, 2});
        m->set_convex(what == "hull");
    }
    std::vector<pf::Collider*> out;
    const Vec3 base{10, 0, 0};
    EXPECT_EQ(physics.overlap_sphere(base + sc.touching, 0.5f, pf::kAllLayers, out), 1u) << sc.what;
    EXPECT_EQ(physics.overlap_sphere(base + sc.apart, 0.5f, pf::kAllLayers, out), 0u) << sc.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, OverlapShapes,
                         ::testing::Values(ShapeCase{"box", {0, 0, -1.45f}, {0, 0, -1.55f}},     // half x = 1
                                           ShapeCase{"box", {2.45f, 0, 0}, {2.55f, 0, 0}},       // half z = 2
                                           ShapeCase{"box", {2.3f, 0.8f, 0}, {2.4f, 0.9f, 0}},   // by an edge
                                           ShapeCase{"sphere", {0, 1.45f, 0}, {0, 1.55f, 0}},
                                           ShapeCase{"capsule", {0, 0, -1.95f}, {0, 0, -2.05f}},  // tip at 1.5
                                           ShapeCase{"capsule", {0, 0.95f, -0.5f}, {0, 1.05f, -0.5f}},
                                           ShapeCase{"mesh", {0.5f, 0.45f, 0}, {0.5f, 0.55f, 0}},
                                           ShapeCase{"hull", {0.5f, 0.45f, 0}, {0.5f, 0.6f, 0}}));

TEST_F(PhysicsWorld, RayHitsTheNearestSkipsTriggersUnlessAskedAndNeverTheCaster) {
    box("Wall", {0, 0, 10}, {4, 4, 1}, Body::None, false, false);
    box("Near", {0, 0, 5}, {1, 1, 1}, Body::None, false, false);
    box("Zone", {0, 0, 2}, {1, 1, 1}, Body::None, true, false);
    pf::Object* plane = box("Plane", {0, 0, 0}, {1, 1, 1}, Body::Kinematic, false, false);
    pf::Object* wing = game.create_object("Wing", plane);
    wing->set_local_position({0, 0, 0.8f});
    wing->add_component<pf::BoxCollider>(Vec3(0.5f));
    pf::RaycastHit hit;
    // From inside the plane: with the plane as caster its own colliders (the wing too) are skipped.
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 2}, 100, pf::kAllLayers, hit, pf::QueryTriggers::Ignore, plane));
    EXPECT_EQ(hit.object()->name(), "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.rigidbody(), nullptr);
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, pf::kAllLayers, hit, pf::QueryTriggers::Collide, plane));
    EXPECT_EQ(hit.object()->name(), "Zone");
    // Without a caster the wing is hit (the ray starts inside the plane's own box, which never counts).
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, pf::kAllLayers, hit));
    EXPECT_EQ(hit.object()->name(), "Wing");
    EXPECT_EQ(hit.rigidbody(), plane->get_component<pf::RigidBody>());
    // Length and mask.
    EXPECT_FALSE(physics.raycast({0, 0, 3}, {0, 0, 1}, 1.4f, pf::kAllLayers, hit));
    game.find("Near")->set_layer(6);
    ASSERT_TRUE(physics.raycast({0, 0, 3}, {0, 0, 1}, 100, ~pf::layer_bit(6), hit));
    EXPECT_EQ(hit.object()->name(), "Wall");
    // All hits, nearest first.
    game.find("Near")->set_layer(0);
    std::vector<pf::RaycastHit> all;
    physics.raycast_all({0, 0, -5}, {0, 0, 1}, 100, pf::kAllLayers, all, pf::QueryTriggers::Collide);
    std::vector<std::string> order;
    for (auto& h : all) order.push_back(h.object()->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Plane", "Wing", "Zone", "Near", "Wall"}));
}

TEST_F(PhysicsWorld, RayNormalsOfEachShape) {
    pf::Object* s = sphere("Ball", {0, 0, 10}, 1.0f, Body::None, false, false);
    pf::RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0.5f, 0, 0}, {0, 0, 1}, 100, pf::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(0.75f), 1e-4f);
    EXPECT_NEAR(hit.normal.x, 0.5f, 1e-4f);
    s->set_active(false);
    pf::Object* c = game.create_object("Pill");
    c->set_position({0, 0, 10});
    c->add_component<pf::CapsuleCollider>(0.5f, 4.0f, pf::CapsuleCollider::Axis::Y);
    ASSERT_TRUE(physics.raycast({0, 10, 10}, {0, -1, 0}, 100, pf::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    ASSERT_TRUE(physics.raycast({-5, 1, 10}, {1, 0, 0}, 100, pf::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    c->set_active(false);
    pf::Object* m = game.create_object("Terrain");
    m->set_local_scale({10, 1, 10});
    m->add_component<pf::MeshCollider>()->set_mesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}},
                                                   {0, 2, 1, 0, 3, 2});
    ASSERT_TRUE(physics.raycast({7, 5, 7}, {0, -1, 0}, 100, pf::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_FALSE(physics.raycast({7, -5, 7}, {0, 1, 0}, 100, pf::kAllLayers, hit));  // from behind
    EXPECT_FALSE(physics.raycast({12, 5, 7}, {0, -1, 0}, 100, pf::kAllLayers, hit));  // beyond its scaled edge
}

TEST_F(PhysicsWorld, MovedStaticColliderAndTeleportedBodyAreSeenAtOnce) {
    pf::Object* wall = box("Wall", {0, 0, 5}, {4, 4, 1}, Body::None, false, false);
    pf::Object* crate = box("Crate", {0, 0, 20}, {1, 1, 1}, Body::Dynamic, false, false);
    crate->get_component<pf::RigidBody>()->set_use_gravity(false);
    steps(2);
    pf::RaycastHit hit;
    wall->set_position({0, 0, 8});
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, pf::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
    wall->set_active(false);
    crate->set_position({0, 0, 3});  // a teleport
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, pf::kAllLayers, hit));
    EXPECT_EQ(hit.object(), crate);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    steps(5);
    EXPECT_NEAR(crate->position().z, 3.0f, 1e-4f);  // the body stays where it was put
}

// A body the step has just moved (the step reports its object as changed) and that the game then
// scales or moves to another layer is seen so by the next query.
TEST_F(PhysicsWorld, BodyScaledOrRelayeredRightAfterAStepIsSeenAtOnce) {
    pf::Object* crate = box("Crate", {0, 0, 0}, {1, 1, 1}, Body::Dynamic, false, false);
    auto* rb = crate->get_component<pf::RigidBody>();
    rb->set_use_gravity(false);
    rb->set_velocity({5, 0, 0});
    steps(1);
    crate->set_local_scale({4, 4, 4});  // half size 2
    std::vector<pf::Collider*> out;
    EXPECT_EQ(physics.overlap_sphere(crate->position() + Vec3(0, 1.8f, 0), 0.1f, pf::kAllLayers, out), 1u);
    steps(1);
    crate->set_layer(5);
    EXPECT_EQ(physics.overlap_sphere(crate->position(), 0.1f, ~pf::layer_bit(5), out), 0u);
    EXPECT_EQ(physics.overlap_sphere(crate->position(), 0.1f, pf::layer_bit(5), out), 1u);
}

}  // namespace

// Once hundreds of colliders come to rest the broadphase rebuilds its tree of resting ones. The
// queries must find exactly what they find in the same world whose tree was never rebuilt, also after
// colliders leave and new ones join the rebuilt tree, and bodies must still meet the resting colliders.
// A rebuild also follows once many have left.
namespace rebuilt_tree {

void build_town(pf::Game& game, int first, int count) {
    for (int i = first; i < first + count; ++i) {
        pf::Object* o = game.create_object("Prop" + std::to_string(i));
        const int x = i % 40, z = i / 40;
        o->set_position({static_cast<float>(x) * 3.0f, 0.5f, static_cast<float>(z) * 3.0f});
        o->set_euler({0.0f, static_cast<float>((i * 37) % 360), 0.0f});
        switch (i % 3) {
            case 0: o->add_component<pf::BoxCollider>(Vec3(1.2f, 1.0f, 0.6f)); break;
            case 1: o->add_component<pf::SphereCollider>(0.55f); break;
            default: o->add_component<pf::CapsuleCollider>(0.3f, 1.4f); break;
        }
    }
}

// Every hit of a fan of rays and every collider of a row of spheres, by object name.
std::vector<std::string> survey(pf::Physics& physics) {
    std::vector<std::string> seen;
    std::vector<pf::RaycastHit> hits;
    for (int k = 0; k < 48; ++k) {
        const float a = static_cast<float>(k) * 0.131f;
        const Vec3 from{-5.0f + static_cast<float>(k % 7), 0.5f, -5.0f + static_cast<float>(k % 11) * 2.0f};
        physics.raycast_all(from, {std::cos(a), 0.0f, std::sin(a)}, 200.0f, pf::kAllLayers, hits);
        for (const auto& h : hits) seen.push_back("ray" + std::to_string(k) + " " + h.object()->name());
        pf::RaycastHit nearest;
        if (physics.raycast(from, {std::cos(a), 0.0f, std::sin(a)}, 200.0f, pf::kAllLayers, nearest))
            seen.push_back("nearest" + std::to_string(k) + " " + nearest.object()->name());
    }
    std::vector<pf::Collider*> found;
    for (int k = 0; k < 20; ++k) {
        physics.overlap_sphere({static_cast<float>(k) * 6.0f, 0.5f, static_cast<float>(k) * 2.5f}, 4.0f + k % 4,
                               pf::kAllLayers, found);
        for (auto* c : found) seen.push_back("sphere" + std::to_string(k) + " " + c->object().name());
    }
    // Bursts of short rays cast at once, as a particle system casts its frame's moves: among the props
    // and above them, where no leaf lies by the rays. Each ray finds what it finds cast alone.
    std::vector<pf::RayCast> burst;
    std::vector<pf::RaycastHit> at_once;
    for (int k = 0; k < 24; ++k) {
        burst.clear();
        const Vec3 centre{static_cast<float>(k % 12) * 9.5f + 1.0f, k < 12 ? 0.6f : 30.0f,
                          static_cast<float>(k % 6) * 7.0f + 1.0f};
        for (int r = 0; r < 16; ++r) {
            const float a = static_cast<float>(r) * 0.39f;
            burst.push_back({centre, {std::cos(a) * 2.5f, -0.3f + 0.04f * static_cast<float>(r), std::sin(a) * 2.5f},
                             2.6f});
        }
        at_once.assign(burst.size(), pf::RaycastHit{});
        const std::size_t hit_count = physics.raycast_each(burst, pf::kAllLayers, at_once);
        std::size_t alone_count = 0;
        for (std::size_t r = 0; r < burst.size(); ++r) {
            pf::RaycastHit alone;
            const bool hit = physics.raycast(burst[r].origin, burst[r].direction, burst[r].max_distance,
                                             pf::kAllLayers, alone);
            alone_count += hit ? 1 : 0;
            EXPECT_EQ(at_once[r].collider, alone.collider) << "burst " << k << " ray " << r;
            EXPECT_EQ(at_once[r].distance, alone.distance) << "burst " << k << " ray " << r;
            EXPECT_EQ(at_once[r].point, alone.point) << "burst " << k << " ray " << r;
            EXPECT_EQ(at_once[r].normal, alone.normal) << "burst " << k << " ray " << r;
            if (hit) seen.push_back("burst" + std::to_string(k) + "." + std::to_string(r) + " " + alone.object()->name());
        }
        EXPECT_EQ(hit_count, alone_count) << "burst " << k;
    }
    return seen;
}

TEST(RebuiltRestingTree, QueriesMatchAWorldWhoseTreeWasNeverRebuilt) {
    pf::Game stepped, still;
    pf::Physics& physics = stepped.system<pf::Physics>();
    for (pf::Game* g : {&stepped, &still}) build_town(*g, 0, 800);
    stepped.step_frames(4);  // the props rest through two steps, then the tree is rebuilt
    ASSERT_GE(physics.tree_rebuilds(), 1u);
    const auto before = survey(physics);
    EXPECT_EQ(before, survey(still.system<pf::Physics>()));
    EXPECT_GT(before.size(), 300u);

    // A third leaves (their leaves are unlinked, the boxes above them left loose until the next
    // rebuild); then more than half as many again join and rest, and the tree is rebuilt again.
    for (pf::Game* g : {&stepped, &still})
        for (int i = 0; i < 800; i += 3) g->find("Prop" + std::to_string(i))->set_active(false);
    EXPECT_EQ(survey(physics), survey(still.system<pf::Physics>()));
    const auto rebuilt = physics.tree_rebuilds();
    stepped.step_frame();
    EXPECT_EQ(physics.tree_rebuilds(), rebuilt + 1);
    EXPECT_EQ(survey(physics), survey(still.system<pf::Physics>()));
    const auto rebuilds = physics.tree_rebuilds();
    for (pf::Game* g : {&stepped, &still}) build_town(*g, 800, 600);
    stepped.step_frames(4);
    EXPECT_GT(physics.tree_rebuilds(), rebuilds);
    EXPECT_EQ(survey(physics), survey(still.system<pf::Physics>()));

    // A falling body still meets a resting collider of the rebuilt tree.
    Journal journal;
    pf::Object* ball = stepped.create_object("Ball");
    ball->set_position({3.0f, 6.0f, 0.0f});  // above Prop1
    ball->add_component<pf::SphereCollider>(0.3f);
    ball->add_component<pf::RigidBody>();
    ball->add_component<EventLog>(&journal);
    stepped.step_frames(80);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Ball collision Prop1"), journal.end());
}

// Once the tree of resting colliders has stood unchanged for a few steps, the queries walk a packed
// copy of it. They must find exactly what the same world never stepped finds (its colliders all in
// Bullet's tree of moving ones), with sleeping bodies among the props and a layer left out; and
// whatever changes that tree (colliders leaving it, moving out of it, bodies and new colliders
// joining it) must be seen by the very next query, before the next copy is made.
TEST(PackedRestingTree, QueriesMatchAWorldThatWasNeverStepped) {
    pf::Game stepped, still;
    pf::Physics& physics = stepped.system<pf::Physics>();
    std::vector<pf::RigidBody*> crates;
    for (pf::Game* g : {&stepped, &still}) {
        build_town(*g, 0, 800);
        for (int i = 0; i < 800; i += 10) g->find("Prop" + std::to_string(i))->set_layer(3);
        for (int i = 0; i < 30; ++i) {  // resting crates between the props, held up by nothing
            pf::Object* o = g->create_object("Crate" + std::to_string(i));
            o->set_position({1.5f + static_cast<float>(i % 10) * 9.0f, 0.6f, 1.5f + static_cast<float>(i / 10) * 12.0f});
            o->add_component<pf::BoxCollider>(Vec3(0.8f));
            auto* rb = o->add_component<pf::RigidBody>();
            rb->set_use_gravity(false);
            if (g == &stepped) crates.push_back(rb);
        }
    }
    auto both_see_the_same = [&] {
        const auto seen = survey(physics);
        EXPECT_EQ(seen, survey(still.system<pf::Physics>()));
        // Without the props of layer 3, by nearest rays and spheres.
        std::vector<std::string> without[2];
        int k = 0;
        for (pf::Game* g : {&stepped, &still}) {
            pf::Physics& p = g->system<pf::Physics>();
            pf::RaycastHit hit;
            std::vector<pf::Collider*> found;
            for (int r = 0; r < 40; ++r) {
                const float a = static_cast<float>(r) * 0.157f;
                const Vec3 from{2.0f + static_cast<float>(r % 9) * 6.0f, 0.5f, 1.0f + static_cast<float>(r % 5) * 9.0f};
                if (p.raycast(from, {std::cos(a), 0.0f, std::sin(a)}, 80.0f, ~pf::layer_bit(3), hit))
                    without[k].push_back("nearest" + std::to_string(r) + " " + hit.object()->name());
                p.overlap_sphere(from, 3.0f + static_cast<float>(r % 3), ~pf::layer_bit(3), found);
                for (auto* c : found) without[k].push_back("sphere" + std::to_string(r) + " " + c->object().name());
            }
            ++k;
        }
        EXPECT_EQ(without[0], without[1]);
        EXPECT_GT(without[0].size(), 100u);
        return seen.size();
    };

    stepped.step_frame();
    for (auto* rb : crates) rb->sleep();
    stepped.step_frames(12);
    ASSERT_TRUE(physics.resting_index_current());
    const auto builds = physics.resting_index_builds();
    EXPECT_GT(both_see_the_same(), 300u);

    // A seventh of the props leave: the next queries already miss them.
    std::vector<pf::Object*> gone[2];
    for (int k = 0; pf::Game * g : {&stepped, &still}) {
        for (int i = 0; i < 800; i += 7) gone[k].push_back(g->find("Prop" + std::to_string(i)));
        for (pf::Object* o : gone[k++]) o->set_active(false);
    }
    both_see_the_same();
    EXPECT_FALSE(physics.resting_index_current());
    stepped.step_frames(12);
    ASSERT_TRUE(physics.resting_index_current());
    EXPECT_GT(physics.resting_index_builds(), builds);
    both_see_the_same();

    // Some move (out of the tree of resting ones), and some of those come back.
    for (int k = 0; pf::Game * g : {&stepped, &still}) {
        for (int i = 3; i < 800; i += 49) g->find("Prop" + std::to_string(i))->set_position({-30.0f, 0.5f, i * 0.1f});
        gone[k][3]->set_active(true);
        gone[k++][5]->set_position({8.0f, 0.5f, 40.0f});
        g->find("Crate4")->set_position({40.0f, 3.0f, 40.0f});
    }
    both_see_the_same();
    EXPECT_FALSE(physics.resting_index_current());
    stepped.step_frames(12);
    ASSERT_TRUE(physics.resting_index_current());
    both_see_the_same();

    // New props join the tree of moving ones, beside the copy, then rest in a new one.
    for (pf::Game* g : {&stepped, &still}) build_town(*g, 800, 200);
    both_see_the_same();
    EXPECT_TRUE(physics.resting_index_current());
    stepped.step_frames(12);
    ASSERT_TRUE(physics.resting_index_current());
    both_see_the_same();
}

}  // namespace rebuilt_tree

namespace {
// Distance from a point to an axis-aligned box.
float box_distance(const Vec3& p, const Vec3& centre, const Vec3& half) {
    const Vec3 d = glm::max(glm::abs(p - centre) - half, Vec3(0.0f));
    return glm::length(d);
}
}  // namespace

// Hundreds of colliders scattered out of creation order (standalone, on bodies, parts of compound
// bodies, on two layers, some disabled): spheres that hold many whole and cut through others find
// exactly those a box-by-box test finds, in creation order. The spheres are small, middling and
// large, so that the queries go through the broadphase's trees as well as through every record; and
// the same holds right after a step that set the loose bodies moving.
TEST_F(PhysicsWorld, LargeOverlapsFindWhatEachBoxTestFindsInCreationOrder) {
    struct Placed {
        pf::Collider* c;
        pf::Object* holder;
        Vec3 half;
        int layer;
        bool on;
        bool loose;
    };
    std::vector<Placed> placed;
    std::uint32_t seed = 7;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 700; ++i) {
        const Vec3 at{next() * 200 - 100, next() * 20, next() * 200 - 100};
        const Vec3 size{0.5f + next() * 3, 0.5f + next() * 3, 0.5f + next() * 3};
        const int kind = i % 4;  // static, kinematic body, dynamic body (no gravity), compound part
        pf::Object* o = game.create_object("C" + std::to_string(i));
        o->set_position(at);
        o->set_layer(i % 5 == 0 ? 1 : 0);
        // Turned boxes fill their bounding boxes only in part: the exact test decides for them.
        const float yaw = kind != 3 && i % 3 == 0 ? 45.0f : 0.0f;
        o->set_euler({0, yaw, 0});
        pf::Object* holder = o;
        if (kind == 3) {
            holder = game.create_object("Part" + std::to_string(i), o);
            holder->set_local_position({0.5f, 0, 0});
            holder->set_layer(o->layer());
            o->add_component<pf::SphereCollider>(0.01f)->set_enabled(false);  // not found
        }
        auto* c = holder->add_component<pf::BoxCollider>(size);
        if (kind >= 1) {
            auto* rb = o->add_component<pf::RigidBody>();
            rb->set_kinematic(kind != 2);
            rb->set_use_gravity(false);
        }
        const bool on = i % 7 != 3;
        if (!on) c->set_enabled(false);
        placed.push_back({c, holder, size * 0.5f, o->layer(), on, kind == 2});
    }
    steps(3);
    struct Probe {
        Vec3 centre;
        float radius;
        pf::LayerMask mask;
    };
    std::vector<Probe> probes{{{0, 0, 0}, 500, pf::kAllLayers},   {{0, 0, 0}, 500, pf::layer_bit(1)},
                              {{0, 5, 0}, 90, pf::kAllLayers},    {{20, 5, 0}, 80, pf::layer_bit(0)},
                              {{10, 5, -20}, 60, pf::kAllLayers}, {{-50, 10, 40}, 35, pf::layer_bit(0)},
                              {{30, 5, 30}, 12, pf::kAllLayers}};
    const std::size_t wide = probes.size();
    // Small spheres in the empty corners of turned boxes' bounding boxes.
    for (const Placed& pl : placed)
        if (pl.holder->euler().y != 0.0f && probes.size() < wide + 12) {
            const float a = 0.95f * (pl.half.x + pl.half.z) / std::sqrt(2.0f);
            probes.push_back({pl.holder->position() + pl.holder->rotation() * Vec3(a, 0, a), 0.1f, pf::kAllLayers});
        }
    auto check = [&](const char* when) {
        std::vector<pf::Collider*> found;
        for (const Probe& p : probes) {
            std::vector<pf::Collider*> expected;
            for (const Placed& pl : placed)
                if (pl.on && (p.mask & pf::layer_bit(pl.layer))) {
                    const Vec3 local = glm::inverse(pl.holder->rotation()) * (p.centre - pl.holder->position());
                    if (box_distance(local, Vec3(0.0f), pl.half) <= p.radius) expected.push_back(pl.c);
                }
            physics.overlap_sphere(p.centre, p.radius, p.mask, found);
            EXPECT_EQ(found, expected) << when << ": radius " << p.radius;
            if (p.radius > 30) {
                EXPECT_GT(expected.size(), 20u) << when;
            }
        }
    };
    check("at rest");
    // Loose bodies set moving: the next queries, with nothing in between, see them where the step left
    // them.
    for (const Placed& pl : placed)
        if (pl.loose) pl.c->object().get_component<pf::RigidBody>()->set_velocity({40, 0, -25});
    steps(1);
    check("after a step");
}

// Between steps the queries see each body where the last step left it: a ball bouncing off the
// ground (the step turns it round, away from where Bullet predicted it) and a thrown box are found at
// their new places after every step, a body that stays put is found where it stays.
TEST_F(PhysicsWorld, QueriesBetweenStepsFindBodiesWhereTheLastStepLeftThem) {
    physics.define_material("Rubber", 0.0f, 1.0f);
    ground()->get_component<pf::BoxCollider>()->set_material("Rubber");
    pf::Object* ball = sphere("Ball", {0, 3.0f, 0}, 0.5f, Body::Dynamic, false, false);
    ball->get_component<pf::SphereCollider>()->set_material("Rubber");
    ball->get_component<pf::RigidBody>()->set_velocity({0, -30, 0});
    pf::Object* thrown = box("Thrown", {20, 50, 0}, {1, 1, 1}, Body::Dynamic, false, false);
    pf::Object* still = box("Still", {-20, 50, 0}, {1, 1, 1}, Body::Dynamic, false, false);
    still->get_component<pf::RigidBody>()->set_use_gravity(false);
    thrown->get_component<pf::RigidBody>()->set_velocity({30, 0, 0});
    std::vector<pf::Collider*> found;
    bool bounced = false;
    for (int step = 0; step < 30; ++step) {
        SCOPED_TRACE(step);
        steps(1);
        bounced = bounced || ball->get_component<pf::RigidBody>()->velocity().y > 0.0f;
        for (pf::Object* o : {ball, thrown, still}) {
            physics.overlap_sphere(o->position(), 0.05f, pf::kAllLayers, found);
            const auto seen = names(found);
            EXPECT_NE(std::find(seen.begin(), seen.end(), o->name()), seen.end()) << o->name();
            pf::RaycastHit hit;
            ASSERT_TRUE(physics.raycast(o->position() + Vec3(0, 0, -10), {0, 0, 1}, 20, pf::kAllLayers, hit));
            EXPECT_EQ(hit.object(), o);
        }
    }
    EXPECT_TRUE(bounced);
}

namespace resting_churn {

// What the nearest-hit cast must give: the first of every hit (nearest, ties in creation order),
// which the all-hits cast finds through the broadphase's own trees.
std::string expected_nearest(pf::Physics& physics, const Vec3& from, const Vec3& dir, float length, pf::LayerMask mask,
                             pf::QueryTriggers triggers, std::vector<pf::RaycastHit>& hits) {
    physics.raycast_all(from, dir, length, mask, hits, triggers);
    if (hits.empty()) return "-";
    return hits.front().object()->name() + " " + std::to_string(hits.front().distance);
}

std::string nearest(pf::Physics& physics, const Vec3& from, const Vec3& dir, float length, pf::LayerMask mask,
                    pf::QueryTriggers triggers) {
    pf::RaycastHit hit;
    if (!physics.raycast(from, dir, length, mask, hit, triggers)) return "-";
    return hit.object()->name() + " " + std::to_string(hit.distance);
}

}  // namespace resting_churn

// A town of resting props under a ground-wide box and a ground-wide trigger, while the world keeps
// changing what rests: props are moved (they leave the resting ones), switched off and on again
// (they leave, come back among the moving ones and come to rest after two steps), moved to another
// layer, and boxes dropped onto the ground are put to sleep (they join the resting ones) and later
// lifted to fall again (they leave). After every
// step, rays down, across and slanting, on every layer and on one, with and without triggers, find
// exactly the nearest of all hits.
TEST_F(PhysicsWorld, NearestRayFindsTheNearestOfAllHitsWhileCollidersComeToRestAndLeave) {
    using namespace resting_churn;
    ground();
    box("Zone", {0, 5, 0}, {100, 10, 100}, Body::None, true, false);
    std::vector<pf::Object*> props;
    for (int i = 0; i < 400; ++i) {
        const int x = i % 20, z = i / 20;
        pf::Object* o = i % 2 ? box("Prop" + std::to_string(i), {x * 4.0f - 40.0f, 1.0f, z * 4.0f - 40.0f},
                                    {1.0f + (i % 3) * 0.5f, 2.0f, 1.0f}, Body::None, false, false)
                              : sphere("Prop" + std::to_string(i), {x * 4.0f - 40.0f, 0.8f, z * 4.0f - 40.0f}, 0.8f,
                                       Body::None, false, false);
        props.push_back(o);
    }
    std::vector<pf::Object*> drops;
    for (int i = 0; i < 40; ++i)
        drops.push_back(box("Drop" + std::to_string(i), {i * 2.0f - 39.0f, 4.0f + (i % 5), (i % 7) * 5.0f - 17.0f},
                            {0.6f, 0.6f, 0.6f}, Body::Dynamic, false, false));
    const pf::LayerMask one = pf::layer_bit(3);
    std::vector<pf::RaycastHit> hits;
    std::uint32_t seed = 5;
    auto draw = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    };
    int checked = 0, hit = 0, most_asleep = 0;
    for (int step = 0; step < 200; ++step) {
        SCOPED_TRACE(step);
        // Changes between steps.
        for (int k = 0; k < 6; ++k) {
            pf::Object* p = props[static_cast<std::size_t>(draw(400))];
            switch (draw(4)) {
                case 0: p->set_position(p->position() + Vec3(0.5f, 0.0f, -0.25f)); break;
                case 1: p->set_active(!p->active_self()); break;
                case 2: p->set_layer(p->layer() == 3 ? 0 : 3); break;
                default: break;
            }
        }
        if (step == 60)
            for (pf::Object* d : drops) d->get_component<pf::RigidBody>()->sleep();
        if (step == 140)
            for (pf::Object* d : drops) d->set_position(d->position() + Vec3(0.0f, 3.0f, 0.0f));  // they fall again
        steps(1);
        int resting = 0;
        for (pf::Object* d : drops) resting += d->get_component<pf::RigidBody>()->is_sleeping();
        most_asleep = std::max(most_asleep, resting);
        for (int r = 0; r < 24; ++r) {
            const Vec3 from{static_cast<float>(draw(90) - 45), 0.5f + static_cast<float>(draw(12)),
                            static_cast<float>(draw(90) - 45)};
            const Vec3 dirs[] = {{0, -1, 0}, {1, 0, 0.3f}, {-0.4f, -0.5f, 1.0f}};
            const Vec3 dir = dirs[r % 3];
            const pf::LayerMask mask = r % 2 ? pf::kAllLayers : one;
            const auto triggers = r % 4 == 3 ? pf::QueryTriggers::Collide : pf::QueryTriggers::Ignore;
            const std::string want = expected_nearest(physics, from, dir, 60.0f, mask, triggers, hits);
            ASSERT_EQ(nearest(physics, from, dir, 60.0f, mask, triggers), want) << "ray " << r;
            ++checked;
            hit += want != "-";
        }
    }
    EXPECT_GT(most_asleep, 20);  // they came to rest among the resting ones
    EXPECT_GT(hit, checked / 4);
}

namespace many_parts {

// Where a ray enters a part's box, worked out in the part's own frame from its object's transform
// (-1 when it misses or starts inside).
float enters_part(const pf::Object& part, const Vec3& half, const Vec3& from, const Vec3& dir, float length) {
    const Vec3 o = part.inverse_transform_point(from);
    const Vec3 d = part.inverse_transform_direction(dir);
    float t0 = 0.0f, t1 = length;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (o[i] < -half[i] || o[i] > half[i]) inside = false;
        if (std::fabs(d[i]) < 1e-9f) {
            if (o[i] < -half[i] || o[i] > half[i]) return -1.0f;
            continue;
        }
        float a = (-half[i] - o[i]) / d[i], b = (half[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return -1.0f;
    }
    return inside ? -1.0f : t0;
}

}  // namespace many_parts

// Bodies of many parts (a kinematic and a moving one, turned, each of forty turned boxes on child
// objects, some on another layer): rays from all sides hit exactly the parts a box-by-box test hits,
// the nearest one first, also after the bodies moved and a part was moved on its body.
TEST_F(PhysicsWorld, RaysAgainstBodiesOfManyPartsHitWhatEachPartsBoxIsHit) {
    using namespace many_parts;
    struct Part {
        pf::Object* obj;
        Vec3 half;
    };
    std::vector<Part> parts;
    std::vector<pf::Object*> bodies;
    for (int k = 0; k < 2; ++k) {
        pf::Object* body = game.create_object("Block" + std::to_string(k));
        body->set_position({k * 30.0f - 15.0f, 5.0f, 0.0f});
        body->set_euler({10.0f * k, 25.0f + 40.0f * k, 5.0f});
        for (int i = 0; i < 40; ++i) {
            pf::Object* p = game.create_object("Part" + std::to_string(k) + "_" + std::to_string(i));
            p->set_parent(body, false);
            p->set_local_position({(i % 4) * 2.2f - 3.3f, (i / 4 % 5) * 1.6f - 3.2f, (i / 20) * 2.5f - 1.25f});
            p->set_euler({0.0f, static_cast<float>((i * 23) % 90), static_cast<float>((i * 11) % 30)});
            const Vec3 size{1.0f + (i % 3) * 0.4f, 0.8f + (i % 2) * 0.5f, 1.2f};
            p->add_component<pf::BoxCollider>(size);
            if (i % 7 == 3) p->set_layer(3);
            parts.push_back({p, size * 0.5f});
        }
        auto* rb = body->add_component<pf::RigidBody>();
        if (k == 0) {
            rb->set_kinematic(true);
        } else {
            rb->set_use_gravity(false);
            rb->set_angular_velocity({0.0f, 0.6f, 0.2f});
        }
        bodies.push_back(body);
    }
    std::uint32_t seed = 9;
    auto unit = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
    };
    std::vector<pf::RaycastHit> hits;
    int hit_rays = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        for (int r = 0; r < 300; ++r) {
            const pf::Object* target = bodies[static_cast<std::size_t>(r % 2)];
            const Vec3 aim = target->position() + Vec3(unit() * 10 - 5, unit() * 8 - 4, unit() * 6 - 3);
            const Vec3 from = aim + Vec3(unit() * 40 - 20, unit() * 30 - 15, unit() * 40 - 20);
            const Vec3 dir = glm::normalize(aim - from);
            const pf::LayerMask mask = r % 3 ? pf::kAllLayers : ~pf::layer_bit(3);
            std::vector<std::pair<float, const pf::Object*>> want;
            for (const Part& p : parts) {
                if (!(mask & pf::layer_bit(p.obj->layer()))) continue;
                const float t = enters_part(*p.obj, p.half, from, dir, 80.0f);
                if (t >= 0.0f) want.emplace_back(t, p.obj);
            }
            std::sort(want.begin(), want.end());
            physics.raycast_all(from, dir, 80.0f, mask, hits);
            pf::RaycastHit nearest;
            const bool any = physics.raycast(from, dir, 80.0f, mask, nearest);
            ASSERT_EQ(hits.size(), want.size()) << "ray " << r;
            ASSERT_EQ(any, !want.empty()) << "ray " << r;
            if (want.empty()) continue;
            ++hit_rays;
            EXPECT_NEAR(nearest.distance, want.front().first, 1e-3f) << "ray " << r;
            if (want.size() < 2 || want[1].first - want[0].first > 1e-3f) {
                EXPECT_EQ(nearest.object(), want.front().second) << "ray " << r;
            }
            for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(hits[i].distance, want[i].first, 1e-3f);
        }
        steps(10);
        bodies[0]->set_position(bodies[0]->position() + Vec3(1.0f, 0.5f, -0.5f));
        parts[5].obj->set_local_position(parts[5].obj->local_position() + Vec3(0.0f, 0.0f, 1.5f));
    }
    EXPECT_GT(hit_rays, 400);
}

namespace many_rays {

struct Seen {
    const pf::Collider* collider;
    float distance;
    Vec3 point, normal;
    friend bool operator==(const Seen&, const Seen&) = default;
};
Seen seen(const pf::RaycastHit& h) { return {h.collider, h.distance, h.point, h.normal}; }
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << (s.collider ? s.collider->object().name() : "-") << " at " << s.distance;
}

}  // namespace many_rays

// Many rays at once (a burst of particles' moves, or rays spread over the whole world) give each ray
// exactly what a ray cast alone gives it: the same collider, distance, point and normal, bit for bit,
// among boxes, spheres, capsules, a body of parts, a ground-wide trigger, bodies that move, a caster
// whose own colliders are passed over, layers and triggers, also right after a change and with a
// mesh in reach. A call whose rays miss leaves no hit of an earlier call behind.
TEST_F(PhysicsWorld, ManyRaysAtOnceFindWhatEachRayFindsAlone) {
    using namespace many_rays;
    ground();
    box("Zone", {0, 5, 0}, {100, 10, 100}, Body::None, true, false);
    for (int i = 0; i < 60; ++i) {
        const Vec3 at{(i % 10) * 3.0f - 15.0f, 0.7f, (i / 10) * 3.0f - 9.0f};
        pf::Object* o = game.create_object("Prop" + std::to_string(i));
        o->set_position(at);
        o->set_euler({0.0f, i * 17.0f, i % 3 ? 0.0f : 20.0f});
        if (i % 3 == 0) o->add_component<pf::BoxCollider>(Vec3(1.2f, 1.4f, 0.8f));
        if (i % 3 == 1) o->add_component<pf::SphereCollider>(0.7f);
        if (i % 3 == 2) o->add_component<pf::CapsuleCollider>(0.4f, 1.6f, pf::CapsuleCollider::Axis::X);
        if (i % 5 == 0) o->set_layer(3);
        if (i % 4 == 1) o->add_component<pf::RigidBody>()->set_kinematic(true);
    }
    pf::Object* block = game.create_object("Block");
    block->set_position({4.0f, 3.0f, 4.0f});
    block->set_euler({0.0f, 30.0f, 10.0f});
    for (int i = 0; i < 6; ++i) {
        pf::Object* p = game.create_object("Part" + std::to_string(i));
        p->set_parent(block, false);
        p->set_local_position({(i % 3) * 1.1f - 1.1f, (i / 3) * 1.1f, 0.0f});
        p->add_component<pf::BoxCollider>(Vec3(1.0f));
    }
    block->add_component<pf::RigidBody>()->set_kinematic(true);
    std::vector<pf::Object*> falling;
    for (int i = 0; i < 12; ++i)
        falling.push_back(box("Fall" + std::to_string(i), {i * 2.0f - 11.0f, 6.0f + i % 3, (i % 4) * 2.0f - 3.0f},
                              {0.6f, 0.6f, 0.6f}, Body::Dynamic, false, false));
    // The caster: a burst starts inside its own box, which its rays never hit.
    pf::Object* caster = box("Caster", {-2.0f, 1.5f, 2.0f}, {1.0f, 1.0f, 1.0f}, Body::None, false, false);
    pf::Object* child = box("CasterPart", {-2.0f, 1.5f, 3.2f}, {0.5f, 0.5f, 0.5f}, Body::None, false, false);
    child->set_parent(caster, true);

    std::uint32_t seed = 3;
    auto unit = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
    };
    std::vector<pf::RayCast> rays;
    std::vector<pf::RaycastHit> each;
    int compared = 0, hits = 0;
    auto check = [&](pf::LayerMask mask, pf::QueryTriggers triggers, const pf::Object* by) {
        each.assign(rays.size() + 2, pf::RaycastHit{});  // longer than the rays: the rest is not touched
        const std::size_t found = physics.raycast_each(rays, mask, each, triggers, by);
        std::size_t alone_found = 0;
        for (std::size_t i = 0; i < rays.size(); ++i) {
            pf::RaycastHit alone;
            const bool hit = physics.raycast(rays[i].origin, rays[i].direction, rays[i].max_distance, mask, alone,
                                             triggers, by);
            alone_found += hit;
            ASSERT_EQ(seen(each[i]), seen(alone)) << "ray " << i;
            ++compared;
            hits += hit;
        }
        EXPECT_EQ(found, alone_found);
        EXPECT_EQ(each[rays.size()].collider, nullptr);
    };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        if (round == 20) {
            // Changes seen at once: a prop leaves, a part moves on its body, a prop changes layer.
            game.find("Prop7")->set_active(false);
            game.find("Part2")->set_local_position({0.0f, 2.5f, 0.0f});
            game.find("Prop8")->set_layer(3);
        }
        // A burst: short moves from around one point, some of them from inside the caster.
        const bool from_caster = round % 4 == 0;
        const Vec3 centre = from_caster ? caster->position()
                                        : Vec3(unit() * 30 - 15, 0.2f + unit() * 4, unit() * 20 - 10);
        rays.clear();
        for (int i = 0; i < 30; ++i) {
            const Vec3 dir{unit() * 2 - 1, unit() * 2 - 1.3f, unit() * 2 - 1};
            rays.push_back({centre + Vec3(unit() - 0.5f, unit() - 0.5f, unit() - 0.5f) * 1.5f, dir, 0.2f + unit() * 3});
        }
        rays[3].direction = Vec3(0.0f);  // no direction: no hit
        check(pf::kAllLayers, pf::QueryTriggers::Ignore, from_caster ? caster : nullptr);
        check(round % 2 ? pf::layer_bit(3) : ~pf::layer_bit(3), round % 3 ? pf::QueryTriggers::Ignore
                                                                           : pf::QueryTriggers::Collide,
              nullptr);
        // Spread over the whole world, long rays.
        rays.clear();
        for (int i = 0; i < 40; ++i)
            rays.push_back({Vec3(unit() * 40 - 20, unit() * 8, unit() * 30 - 15),
                            Vec3(unit() * 2 - 1, unit() * 2 - 1, unit() * 2 - 1), 5.0f + unit() * 40});
        check(pf::kAllLayers, pf::QueryTriggers::Ignore, nullptr);
        steps(1);
    }
    // Rays that meet nothing leave no earlier hit in the kept storage.
    rays.assign(8, pf::RayCast{Vec3(0.0f, 50.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f), 1.0f});
    check(pf::kAllLayers, pf::QueryTriggers::Ignore, nullptr);
    // A mesh in reach of a burst.
    pf::Object* terrain = game.create_object("Terrain");
    terrain->set_position({20.0f, 0.2f, 20.0f});
    terrain->set_local_scale({4, 1, 4});
    terrain->add_component<pf::MeshCollider>()->set_mesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}},
                                                         {0, 2, 1, 0, 3, 2});
    rays.clear();
    for (int i = 0; i < 20; ++i)
        rays.push_back({Vec3(20.0f + unit() * 6 - 3, 1.0f, 20.0f + unit() * 6 - 3), Vec3(unit() - 0.5f, -1.0f, 0.1f),
                        0.5f + unit() * 2});
    check(pf::kAllLayers, pf::QueryTriggers::Ignore, nullptr);
    EXPECT_GT(hits, compared / 5);
    EXPECT_LT(hits, compared);
}

// Rays cast together where the nearest hit is a near tie: short moves of particles lying a hair above
// ground tiles whose tops meet at the same height and overlap, so that a ray's box test and its exact
// test of a tile round differently. Every ray still gets exactly what a ray cast alone gets, to the
// last bit of the distance, point and normal, on every layer and trigger setting; also with props of
// every shape, turned bodies of parts, a trigger zone and a caster among the tiles, and a terrain mesh
// with turned posts through it (whose boxes a ray meets before the mesh, their parts after it).
TEST_F(PhysicsWorld, RaysCastTogetherOverMeetingTilesFindWhatEachRayFindsAlone) {
    using namespace many_rays;
    for (int i = 0; i < 4; ++i)
        box("Tile" + std::to_string(i), {i * 9.0f - 13.5f, -0.5f, 0.3f * static_cast<float>(i)}, {10, 1, 40},
            Body::None, false, false);
    box("Zone", {0, 3, 0}, {40, 6, 40}, Body::None, true, false);
    pf::Object* terrain = game.create_object("Terrain");
    terrain->set_position({30, 0.2f, 0});
    terrain->set_local_scale({6, 1, 6});
    terrain->add_component<pf::MeshCollider>()->set_mesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}},
                                                         {0, 2, 1, 0, 3, 2});
    std::uint32_t seed = 9;
    auto unit = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    };
    for (int i = 0; i < 120; ++i) {
        const Vec3 at(unit() * 17.0f, 0.3f + unit() * 0.3f, unit() * 17.0f);
        pf::Object* o = nullptr;
        switch (i % 4) {
            case 0: o = box("Box" + std::to_string(i), at, {0.4f, 0.6f, 0.5f}, Body::None, false, false); break;
            case 1: o = sphere("Ball" + std::to_string(i), at, 0.3f, Body::Kinematic, false, false); break;
            case 2: {
                o = game.create_object("Pill" + std::to_string(i));
                o->set_position(at);
                o->add_component<pf::CapsuleCollider>(0.2f, 0.9f);
                break;
            }
            default: {
                o = game.create_object("Cart" + std::to_string(i));
                o->set_position(at);
                o->add_component<pf::RigidBody>()->set_kinematic(true);
                for (int k = 0; k < 3; ++k) {
                    pf::Object* part = game.create_object("Part" + std::to_string(i) + "." + std::to_string(k), o);
                    part->set_local_position({k * 0.3f, 0.1f * k, 0});
                    part->add_component<pf::BoxCollider>(Vec3(0.3f, 0.2f, 0.4f));
                }
                break;
            }
        }
        o->set_euler({unit() * 40.0f, unit() * 180.0f, 0.0f});
        if (i % 5 == 0) o->set_layer(3);
    }
    for (int i = 0; i < 30; ++i) {
        pf::Object* o = box("Post" + std::to_string(i), {30 + unit() * 5.0f, 0.2f, unit() * 5.0f}, {0.3f, 1.2f, 0.3f},
                            Body::None, false, false);
        o->set_euler({35.0f + unit() * 10.0f, unit() * 180.0f, 0.0f});
    }
    pf::Object* caster = sphere("Caster", {2, 0.5f, 2}, 0.5f, Body::None, false, false);
    steps(2);
    const pf::LayerMask masks[] = {pf::kAllLayers, pf::layer_bit(3), pf::layer_bit(0)};
    std::vector<pf::RayCast> rays;
    std::vector<pf::RaycastHit> each;
    int compared = 0, hits = 0;
    for (int round = 0; round < 240; ++round) {
        SCOPED_TRACE(round);
        rays.clear();
        // A burst around one point (over the tiles, among the props, over the terrain); every eighth
        // round spread over the whole ground.
        const bool spread = round % 8 == 7;
        const Vec3 centre = round % 6 == 5 ? Vec3(30 + unit() * 5.0f, 0.5f, unit() * 5.0f)
                                           : Vec3(unit() * 16.0f, 0.4f + unit() * 0.4f, unit() * 16.0f);
        for (int r = 0; r < 30; ++r) {
            Vec3 from = spread ? Vec3(unit() * 18.0f, 0.5f + unit() * 0.5f, unit() * 18.0f)
                               : centre + Vec3(unit(), unit() * 0.3f, unit()) * 1.5f;
            if (r % 3 == 0) from.y = 0.001f + 0.0005f * unit();  // lying on the tiles, falling a little
            const Vec3 step = r % 3 == 0 ? Vec3(unit() * 0.05f, -0.004f, unit() * 0.05f)
                                         : Vec3(unit(), unit(), unit()) * (spread ? 4.0f : 0.8f);
            rays.push_back({from, step, glm::length(step)});
        }
        const pf::LayerMask mask = masks[round % 3];
        const auto triggers = round % 4 == 1 ? pf::QueryTriggers::Collide : pf::QueryTriggers::Ignore;
        const pf::Object* by = round % 5 == 2 ? caster : nullptr;
        each.assign(rays.size(), pf::RaycastHit{});
        physics.raycast_each(rays, mask, each, triggers, by);
        for (std::size_t r = 0; r < rays.size(); ++r) {
            pf::RaycastHit alone;
            const bool hit = physics.raycast(rays[r].origin, rays[r].direction, rays[r].max_distance, mask, alone,
                                             triggers, by);
            ASSERT_EQ(seen(each[r]), seen(alone)) << "ray " << r;
            ++compared;
            hits += hit;
        }
    }
    EXPECT_GT(hits, compared / 5);
    EXPECT_LT(hits, compared / 2);
}
