/*
 * Makes the flat-coloured parts and the reshaped cube meshes for templates, keeping materials and
 * meshes by name so that the first definition under a name stands.
 */
#include "content/grey_box.hpp"

#include <string>
#include <vector>

#include "platform/core/game.hpp"
#include "platform/render/assets.hpp"
#include "platform/render/renderer.hpp"

namespace content {

pf::Object* grey_box(pf::Game& game, pf::Object* parent, std::string_view name, std::string_view mesh,
                     std::string_view material, const pf::Vec4& colour, const pf::Vec3& at, const pf::Vec3& scale) {
    auto& assets = game.system<pf::Assets>();
    // The colour counts only here: a later part that names the same material with another colour
    // gets the first one's.
    if (!assets.has_material(material))
        assets.define_material(pf::Material(std::string(material), pf::Color{colour.x, colour.y, colour.z, colour.w}));
    pf::Object* o = game.create_object(name, parent);
    o->set_local_position(at);
    o->set_local_scale(scale);
    auto* r = o->add_component<pf::MeshRenderer>();
    r->set_mesh(mesh);
    r->set_shared_material(assets.material(material));
    return o;
}

void define_moved_cube(std::string_view name, const std::function<pf::Vec3(pf::Vec3)>& move) {
    if (pf::has_mesh(name)) return;
    pf::MeshRef cube = pf::find_mesh("Cube");
    std::vector<pf::Vec3> positions;
    // The cube's indices and uvs are used again, so the points must keep their count and order.
    // `move` should give equal results for equal points, or faces that meet at a corner could come
    // apart.
    for (const pf::Vec3& p : cube->positions()) positions.push_back(move(p));
    pf::define_mesh(name, std::move(positions), cube->indices(), {}, cube->uvs());
}

}  // namespace content
