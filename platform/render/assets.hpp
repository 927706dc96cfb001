#pragma once
// Meshes and named (shared) materials. Both are assets of the whole process, like audio clips: they
// outlive scenes and games, so components and content data may hold their references.
//   renderer->set_mesh(pf::find_mesh("Cube"));
//   pf::define_material(pf::Material("Brick", {0.7f, 0.3f, 0.2f, 1.0f}, "brick"));
//   renderer->set_shared_material(pf::find_material("Brick"));
// game.system<pf::Assets>() offers the same calls.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

namespace pf {

// A primitive or a defined mesh; unknown names log once ("Unknown mesh ...") and give null.
MeshRef find_mesh(std::string_view name);
bool has_mesh(std::string_view name);
// Defines a mesh from vertex and index lists (see Mesh for the checks). Defining a name again with
// the same lists returns the existing mesh; different lists, or a primitive's name, are an error
// (logged, null).
MeshRef define_mesh(std::string_view name, std::vector<Vec3> positions, std::vector<std::uint32_t> indices,
                    std::vector<Vec3> normals = {}, std::vector<Vec2> uvs = {});

// The shared material of that name; unknown names log once and give null.
MaterialRef find_material(std::string_view name);
bool has_material(std::string_view name);
// Defines (or redefines: the existing shared object is updated in place, so renderers holding it
// see the change) a named material. Empty names are an error (logged, null).
MaterialRef define_material(const Material& m);

class Assets : public System {
public:
    explicit Assets(Game&) {}
    MeshRef mesh(std::string_view name) { return find_mesh(name); }
    MeshRef define_mesh(std::string_view name, std::vector<Vec3> positions, std::vector<std::uint32_t> indices,
                        std::vector<Vec3> normals = {}, std::vector<Vec2> uvs = {}) {
        return pf::define_mesh(name, std::move(positions), std::move(indices), std::move(normals), std::move(uvs));
    }
    bool has_mesh(std::string_view name) const { return pf::has_mesh(name); }
    MaterialRef material(std::string_view name) { return find_material(name); }
    MaterialRef define_material(const Material& m) { return pf::define_material(m); }
    bool has_material(std::string_view name) const { return pf::has_material(name); }
};

}  // namespace pf
