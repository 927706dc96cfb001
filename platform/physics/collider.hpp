#pragma once
// Colliders: the shapes of the physics world. A collider joins the rigid body of its own object or
// of the nearest ancestor that has one; without a body it is static (moving its object moves it).
// Settings apply at once (the world catches up before the next step or query).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace pf {

class Physics;
class RigidBody;
namespace detail {
struct ColliderRec;
}

class Collider : public Component {
public:
    enum class Kind { Box, Sphere, Capsule, Mesh };

    ~Collider() override;
    Kind kind() const { return kind_; }

    bool is_trigger() const { return is_trigger_; }
    void set_trigger(bool on);
    // Physic material by name ("Metal", "Sand", ...); a resource path "PhysicMaterials/Crash" names
    // the material "Crash". Empty: the default material.
    const std::string& material() const { return material_; }
    void set_material(std::string_view name);
    // Centre of the shape in the object's local space.
    const Vec3& center() const { return center_; }
    void set_center(const Vec3& c);

    // The rigid body this collider moves with (on its object or the nearest ancestor), if any.
    RigidBody* attached_rigidbody() const;

    void on_enable() override;
    void on_disable() override;

protected:
    explicit Collider(Kind kind) : kind_(kind) {}
    void shape_changed();

private:
    friend class Physics;
    Kind kind_;
    bool is_trigger_ = false;
    std::string material_;
    Vec3 center_{0.0f};
    detail::ColliderRec* rec_ = nullptr;
};

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Kind::Box) {}
    explicit BoxCollider(const Vec3& size) : Collider(Kind::Box), size_(size) {}
    const Vec3& size() const { return size_; }
    void set_size(const Vec3& s);

private:
    Vec3 size_{1.0f};
};

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Kind::Sphere) {}
    explicit SphereCollider(float radius) : Collider(Kind::Sphere), radius_(radius) {}
    float radius() const { return radius_; }
    void set_radius(float r);

private:
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };
    CapsuleCollider() : Collider(Kind::Capsule) {}
    CapsuleCollider(float radius, float height, Axis direction = Axis::Y)
        : Collider(Kind::Capsule), radius_(radius), height_(height), direction_(direction) {}
    float radius() const { return radius_; }
    // Whole length along the axis, end caps included (never less than the diameter).
    float height() const { return height_; }
    Axis direction() const { return direction_; }
    void set_radius(float r);
    void set_height(float h);
    void set_direction(Axis a);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

// Triangles in the object's local space. On a rigid body (and when `convex` is set) the shape is
// the convex hull of the vertices; a static, non-convex mesh collides with its triangles.
struct MeshData {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    std::uint64_t hash = 0;              // of the contents, so equal meshes share one shape
};

class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(Kind::Mesh) {}
    // Indices out of range or a count that is not a multiple of three are refused (logged).
    bool set_mesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
    const std::shared_ptr<const MeshData>& mesh() const { return mesh_; }
    bool convex() const { return convex_; }
    void set_convex(bool on);

private:
    std::shared_ptr<const MeshData> mesh_;
    bool convex_ = false;
};

}  // namespace pf
