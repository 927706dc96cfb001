// Shared collision shapes: one Bullet shape per distinct set of parameters and scale.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/physics/bullet_world.hpp"

namespace pf::detail {

namespace {
// Key kinds for meshes, which come in two forms. They share a field with the Collider::Kind values
// and must stay clear of them, or a mesh could match a key of another kind.
constexpr int kHull = 10;
constexpr int kTriangles = 11;
constexpr float kHullMargin = 0.01f;

std::size_t mix(std::size_t h, std::size_t v) { return h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2)); }
std::size_t fbits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
float max_abs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }
}  // namespace

std::size_t ShapeKeyHash::operator()(const ShapeKey& k) const {
    std::size_t h = static_cast<std::size_t>(k.kind);
    h = mix(h, fbits(k.a));
    h = mix(h, fbits(k.b));
    h = mix(h, fbits(k.c));
    h = mix(h, static_cast<std::size_t>(k.axis));
    h = mix(h, static_cast<std::size_t>(k.mesh));
    return h;
}

// The triangles of one mesh, kept with the tree Bullet builds over them.
struct MeshBvh {
    // Bullet is handed pointers into these vertices and into indices, not copies, so both must
    // live as long as the shape. Members are destroyed in reverse order: shape, arrays, indices,
    // then data.
    std::shared_ptr<const MeshData> data;
    std::vector<int> indices;  // Bullet reads 32-bit signed indices
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    // Counts the Shapes built on this tree, one per scale in use, not the colliders.
    int refs = 0;
};

// Defaulted here because MeshBvh is complete here, as destroying the pointers in bvhs_ requires.
ShapeCache::ShapeCache() = default;
ShapeCache::~ShapeCache() = default;

// The key holds sizes after scaling, so a box of size 2 at scale 1 and one of size 1 at scale 2
// share a shape. Each non-null result counts one reference, to be given back through release.
Shape* ShapeCache::acquire(const Collider& c, const Vec3& scale, bool on_body) {
    ShapeKey key;
    key.kind = static_cast<int>(c.kind());
    const MeshCollider* mesh = nullptr;
    switch (c.kind()) {
        case Collider::Kind::Box: {
            Vec3 size = static_cast<const BoxCollider&>(c).size() * scale;
            // Half extents, without the sign of a mirrored scale and never quite flat: size (2, 0,
            // 1) at scale (-3, 1, 1) gives (3, 0.0001, 0.5).
            key.a = std::max(std::fabs(size.x) * 0.5f, 1e-4f);
            key.b = std::max(std::fabs(size.y) * 0.5f, 1e-4f);
            key.c = std::max(std::fabs(size.z) * 0.5f, 1e-4f);
            break;
        }
        case Collider::Kind::Sphere: {
            // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, -3)
            // becomes 1.5.
            float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
            key.a = std::max(std::fabs(static_cast<const SphereCollider&>(c).radius()) * s, 1e-4f);
            break;
        }
        case Collider::Kind::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(c);
            int axis = static_cast<int>(cap.direction());
            float along = std::fabs(scale[axis]);
            float across = axis == 0 ? max_abs(scale.y, scale.z) : axis == 1 ? max_abs(scale.x, scale.z)
                                                                              : max_abs(scale.x, scale.y);
            float r = std::max(std::fabs(cap.radius()) * across, 1e-4f);
            float h = std::fabs(cap.height()) * along;
            key.a = r;
            // The height includes both caps: radius 0.5 and height 2 leave 0.5, while height 0.8
            // would leave -0.1, so it is held at 0 and the capsule becomes a sphere.
            key.b = std::max(h * 0.5f - r, 0.0f);  // half the segment between the cap centres
            key.axis = axis;
            break;
        }
        case Collider::Kind::Mesh: {
            mesh = &static_cast<const MeshCollider&>(c);
            if (!mesh->mesh() || mesh->mesh()->vertices.empty()) return nullptr;
            // Anything carried by a body gets the hull even when not marked convex: Bullet's
            // triangle meshes are meant for things that stay put.
            key.kind = (on_body || mesh->convex()) ? kHull : kTriangles;
            // The sign stays here, unlike for the other kinds, since a mirrored mesh is a
            // different shape.
            key.a = scale.x;
            key.b = scale.y;
            key.c = scale.z;
            key.mesh = mesh->mesh()->hash;
            // 4 vertices and 6 indices give 4 * 1000003 + 6 = 4000018. Together with the hash this
            // also names the tree in bvhs_.
            key.mesh_size = mesh->mesh()->vertices.size() * 1000003u + mesh->mesh()->indices.size();
            break;
        }
    }
    auto it = shapes_.find(key);
    if (it != shapes_.end()) {
        ++it->second->refs;
        return it->second.get();
    }
    auto s = std::make_unique<Shape>();
    s->key = key;
    s->dims.kind = c.kind();
    switch (c.kind()) {
        case Collider::Kind::Box:
            s->dims.half = Vec3(key.a, key.b, key.c);
            s->shape = std::make_unique<btBoxShape>(btVector3(key.a, key.b, key.c));
            break;
        case Collider::Kind::Sphere:
            s->dims.radius = key.a;
            s->shape = std::make_unique<btSphereShape>(key.a);
            break;
        case Collider::Kind::Capsule:
            s->dims.radius = key.a;
            s->dims.half_segment = key.b;
            s->dims.axis = key.axis;
            if (key.axis == 0)
                s->shape = std::make_unique<btCapsuleShapeX>(key.a, key.b * 2.0f);
            else if (key.axis == 2)
                s->shape = std::make_unique<btCapsuleShapeZ>(key.a, key.b * 2.0f);
            else
                s->shape = std::make_unique<btCapsuleShape>(key.a, key.b * 2.0f);
            break;
        case Collider::Kind::Mesh: {
            const MeshData& data = *mesh->mesh();
            if (key.kind == kHull) {
                auto hull = std::make_unique<btConvexHullShape>();
                // The false puts off the bounding box, which is worked out once for all points on
                // the next line.
                for (const Vec3& v : data.vertices) hull->addPoint(bt(v), false);
                hull->recalcLocalAabb();
                hull->setLocalScaling(btVector3(scale.x, scale.y, scale.z));
                hull->setMargin(kHullMargin);
                s->shape = std::move(hull);
            } else {
                // One tree serves the mesh at every scale; the scale goes into the light wrapper
                // made below.
                auto& slot = bvhs_[data.hash ^ key.mesh_size];
                if (!slot) {
                    slot = std::make_unique<MeshBvh>();
                    slot->data = mesh->mesh();
                    slot->indices.assign(data.indices.begin(), data.indices.end());
                    btIndexedMesh part;
                    part.m_numTriangles = static_cast<int>(data.indices.size() / 3);
                    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(slot->indices.data());
                    part.m_triangleIndexStride = 3 * sizeof(int);
                    part.m_numVertices = static_cast<int>(data.vertices.size());
                    part.m_vertexBase = reinterpret_cast<const unsigned char*>(data.vertices.data());
                    part.m_vertexStride = sizeof(Vec3);
                    part.m_indexType = PHY_INTEGER;
                    part.m_vertexType = PHY_FLOAT;
                    slot->arrays = std::make_unique<btTriangleIndexVertexArray>();
                    slot->arrays->addIndexedMesh(part, PHY_INTEGER);
                    slot->shape = std::make_unique<btBvhTriangleMeshShape>(slot->arrays.get(), true, true);
                }
                ++slot->refs;
                s->bvh = slot.get();
                s->dims.triangles = true;
                s->shape = std::make_unique<btScaledBvhTriangleMeshShape>(slot->shape.get(),
                                                                          btVector3(scale.x, scale.y, scale.z));
            }
            break;
        }
    }
    s->dims.shape = s->shape.get();
    s->refs = 1;
    Shape* raw = s.get();
    shapes_.emplace(key, std::move(s));
    return raw;
}

void ShapeCache::release(Shape* s) {
    if (!s || --s->refs > 0) return;
    MeshBvh* bvh = s->bvh;
    // Copied because the erase destroys s, and the tree's key is still needed after it.
    ShapeKey key = s->key;
    shapes_.erase(key);
    // The shape that pointed at the tree is gone by now, so the last one out can take the tree
    // with it.
    if (bvh && --bvh->refs == 0) bvhs_.erase(key.mesh ^ key.mesh_size);
}

}  // namespace pf::detail
