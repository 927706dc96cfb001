#include "platform/render/render_content.hpp"

#include "platform/audio/audio.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/rendering.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/layout.hpp"

namespace pf {
namespace {

Color to_color(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }

void describe_render_fields() {
    TypeBuilder<Camera> cam(type_info_of<Camera>());
    cam.field("field_of_view", field(&Camera::field_of_view));
    cam.field("near_clip", field(&Camera::near_clip));
    cam.field("far_clip", field(&Camera::far_clip));
    cam.field("depth", field(&Camera::depth));
    cam.field("background", [](Camera& c, const FieldValue& v, std::string& err) {
        Vec4 col;
        if (!read_value(v, col, err)) return false;
        c.background = to_color(col);
        return true;
    });

    TypeBuilder<Light> light(type_info_of<Light>());
    light.field("type", enum_field(&Light::type, {{"Directional", Light::Type::Directional},
                                                  {"Point", Light::Type::Point},
                                                  {"Spot", Light::Type::Spot}}));
    light.field("color", [](Light& l, const FieldValue& v, std::string& err) {
        Vec4 col;
        if (!read_value(v, col, err)) return false;
        l.color = to_color(col);
        return true;
    });
    light.field("intensity", field(&Light::intensity));
    light.field("range", field(&Light::range));
    light.field("spot_angle", field(&Light::spot_angle));

    TypeBuilder<MeshRenderer> mesh(type_info_of<MeshRenderer>());
    mesh.field("color", [](MeshRenderer& r, const FieldValue& v, std::string& err) {
        Vec4 col;
        if (!read_value(v, col, err)) return false;
        r.material().color = to_color(col);
        return true;
    });
    mesh.field("render_queue", [](MeshRenderer& r, const FieldValue& v, std::string& err) {
        int q = 0;
        if (!read_value(v, q, err)) return false;
        r.material().render_queue = q;
        return true;
    });
}

}  // namespace

void register_render_content() {
    static const bool done = [] {
        register_render_types();
        register_audio_types();
        register_particle_types();
        describe_render_fields();
        for (const char* name : {"Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad"}) {
            const std::string mesh = name;
            register_primitive(name, [mesh](Object& o) { o.add_component<MeshRenderer>()->set_mesh(mesh); });
        }
        return true;
    }();
    (void)done;
}

}  // namespace pf
