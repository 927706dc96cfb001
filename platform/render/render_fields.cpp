// Content-data fields of the rendering components: cameras, lights, lens flares, wind zones, the
// renderers (a shared material by name or one of their own, colour and render queue) and text meshes.
#include "platform/render/render_fields.hpp"

#include <memory>
#include <utility>
#include <vector>

#include "platform/render/assets.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/text_mesh.hpp"

namespace pf {

namespace {

// A material: the name of a shared one, or { "color", "texture", "render_queue", "texture_offset" }
// for the renderer's own.
bool read_material(const FieldValue& v, MaterialRef& out, std::string& err) {
    // Null when there is no context or the context has no game being built. A material name is
    // then only checked and `out` stays as it was, so callers must expect success with a null
    // material.
    Game* g = v.context ? v.context->building() : nullptr;
    if (v.json.is_string()) {
        const std::string& name = v.json.get_ref<const std::string&>();
        // The lookup uses the context's game() rather than `g`, so names are checked even when
        // nothing is being built. Without a context or an Assets system no name can be confirmed,
        // and every string is rejected as unknown.
        const Assets* known = v.context ? v.context->game().find_system<Assets>() : nullptr;
        if (!known || !known->has_material(name)) {
            err = "unknown material \"" + name + "\"";
            return false;
        }
        if (g) out = g->system<Assets>().material(name);
        return true;
    }
    if (!v.json.is_object()) {
        err = "expected a material name or {\"color\", \"texture\", \"render_queue\", \"texture_offset\"}, got " +
              detail::json_kind(v.json);
        return false;
    }
    // Each read makes a new Material, so two renderers given identical objects do not share one.
    // Keys left out keep the Material's defaults, and an empty object is accepted.
    auto m = std::make_shared<Material>();
    for (auto it = v.json.begin(); it != v.json.end(); ++it) {
        // The context is passed on with each member, so nested values are read under the same
        // conditions as the whole.
        FieldValue f{*it, v.context};
        std::string e;
        bool ok;
        if (it.key() == "name") ok = FieldCodec<std::string>::read(f, m->name, e);
        else if (it.key() == "color") ok = FieldCodec<Color>::read(f, m->color, e);
        else if (it.key() == "texture") ok = FieldCodec<std::string>::read(f, m->texture, e);
        else if (it.key() == "render_queue") ok = FieldCodec<int>::read(f, m->render_queue, e);
        else if (it.key() == "texture_offset") {
            // The offset goes through a setter, so it is read into a local first and applied only
            // when the read succeeded.
            Vec2 off;
            ok = FieldCodec<Vec2>::read(f, off, e);
            if (ok) m->set_texture_offset(off);
        } else {
            // An unlisted key is an error rather than being skipped, so a misspelling such as
            // "colour" is reported instead of silently leaving the default.
            ok = false;
            e = "unknown material key";
        }
        if (!ok) {
            // Prefixes the key to the inner message; the "materials" field adds its index in
            // front. For a list whose second entry is {"tint": 1}, the result is: element 1:
            // "tint": unknown material key.
            err = "\"" + it.key() + "\": " + e;
            return false;
        }
    }
    // Assigned only after every key has been read, so a failure part-way leaves `out` untouched.
    out = std::move(m);
    return true;
}

// Adds the keys common to all renderers; each renderer's describe calls it before adding its own.
// R must derive from Renderer, because the lambdas use its material setters.
template <class R>
void renderer_fields(TypeBuilder<R>& t) {
    // Fills the first slot only and leaves further slots alone. The slot is marked as shared even
    // when the material came from an object, so a later call to material() still copies it.
    // Setting this after a colour or render queue replaces the private copy that held them.
    t.field("material", [](R& r, const FieldValue& v, std::string& err) {
        MaterialRef m;
        if (!read_material(v, m, err)) return false;
        // Null here means a name that passed its check with no game being built, so there is
        // nothing to link.
        if (m) r.set_shared_material(std::move(m));
        return true;
    });
    t.field("materials", [](R& r, const FieldValue& v, std::string& err) {
        if (!v.json.is_array()) {
            err = "expected a list of materials, got " + detail::json_kind(v.json);
            return false;
        }
        // Collected in a local list, so one bad element rejects the whole list and the renderer
        // keeps the slots it had.
        std::vector<MaterialRef> ms;
        for (std::size_t i = 0; i < v.json.size(); ++i) {
            MaterialRef m;
            std::string e;
            if (!read_material(FieldValue{v.json[i], v.context}, m, e)) {
                err = "element " + std::to_string(i) + ": " + e;
                return false;
            }
            ms.push_back(std::move(m));
        }
        // Tests for a game being built instead of testing each element: in a check alone, named
        // elements are null and would become empty slots. When building, an empty list removes
        // every slot.
        if (v.context && v.context->building()) r.set_shared_materials(std::move(ms));
        return true;
    });
    // The renderer's own material: its colour and render queue (made from the shared one on first use).
    t.field("color", [](R& r, const FieldValue& v, std::string& err) {
        Color c;
        if (!FieldCodec<Color>::read(v, c, err)) return false;
        // material() turns the first slot into a private copy, so renderers sharing the named
        // material keep their colour. It is called only after a successful read; a bad value
        // therefore makes no copy.
        r.material().color = c;
        return true;
    });
    t.field("render_queue", [](R& r, const FieldValue& v, std::string& err) {
        int q = 0;
        if (!read_value(v, q, err)) return false;
        // Works on the same private copy as the colour: whichever of the two is applied first
        // makes it, and the other reuses it.
        r.material().render_queue = q;
        return true;
    });
    // These members belong to the base class, so the same pointers serve every R.
    t.field("cast_shadows", field(&Renderer::cast_shadows));
    t.field("receive_shadows", field(&Renderer::receive_shadows));
    t.field("sorting_order", field(&Renderer::sorting_order));
}

// A mesh by name (a primitive or one defined in the game's Assets).
bool check_mesh(const FieldValue& v, std::string& name, MeshRef& out, std::string& err) {
    // The name is written to the caller's variable even if the mesh then proves unknown.
    if (!read_name(v, name, err)) return false;
    const Assets* known = v.context ? v.context->game().find_system<Assets>() : nullptr;
    // Primitive names pass without an Assets system; any other name must already be defined in it
    // when the field is read.
    if (!is_primitive_mesh_name(name) && !(known && known->has_mesh(name))) {
        err = "unknown mesh \"" + name + "\"";
        return false;
    }
    // The mesh is fetched only while building, which is when a primitive may first be made.
    // Otherwise `out` stays null and the callers leave the renderer's mesh as it is.
    if (Game* g = v.context ? v.context->building() : nullptr) out = g->system<Assets>().mesh(name);
    return true;
}

}  // namespace

// The strings are the keys content data uses, so renaming one breaks existing data even if the
// member keeps its name.
void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("field_of_view", field(&Camera::field_of_view));
    t.field("near_clip", field(&Camera::near_clip));
    t.field("far_clip", field(&Camera::far_clip));
    t.field("depth", field(&Camera::depth));
    t.field("viewport", field(&Camera::viewport));
    t.field("background", field(&Camera::background));
}

void Light::describe(TypeBuilder<Light>& t) {
    // Content data names the enumerators by these strings; a new light type needs a pair here
    // before data can select it.
    t.field("type", enum_field(&Light::type, {{"Directional", Light::Type::Directional},
                                              {"Point", Light::Type::Point},
                                              {"Spot", Light::Type::Spot}}));
    t.field("color", field(&Light::color));
    t.field("intensity", field(&Light::intensity));
    t.field("range", field(&Light::range));
    t.field("spot_angle", field(&Light::spot_angle));
    t.field("shadows", field(&Light::shadows));
}

void LensFlare::describe(TypeBuilder<LensFlare>& t) {
    t.field("brightness", field(&LensFlare::brightness));
    t.field("color", field(&LensFlare::color));
    t.field("flare", field(&LensFlare::flare));
}

void WindZone::describe(TypeBuilder<WindZone>& t) {
    t.field("mode", enum_field(&WindZone::mode, {{"Directional", WindZone::Mode::Directional},
                                                 {"Spherical", WindZone::Mode::Spherical}}));
    t.field("strength", field(&WindZone::strength));
    t.field("radius", field(&WindZone::radius));
    t.field("turbulence", field(&WindZone::turbulence));
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    renderer_fields(t);
    // Passes a resolved MeshRef, so an unknown name comes back as a field error here instead of
    // going through the setter that looks meshes up by name.
    t.field("mesh", [](MeshRenderer& r, const FieldValue& v, std::string& err) {
        std::string name;
        MeshRef m;
        if (!check_mesh(v, name, m, err)) return false;
        if (m) r.set_mesh(std::move(m));
        return true;
    });
}

void SkinnedMeshRenderer::describe(TypeBuilder<SkinnedMeshRenderer>& t) {
    renderer_fields(t);
    // Same steps as the MeshRenderer field, but under the key "shared_mesh"; "mesh" is not
    // registered for this type.
    t.field("shared_mesh", [](SkinnedMeshRenderer& r, const FieldValue& v, std::string& err) {
        std::string name;
        MeshRef m;
        if (!check_mesh(v, name, m, err)) return false;
        if (m) r.set_shared_mesh(std::move(m));
        return true;
    });
}

void LineRenderer::describe(TypeBuilder<LineRenderer>& t) {
    renderer_fields(t);
    t.field("use_world_space", field(&LineRenderer::use_world_space));
    t.field("start_width", field(&LineRenderer::start_width));
    t.field("end_width", field(&LineRenderer::end_width));
    t.field("start_color", field(&LineRenderer::start_color));
    t.field("end_color", field(&LineRenderer::end_color));
    t.field("loop", field(&LineRenderer::loop));
    // Replaces the whole list, so the position count follows from the data. Reading into a local
    // keeps the old points if an element is bad. Whether the points are world or local is decided
    // by use_world_space when they are used, not here, so the order of the two keys does not
    // matter.
    t.field("positions", [](LineRenderer& r, const FieldValue& v, std::string& err) {
        std::vector<Vec3> points;
        if (!read_value(v, points, err)) return false;
        r.set_positions(std::move(points));
        return true;
    });
}

void TrailRenderer::describe(TypeBuilder<TrailRenderer>& t) {
    renderer_fields(t);
    // `time` sets both how long record() keeps a point and how much room on_enable() reserves.
    t.field("time", field(&TrailRenderer::time));
    t.field("start_width", field(&TrailRenderer::start_width));
    t.field("end_width", field(&TrailRenderer::end_width));
    t.field("start_color", field(&TrailRenderer::start_color));
    t.field("end_color", field(&TrailRenderer::end_color));
    t.field("min_vertex_distance", field(&TrailRenderer::min_vertex_distance));
    t.field("emitting", field(&TrailRenderer::emitting));
}

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
    renderer_fields(t);
    t.field("sprite", field(&SpriteRenderer::sprite));
    t.field("color", field(&SpriteRenderer::color));
    t.field("flip_x", field(&SpriteRenderer::flip_x));
    t.field("flip_y", field(&SpriteRenderer::flip_y));
}

// Does not call renderer_fields, so text takes none of the material, shadow or sorting keys, and
// its colour is a plain member rather than a private material's.
void TextMesh::describe(TypeBuilder<TextMesh>& t) {
    t.field("text", field(&TextMesh::text));
    t.field("character_size", field(&TextMesh::character_size));
    t.field("font_size", field(&TextMesh::font_size));
    t.field("color", field(&TextMesh::color));
    using A = TextMesh::Anchor;
    // Each name joins a row (Upper, Middle, Lower) to a column (Left, Center, Right), giving nine
    // pairs.
    t.field("anchor", enum_field(&TextMesh::anchor, {{"UpperLeft", A::UpperLeft},
                                                     {"UpperCenter", A::UpperCenter},
                                                     {"UpperRight", A::UpperRight},
                                                     {"MiddleLeft", A::MiddleLeft},
                                                     {"MiddleCenter", A::MiddleCenter},
                                                     {"MiddleRight", A::MiddleRight},
                                                     {"LowerLeft", A::LowerLeft},
                                                     {"LowerCenter", A::LowerCenter},
                                                     {"LowerRight", A::LowerRight}}));
}

}  // namespace pf
