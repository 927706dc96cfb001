#pragma once
// The game's meshes and named (shared) materials. Assets outlive scenes: a scene load keeps them.
//   auto& assets = game.system<pf::Assets>();
//   renderer->set_mesh(assets.mesh("Cube"));
//   assets.define_material(pf::Material("Brick", {0.7f, 0.3f, 0.2f, 1.0f}, "brick"));
//   renderer->set_shared_material(assets.material("Brick"));
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

namespace pf {

class Assets : public System {
public:
    explicit Assets(Game&) {}

    // A primitive or a defined mesh; unknown names log once ("Unknown mesh ...") and give null.
    MeshRef mesh(std::string_view name);
    // Defines a mesh from vertex and index lists (see Mesh for the checks). Defining a name again with
    // the same lists returns the existing mesh; different lists, or a primitive's name, are an error
    // (logged, null).
    MeshRef define_mesh(std::string_view name, std::vector<Vec3> positions,
                        std::vector<std::uint32_t> indices, std::vector<Vec3> normals = {},
                        std::vector<Vec2> uvs = {});
    bool has_mesh(std::string_view name) const;

    // The shared material of that name; unknown names log once and give null.
    MaterialRef material(std::string_view name);
    // Defines (or redefines: the existing shared object is updated in place, so renderers holding it
    // see the change) a named material. Empty names are an error (logged, null).
    MaterialRef define_material(const Material& m);
    bool has_material(std::string_view name) const;

private:
    std::map<std::string, MeshRef, std::less<>> meshes_;
    std::map<std::string, MaterialRef, std::less<>> materials_;
};

}  // namespace pf
