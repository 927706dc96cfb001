/*
 * Keeps two process-wide tables, one of meshes and one of shared materials, keyed by name. Lookups
 * hand out the stored shared pointers, so callers asking for the same name share one object.
 * Primitive meshes enter the table on their first lookup, while other entries come from the define
 * calls. Bad input is logged and answered with null.
 */
#include "platform/render/assets.hpp"

#include <map>
#include <stdexcept>

#include "platform/core/log.hpp"

namespace pf {

namespace {
// Built on first call, so it is ready even for callers that run during static initialization. The
// transparent comparator lets a string_view be looked up without building a string.
std::map<std::string, MeshRef, std::less<>>& meshes() {
    static std::map<std::string, MeshRef, std::less<>> t;
    return t;
}
std::map<std::string, MaterialRef, std::less<>>& materials() {
    static std::map<std::string, MaterialRef, std::less<>> t;
    return t;
}
}  // namespace

MeshRef find_mesh(std::string_view name) {
    auto& meshes_ = meshes();
    if (auto it = meshes_.find(name); it != meshes_.end()) return it->second;
    if (MeshRef m = make_primitive_mesh(name)) {
        meshes_.emplace(std::string(name), m);
        return m;
    }
    log_once("mesh:" + std::string(name), "Unknown mesh \"" + std::string(name) + "\"");
    return nullptr;
}

bool has_mesh(std::string_view name) { return meshes().count(name) > 0 || is_primitive_mesh_name(name); }

MeshRef define_mesh(std::string_view name, std::vector<Vec3> positions, std::vector<std::uint32_t> indices,
                            std::vector<Vec3> normals, std::vector<Vec2> uvs) {
    if (name.empty()) {
        log_error("A mesh needs a name");
        return nullptr;
    }
    // Checked by name, because a primitive nobody has looked up yet is not in the table.
    if (is_primitive_mesh_name(name)) {
        log_error("Mesh \"" + std::string(name) + "\" is a built-in primitive and cannot be redefined");
        return nullptr;
    }
    auto& meshes_ = meshes();
    MeshRef m;
    try {
        m = std::make_shared<const Mesh>(std::string(name), std::move(positions), std::move(indices),
                                         std::move(normals), std::move(uvs));
    } catch (const std::invalid_argument& e) {
        log_error(e.what());
        return nullptr;
    }
    // Compared after construction, since the Mesh constructor fills in omitted normals and uvs:
    // repeating a definition without normals still matches the stored mesh.
    if (auto it = meshes_.find(name); it != meshes_.end()) {
        if (it->second->same_geometry(*m)) return it->second;
        log_error("Mesh \"" + std::string(name) + "\" is already defined with other geometry");
        return nullptr;
    }
    meshes_.emplace(std::string(name), m);
    return m;
}

MaterialRef find_material(std::string_view name) {
    auto& materials_ = materials();
    if (auto it = materials_.find(name); it != materials_.end()) return it->second;
    log_once("material:" + std::string(name), "Unknown material \"" + std::string(name) + "\"");
    return nullptr;
}

bool has_material(std::string_view name) { return materials().count(name) > 0; }

MaterialRef define_material(const Material& m) {
    auto& materials_ = materials();
    if (m.name.empty()) {
        log_error("A material needs a name");
        return nullptr;
    }
    if (auto it = materials_.find(m.name); it != materials_.end()) {
        *it->second = m;
        return it->second;
    }
    // The table owns a copy, so later edits to the caller's material do not reach it.
    auto ref = std::make_shared<Material>(m);
    materials_.emplace(m.name, ref);
    return ref;
}

}  // namespace pf
