/*
 * Builds and checks triangle meshes. Primitives are assembled in a Builder from flat quads and
 * revolved profiles, then handed to the same Mesh constructor that caller-supplied lists go
 * through. The constructor rejects bad lists by throwing, then fills in missing normals and uvs
 * and computes the bounds, so a constructed mesh has one normal and one uv per vertex.
 */
#include "platform/render/mesh.hpp"

#include <array>
#include <cmath>
#include <stdexcept>

namespace pf {

namespace {

constexpr float kPi = 3.14159265358979f;

std::string fault(const std::string& name, const std::string& what) {
    return "Mesh \"" + name + "\": " + what;
}

// Collects parallel vertex lists plus indices. Shapes can be appended one after another, because
// vertex() returns the index in the combined list.
struct Builder {
    std::vector<Vec3> pos;
    std::vector<Vec3> nrm;
    std::vector<Vec2> uv;
    std::vector<std::uint32_t> idx;

    std::uint32_t vertex(const Vec3& p, const Vec3& n, const Vec2& t) {
        pos.push_back(p);
        nrm.push_back(n);
        uv.push_back(t);
        return static_cast<std::uint32_t>(pos.size() - 1);
    }
    // Adds a triangle wound clockwise seen from the side its vertex normals face (the engine's
    // front-face rule: cross(b - a, c - a) points outwards). Degenerate triangles are dropped.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3 n = glm::cross(pos[b] - pos[a], pos[c] - pos[a]);
        // The cross product's length is twice the triangle's area, so this drops triangles whose
        // doubled area is below 1e-6. Lathes rely on it where a ring shrinks to a point and half
        // of the strip's triangles collapse.
        if (glm::dot(n, n) < 1e-12f) return;
        const Vec3 out = nrm[a] + nrm[b] + nrm[c];
        // Callers may pass corners in either order; the summed vertex normals decide which side is
        // out, so they must be set before the triangle is added.
        if (glm::dot(n, out) < 0.0f) std::swap(b, c);
        idx.insert(idx.end(), {a, b, c});
    }
    // A flat rectangle centred at `centre` facing `normal`, spanning `right` x `up` (full extents).
    void quad(const Vec3& centre, const Vec3& normal, const Vec3& right, const Vec3& up) {
        // Four vertices of its own per quad let neighbouring faces keep different normals, so a
        // cube has 24 vertices and hard edges.
        const auto bl = vertex(centre - right * 0.5f - up * 0.5f, normal, {0, 0});
        const auto tl = vertex(centre - right * 0.5f + up * 0.5f, normal, {0, 1});
        const auto tr = vertex(centre + right * 0.5f + up * 0.5f, normal, {1, 1});
        const auto br = vertex(centre + right * 0.5f - up * 0.5f, normal, {1, 0});
        triangle(bl, tl, tr);
        triangle(bl, tr, br);
    }
    // Revolves a profile of rings (radius, height, outward normal in the radius/height plane) about Y.
    struct Ring {
        float radius;
        float y;
        Vec2 normal;  // (radial, vertical)
    };
    // Joins consecutive rings with strips of two triangles per segment. Rings may touch the axis
    // with radius 0.
    void lathe(const std::vector<Ring>& rings, int segments) {
        const auto base = static_cast<std::uint32_t>(pos.size());
        // One vertex more than there are segments: the last repeats the first one's place with u =
        // 1 instead of 0, so the texture does not run backwards across the seam.
        const auto stride = static_cast<std::uint32_t>(segments + 1);
        for (std::size_t i = 0; i < rings.size(); ++i) {
            const Ring& r = rings[i];
            for (int j = 0; j <= segments; ++j) {
                const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
                const float c = std::cos(a), s = std::sin(a);
                const Vec3 n = normalized(Vec3(r.normal.x * c, r.normal.y, r.normal.x * s));
                vertex({r.radius * c, r.y, r.radius * s}, n,
                       {static_cast<float>(j) / static_cast<float>(segments),
                        rings.size() > 1 ? static_cast<float>(i) / static_cast<float>(rings.size() - 1) : 0.0f});
            }
        }
        for (std::uint32_t i = 0; i + 1 < rings.size(); ++i)
            for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
                // With 24 segments the stride is 25, so from base 0, ring 1 and j = 2 give a = 27,
                // b = 28, c = 52 and d = 53.
                const std::uint32_t a = base + i * stride + j, b = a + 1;
                const std::uint32_t c = a + stride, d = c + 1;
                triangle(a, c, d);
                triangle(a, d, b);
            }
    }
    // Moves the lists out, so a Builder makes one mesh.
    MeshRef make(std::string name) {
        return std::make_shared<const Mesh>(std::move(name), std::move(pos), std::move(idx), std::move(nrm),
                                            std::move(uv));
    }
};

// Rings of a sphere of radius r centred at height `centre`, from polar angle t0 to t1.
void sphere_rings(std::vector<Builder::Ring>& out, float r, float centre, float t0, float t1, int steps) {
    // Angles are measured from +Y, so 0 is the top and pi the bottom. Both ends are included,
    // giving steps + 1 rings.
    for (int i = 0; i <= steps; ++i) {
        const float t = t0 + (t1 - t0) * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back({r * std::sin(t), centre + r * std::cos(t), {std::sin(t), std::cos(t)}});
    }
}

constexpr int kSegments = 24;
constexpr int kStacks = 16;

}  // namespace

Mesh::Mesh(std::string name, std::vector<Vec3> positions, std::vector<std::uint32_t> indices,
           std::vector<Vec3> normals, std::vector<Vec2> uvs)
    : name_(std::move(name)),
      positions_(std::move(positions)),
      normals_(std::move(normals)),
      uvs_(std::move(uvs)),
      indices_(std::move(indices)) {
    // The order of checks matters: with at least one index and each index in range, there is at
    // least one position, and the normal computation below can read positions unchecked.
    if (indices_.empty()) throw std::invalid_argument(fault(name_, "no triangles"));
    if (indices_.size() % 3 != 0)
        throw std::invalid_argument(fault(name_, "index count " + std::to_string(indices_.size()) +
                                                     " is not a multiple of 3"));
    for (std::size_t i = 0; i < indices_.size(); ++i)
        if (indices_[i] >= positions_.size())
            throw std::invalid_argument(fault(name_, "index " + std::to_string(i) + " (" +
                                                         std::to_string(indices_[i]) + ") is out of range"));
    for (std::size_t i = 0; i < positions_.size(); ++i)
        if (!finite(positions_[i]))
            throw std::invalid_argument(fault(name_, "vertex " + std::to_string(i) + " is not finite"));
    if (!normals_.empty() && normals_.size() != positions_.size())
        throw std::invalid_argument(fault(name_, "normal count differs from vertex count"));
    if (!uvs_.empty() && uvs_.size() != positions_.size())
        throw std::invalid_argument(fault(name_, "uv count differs from vertex count"));
    // The cross products are summed unnormalized, so larger triangles weigh more in a shared
    // vertex's normal. Vertices shared between faces come out smooth; a hard edge needs separate
    // vertices.
    if (normals_.empty()) {
        normals_.assign(positions_.size(), Vec3(0.0f));
        for (std::size_t i = 0; i < indices_.size(); i += 3) {
            const Vec3& a = positions_[indices_[i]];
            const Vec3 n = glm::cross(positions_[indices_[i + 1]] - a, positions_[indices_[i + 2]] - a);
            for (int k = 0; k < 3; ++k) normals_[indices_[i + k]] += n;
        }
        for (Vec3& n : normals_) n = normalized(n);
    }
    if (uvs_.empty()) uvs_.assign(positions_.size(), Vec2(0.0f));
    min_ = max_ = positions_.empty() ? Vec3(0.0f) : positions_[0];
    for (const Vec3& p : positions_) {
        min_ = glm::min(min_, p);
        max_ = glm::max(max_, p);
    }
}

// Exact comparison, order included: the same shape with its vertices listed differently, or off by
// a rounding error, counts as different.
bool Mesh::same_geometry(const Mesh& o) const {
    return positions_ == o.positions_ && indices_ == o.indices_ && normals_ == o.normals_ && uvs_ == o.uvs_;
}

// These names must match the branches of make_primitive_mesh, because define_mesh refuses them and
// has_mesh reports them without building anything.
bool is_primitive_mesh_name(std::string_view name) {
    static constexpr std::array<std::string_view, 6> kNames{"Cube", "Sphere", "Cylinder", "Capsule", "Plane",
                                                            "Quad"};
    for (auto n : kNames)
        if (n == name) return true;
    return false;
}

// Builds a new mesh on each call, and null for an unknown name; find_mesh does the caching.
MeshRef make_primitive_mesh(std::string_view name) {
    Builder b;
    if (name == "Cube") {
        const Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
        b.quad(z * 0.5f, z, -x, y);  // seen from +Z, right is -X
        b.quad(-z * 0.5f, -z, x, y);  // front (-Z)
        b.quad(x * 0.5f, x, z, y);
        b.quad(-x * 0.5f, -x, -z, y);
        b.quad(y * 0.5f, y, x, z);
        b.quad(-y * 0.5f, -y, x, -z);
    } else if (name == "Quad") {
        b.quad(Vec3(0.0f), {0, 0, -1}, {1, 0, 0}, {0, 1, 0});
    } else if (name == "Plane") {
        b.quad(Vec3(0.0f), {0, 1, 0}, {10, 0, 0}, {0, 0, 10});
    } else if (name == "Sphere") {
        std::vector<Builder::Ring> rings;
        sphere_rings(rings, 0.5f, 0.0f, 0.0f, kPi, kStacks);
        b.lathe(rings, kSegments);
    } else if (name == "Cylinder") {
        // The wall and the two caps are separate lathes, so the rim has both radial and vertical
        // normals and stays sharp. Each has 2 rings of 25 vertices, 150 in total.
        b.lathe({{0.5f, -1.0f, {1, 0}}, {0.5f, 1.0f, {1, 0}}}, kSegments);
        b.lathe({{0.0f, 1.0f, {0, 1}}, {0.5f, 1.0f, {0, 1}}}, kSegments);
        b.lathe({{0.5f, -1.0f, {0, -1}}, {0.0f, -1.0f, {0, -1}}}, kSegments);
    } else if (name == "Capsule") {
        std::vector<Builder::Ring> rings;
        // The upper half ends with a ring at y = 0.5 and the lower begins with one at y = -0.5. A
        // single lathe over both joins these two rings, which forms the straight wall; the capsule
        // spans y from -1 to 1.
        sphere_rings(rings, 0.5f, 0.5f, 0.0f, kPi / 2, kStacks / 2);
        sphere_rings(rings, 0.5f, -0.5f, kPi / 2, kPi, kStacks / 2);
        b.lathe(rings, kSegments);
    } else {
        return nullptr;
    }
    return b.make(std::string(name));
}

}  // namespace pf
