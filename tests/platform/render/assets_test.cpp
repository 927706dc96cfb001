// Meshes (primitives and defined ones, with their checks) and materials (shared versus per-renderer
// instances, texture offsets by property).
#include <gtest/gtest.h>

#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/render/assets.hpp"
#include "platform/render/renderer.hpp"

namespace {

// One expected primitive: its bounds, and whether the outward test applies. The flat ones leave
// `closed` false because their triangles lie in a plane through the origin, where dot(face,
// centroid) is 0 and could never pass a strict > 0 check.
struct PrimitiveCase {
    const char* name;
    pf::Vec3 min, max;
    bool closed;  // every normal points away from the centre
};

// Sizes at scale 1, centred on the origin. The cylinder and capsule are 2 high, not 1, and the
// plane is 10 by 10 in x and z while the quad is 1 by 1 in x and y.
const PrimitiveCase kPrimitives[] = {
    {"Cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {"Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {"Cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
    {"Capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
    {"Plane", {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, false},
    {"Quad", {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, false},
};

TEST(Meshes, PrimitivesHaveTheirSizeAndOutwardFrontFaces) {
    pf::Game game;
    auto& assets = game.system<pf::Assets>();
    for (const PrimitiveCase& c : kPrimitives) {
        SCOPED_TRACE(c.name);
        pf::MeshRef m = assets.mesh(c.name);
        ASSERT_TRUE(m);
        EXPECT_EQ(m, assets.mesh(c.name));  // shared by name
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(m->bounds_min()[k], c.min[k], 1e-4f);
            EXPECT_NEAR(m->bounds_max()[k], c.max[k], 1e-4f);
        }
        const auto& p = m->positions();
        const auto& n = m->normals();
        const auto& idx = m->indices();
        // An empty index list would skip the loop below and pass with no triangle checked.
        ASSERT_GT(idx.size(), 0u);
        for (std::size_t i = 0; i < idx.size(); i += 3) {
            // Front faces: cross(b - a, c - a) points the way the vertex normals face.
            const pf::Vec3 face = glm::cross(p[idx[i + 1]] - p[idx[i]], p[idx[i + 2]] - p[idx[i]]);
            // Only the sign matters, so the three vertex normals are summed without normalizing;
            // on curved sides they differ from the face's own. The strict > 0 also rejects a
            // triangle of zero area, whose cross product is zero.
            ASSERT_GT(glm::dot(face, n[idx[i]] + n[idx[i + 1]] + n[idx[i + 2]]), 0.0f) << "triangle " << i / 3;
            if (c.closed) {
                // This works as an outward test because the closed shapes are convex around the
                // origin: the origin lies behind each face, so the centroid is on the side the
                // face must point to.
                const pf::Vec3 centroid = (p[idx[i]] + p[idx[i + 1]] + p[idx[i + 2]]) / 3.0f;
                ASSERT_GT(glm::dot(face, centroid), 0.0f) << "triangle " << i / 3 << " faces inwards";
            }
        }
    }
    // The quad faces a camera that looks along +Z.
    EXPECT_NEAR(assets.mesh("Quad")->normals()[0].z, -1.0f, 1e-6f);
}

TEST(Meshes, DefinedMeshesAreCheckedAndSharedByName) {
    pf::Game game;
    auto& assets = game.system<pf::Assets>();
    const std::vector<pf::Vec3> tri{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    // No normals are passed in. For a = (0,0,0), b = (0,1,0), c = (1,0,0), cross(b - a, c - a) is
    // (0,0,-1), which is the normal expected below.
    pf::MeshRef m = assets.define_mesh("Wedge", tri, {0, 1, 2});
    ASSERT_TRUE(m);
    EXPECT_EQ(assets.mesh("Wedge"), m);
    EXPECT_EQ(assets.define_mesh("Wedge", tri, {0, 1, 2}), m);  // same lists again: the same mesh
    // Normals were computed: the triangle is clockwise seen from -Z.
    EXPECT_NEAR(m->normals()[0].z, -1.0f, 1e-6f);

    // A definition that must be refused, with a piece of the message that has to be logged for it.
    struct Bad {
        const char* what;
        const char* name;
        std::vector<pf::Vec3> positions;
        std::vector<std::uint32_t> indices;
        const char* message;
    };
    // Each row breaks one rule. `tri` has 3 vertices, so index 3 is the first one out of range; an
    // empty list passes the multiple-of-3 rule (0 is one) and needs its own message. The last row
    // keeps Wedge's vertices but reverses the winding, which already counts as other geometry.
    const Bad bad[] = {
        {"index out of range", "BadIndex", tri, {0, 1, 3}, "out of range"},
        {"not whole triangles", "BadCount", tri, {0, 1}, "multiple of 3"},
        {"no triangles", "Empty", tri, {}, "no triangles"},
        {"NaN vertex", "BadVertex", {{0, 0, 0}, {0, NAN, 0}, {1, 0, 0}}, {0, 1, 2}, "not finite"},
        {"primitive name", "Cube", tri, {0, 1, 2}, "built-in"},
        {"other geometry under a used name", "Wedge", tri, {0, 2, 1}, "already defined"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        // Made anew for each row, so a message logged for an earlier row cannot satisfy this one.
        pf::LogCapture cap;
        EXPECT_EQ(assets.define_mesh(b.name, b.positions, b.indices), nullptr);
        EXPECT_TRUE(cap.contains(b.message));
        EXPECT_TRUE(cap.contains(b.name));
    }
    // The refused redefinition left the first Wedge in place.
    EXPECT_EQ(assets.mesh("Wedge"), m);
}

TEST(Meshes, UnknownNamesAreLoggedOnceAndGiveNoMesh) {
    pf::Game game;
    pf::LogCapture cap;
    auto* r = game.create_object("R")->add_component<pf::MeshRenderer>();
    r->set_mesh("NoSuchMesh");
    r->set_mesh("NoSuchMesh");
    EXPECT_EQ(r->mesh(), nullptr);
    EXPECT_EQ(cap.count("Unknown mesh \"NoSuchMesh\""), 1u);
}

// Two renderers on one shared material, so a test can change it through one and look at the other.
// `game` is declared first and so destroyed last, after the material reference is released.
struct MaterialFixture : ::testing::Test {
    pf::Game game;
    pf::MaterialRef brick;
    pf::MeshRenderer* a = nullptr;
    pf::MeshRenderer* b = nullptr;
    void SetUp() override {
        brick = game.system<pf::Assets>().define_material(pf::Material("Brick", {0.7f, 0.3f, 0.2f, 1.0f}, "brick"));
        a = game.create_object("A")->add_component<pf::MeshRenderer>();
        b = game.create_object("B")->add_component<pf::MeshRenderer>();
        a->set_shared_material(brick);
        b->set_shared_material(brick);
    }
};

TEST_F(MaterialFixture, AnInstanceChangesOneRendererOnly) {
    // The first material() call gives `a` its own copy; the later calls return that same copy, so
    // the offset and the colour add up on it.
    a->material().set_texture_offset("_MainTex", {0.25f, 0.5f});
    a->material().color = pf::Color::red();
    EXPECT_EQ(a->material().name, "Brick (Instance)");
    EXPECT_EQ(a->material().texture, "brick");
    EXPECT_EQ(a->material().texture_offset(), pf::Vec2(0.25f, 0.5f));
    EXPECT_EQ(brick->texture_offset(), pf::Vec2(0.0f));
    // Read through shared_material(), since material() would give `b` an instance of its own.
    EXPECT_EQ(b->shared_material()->color, (pf::Color{0.7f, 0.3f, 0.2f, 1.0f}));
    // The instance is made once and kept.
    pf::Material* first = &a->material();
    EXPECT_EQ(&a->material(), first);
}

TEST_F(MaterialFixture, ASharedChangeReachesEveryRenderer) {
    brick->set_texture_offset("_BumpMap", {1.0f, 0.0f});
    // Unlike a mesh, a material may be defined again under its name: the new values go into the
    // existing object, so `brick` and both renderers see them without being assigned again.
    game.system<pf::Assets>().define_material(pf::Material("Brick", pf::Color::blue()));  // redefined in place
    EXPECT_EQ(a->shared_material()->color, pf::Color::blue());
    EXPECT_EQ(b->shared_material(), brick);
    EXPECT_EQ(brick->texture_offset("_BumpMap"), pf::Vec2(0.0f));  // the redefinition replaced everything
}

TEST_F(MaterialFixture, OffsetsAreKeptPerTextureProperty) {
    pf::Material& m = a->material();
    m.set_texture_offset("_MainTex", {0.1f, 0.2f});
    m.set_texture_offset("_DetailTex", {0.3f, 0.4f});
    m.set_texture_offset("_MainTex", {0.5f, 0.6f});
    EXPECT_EQ(m.texture_offset("_MainTex"), pf::Vec2(0.5f, 0.6f));
    EXPECT_EQ(m.texture_offset("_DetailTex"), pf::Vec2(0.3f, 0.4f));
    // A property never set reads as no offset, and its scale as 1.
    EXPECT_EQ(m.texture_offset("_Other"), pf::Vec2(0.0f));
    EXPECT_EQ(m.texture_scale("_MainTex"), pf::Vec2(1.0f));
}

TEST_F(MaterialFixture, SwappingTheSharedMaterialDropsTheInstance) {
    a->material().color = pf::Color::green();
    auto glass = game.system<pf::Assets>().define_material(pf::Material("Glass", {1, 1, 1, 0.3f}, "", 3000));
    // `a` holds a green instance at this point. If it survived the swap, material() below would
    // still be named "Brick (Instance)".
    a->set_shared_material(glass);
    EXPECT_EQ(a->shared_material(), glass);
    EXPECT_EQ(a->material().name, "Glass (Instance)");
    EXPECT_EQ(a->material().render_queue, 3000);
}

TEST(Materials, UnknownNamesAreLoggedOnce) {
    pf::Game game;
    pf::LogCapture cap;
    EXPECT_EQ(game.system<pf::Assets>().material("Nope"), nullptr);
    // The second lookup fails the same way but must not log again.
    EXPECT_EQ(game.system<pf::Assets>().material("Nope"), nullptr);
    EXPECT_EQ(cap.count("Unknown material \"Nope\""), 1u);
}

}  // namespace
