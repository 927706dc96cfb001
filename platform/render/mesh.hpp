#pragma once
// Meshes: immutable vertex and index lists, shared by name through the game's Assets.
//
// Conventions (left-handed, Y up, +Z forward, as the whole game): triangles are wound clockwise when
// seen from their front side; every vertex has a normal and a texture coordinate.
// Primitives (built on first request):
//   "Cube"     1 x 1 x 1, centred on the origin
//   "Sphere"   radius 0.5, centred
//   "Cylinder" radius 0.5, height 2 along Y, centred
//   "Capsule"  radius 0.5, height 2 along Y (tips at y = +-1), centred
//   "Plane"    10 x 10 in the XZ plane, facing +Y
//   "Quad"     1 x 1 in the XY plane, facing -Z (seen from a camera looking along +Z)
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace pf {

class Mesh {
public:
    // Checks the lists: at least one triangle, index count a multiple of 3, every index in range,
    // finite positions, and normals/uvs either empty (computed: averaged face normals, zero uvs) or one per
    // vertex. Throws std::invalid_argument naming the mesh and the fault.
    Mesh(std::string name, std::vector<Vec3> positions, std::vector<std::uint32_t> indices,
         std::vector<Vec3> normals = {}, std::vector<Vec2> uvs = {});

    const std::string& name() const { return name_; }
    const std::vector<Vec3>& positions() const { return positions_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec2>& uvs() const { return uvs_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t triangle_count() const { return indices_.size() / 3; }
    const Vec3& bounds_min() const { return min_; }
    const Vec3& bounds_max() const { return max_; }

    // Same lists (names aside).
    bool same_geometry(const Mesh& other) const;

private:
    std::string name_;
    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<std::uint32_t> indices_;
    Vec3 min_{0.0f};
    Vec3 max_{0.0f};
};

using MeshRef = std::shared_ptr<const Mesh>;

// Builds one of the primitives above; null for any other name.
MeshRef make_primitive_mesh(std::string_view name);
bool is_primitive_mesh_name(std::string_view name);

}  // namespace pf
