#include "platform/scene/presentation_fields.hpp"

#include <memory>

#include "platform/anim/animation.hpp"
#include "platform/anim/animation_system.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_fields.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/render/assets.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/render_fields.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/rendering.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/layout.hpp"
#include "platform/video/video_player.hpp"

namespace pf {

namespace {

bool read_name(const FieldValue& v, std::string& out, std::string& err) {
    if (!FieldCodec<std::string>::read(v, out, err)) return false;
    if (out.empty()) {
        err = "expected a name";
        return false;
    }
    return true;
}

// A material: the name of a shared one, or { "color", "texture", "render_queue", "texture_offset" }
// for the renderer's own.
bool read_material(const FieldValue& v, MaterialRef& out, std::string& err) {
    Game* g = v.context ? v.context->building() : nullptr;
    if (v.json.is_string()) {
        const std::string& name = v.json.get_ref<const std::string&>();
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
    auto m = std::make_shared<Material>();
    for (auto it = v.json.begin(); it != v.json.end(); ++it) {
        FieldValue f{*it, v.context};
        std::string e;
        bool ok;
        if (it.key() == "name") ok = FieldCodec<std::string>::read(f, m->name, e);
        else if (it.key() == "color") ok = FieldCodec<Color>::read(f, m->color, e);
        else if (it.key() == "texture") ok = FieldCodec<std::string>::read(f, m->texture, e);
        else if (it.key() == "render_queue") ok = FieldCodec<int>::read(f, m->render_queue, e);
        else if (it.key() == "texture_offset") {
            Vec2 off;
            ok = FieldCodec<Vec2>::read(f, off, e);
            if (ok) m->set_texture_offset(off);
        } else {
            ok = false;
            e = "unknown material key";
        }
        if (!ok) {
            err = "\"" + it.key() + "\": " + e;
            return false;
        }
    }
    out = std::move(m);
    return true;
}

template <class R>
void renderer_fields(TypeBuilder<R>& t) {
    t.field("material", [](R& r, const FieldValue& v, std::string& err) {
        MaterialRef m;
        if (!read_material(v, m, err)) return false;
        if (m) r.set_shared_material(std::move(m));
        return true;
    });
    t.field("materials", [](R& r, const FieldValue& v, std::string& err) {
        if (!v.json.is_array()) {
            err = "expected a list of materials, got " + detail::json_kind(v.json);
            return false;
        }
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
        if (v.context && v.context->building()) r.set_shared_materials(std::move(ms));
        return true;
    });
    // The renderer's own material: its colour and render queue (made from the shared one on first use).
    t.field("color", [](R& r, const FieldValue& v, std::string& err) {
        Color c;
        if (!FieldCodec<Color>::read(v, c, err)) return false;
        r.material().color = c;
        return true;
    });
    t.field("render_queue", [](R& r, const FieldValue& v, std::string& err) {
        int q = 0;
        if (!read_value(v, q, err)) return false;
        r.material().render_queue = q;
        return true;
    });
    t.field("cast_shadows", field(&Renderer::cast_shadows));
    t.field("receive_shadows", field(&Renderer::receive_shadows));
    t.field("sorting_order", field(&Renderer::sorting_order));
}

// A mesh by name (a primitive or one defined in the game's Assets).
bool check_mesh(const FieldValue& v, std::string& name, MeshRef& out, std::string& err) {
    if (!read_name(v, name, err)) return false;
    const Assets* known = v.context ? v.context->game().find_system<Assets>() : nullptr;
    if (!is_primitive_mesh_name(name) && !(known && known->has_mesh(name))) {
        err = "unknown mesh \"" + name + "\"";
        return false;
    }
    if (Game* g = v.context ? v.context->building() : nullptr) out = g->system<Assets>().mesh(name);
    return true;
}

void add_fields() {
    {
        TypeBuilder<Camera> t(type_info_of<Camera>());
        t.field("field_of_view", field(&Camera::field_of_view));
        t.field("near_clip", field(&Camera::near_clip));
        t.field("far_clip", field(&Camera::far_clip));
        t.field("depth", field(&Camera::depth));
        t.field("viewport", field(&Camera::viewport));
        t.field("background", field(&Camera::background));
    }
    {
        TypeBuilder<Light> t(type_info_of<Light>());
        t.field("type", enum_field(&Light::type, {{"Directional", Light::Type::Directional},
                                                  {"Point", Light::Type::Point},
                                                  {"Spot", Light::Type::Spot}}));
        t.field("color", field(&Light::color));
        t.field("intensity", field(&Light::intensity));
        t.field("range", field(&Light::range));
        t.field("spot_angle", field(&Light::spot_angle));
        t.field("shadows", field(&Light::shadows));
    }
    {
        TypeBuilder<LensFlare> t(type_info_of<LensFlare>());
        t.field("brightness", field(&LensFlare::brightness));
        t.field("color", field(&LensFlare::color));
        t.field("flare", field(&LensFlare::flare));
    }
    {
        TypeBuilder<WindZone> t(type_info_of<WindZone>());
        t.field("mode", enum_field(&WindZone::mode, {{"Directional", WindZone::Mode::Directional},
                                                     {"Spherical", WindZone::Mode::Spherical}}));
        t.field("strength", field(&WindZone::strength));
        t.field("radius", field(&WindZone::radius));
        t.field("turbulence", field(&WindZone::turbulence));
    }
    {
        TypeBuilder<MeshRenderer> t(type_info_of<MeshRenderer>());
        renderer_fields(t);
        t.field("mesh", [](MeshRenderer& r, const FieldValue& v, std::string& err) {
            std::string name;
            MeshRef m;
            if (!check_mesh(v, name, m, err)) return false;
            if (m) r.set_mesh(std::move(m));
            return true;
        });
    }
    {
        TypeBuilder<SkinnedMeshRenderer> t(type_info_of<SkinnedMeshRenderer>());
        renderer_fields(t);
        t.field("shared_mesh", [](SkinnedMeshRenderer& r, const FieldValue& v, std::string& err) {
            std::string name;
            MeshRef m;
            if (!check_mesh(v, name, m, err)) return false;
            if (m) r.set_shared_mesh(std::move(m));
            return true;
        });
    }
    {
        TypeBuilder<LineRenderer> t(type_info_of<LineRenderer>());
        renderer_fields(t);
        t.field("use_world_space", field(&LineRenderer::use_world_space));
        t.field("start_width", field(&LineRenderer::start_width));
        t.field("end_width", field(&LineRenderer::end_width));
        t.field("start_color", field(&LineRenderer::start_color));
        t.field("end_color", field(&LineRenderer::end_color));
        t.field("loop", field(&LineRenderer::loop));
        t.field("positions", [](LineRenderer& r, const FieldValue& v, std::string& err) {
            std::vector<Vec3> points;
            if (!read_value(v, points, err)) return false;
            r.set_positions(std::move(points));
            return true;
        });
    }
    {
        TypeBuilder<TrailRenderer> t(type_info_of<TrailRenderer>());
        renderer_fields(t);
        t.field("time", field(&TrailRenderer::time));
        t.field("start_width", field(&TrailRenderer::start_width));
        t.field("end_width", field(&TrailRenderer::end_width));
        t.field("start_color", field(&TrailRenderer::start_color));
        t.field("end_color", field(&TrailRenderer::end_color));
        t.field("min_vertex_distance", field(&TrailRenderer::min_vertex_distance));
        t.field("emitting", field(&TrailRenderer::emitting));
    }
    {
        TypeBuilder<SpriteRenderer> t(type_info_of<SpriteRenderer>());
        renderer_fields(t);
        t.field("sprite", field(&SpriteRenderer::sprite));
        t.field("color", field(&SpriteRenderer::color));
        t.field("flip_x", field(&SpriteRenderer::flip_x));
        t.field("flip_y", field(&SpriteRenderer::flip_y));
    }
    {
        TypeBuilder<TextMesh> t(type_info_of<TextMesh>());
        t.field("text", field(&TextMesh::text));
        t.field("character_size", field(&TextMesh::character_size));
        t.field("font_size", field(&TextMesh::font_size));
        t.field("color", field(&TextMesh::color));
        using A = TextMesh::Anchor;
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
    {
        TypeBuilder<ParticleSystem> t(type_info_of<ParticleSystem>());
        t.field("duration", field(&ParticleSystem::duration));
        t.field("looping", field(&ParticleSystem::looping));
        t.field("play_on_awake", field(&ParticleSystem::play_on_awake));
        t.field("start_lifetime", field(&ParticleSystem::start_lifetime));
        t.field("start_speed", field(&ParticleSystem::start_speed));
        t.field("start_size", field(&ParticleSystem::start_size));
        t.field("start_color", field(&ParticleSystem::start_color));
        t.field("gravity_modifier", field(&ParticleSystem::gravity_modifier));
        t.field("max_particles", field(&ParticleSystem::max_particles));
        t.field("emission_rate", field(&ParticleSystem::emission_rate));
        t.field("shape_angle", field(&ParticleSystem::shape_angle));
        t.field("shape_radius", field(&ParticleSystem::shape_radius));
        t.field("texture", field(&ParticleSystem::texture));
        t.field("collision_enabled", field(&ParticleSystem::collision_enabled));
        t.field("collision_layers", field(&ParticleSystem::collision_layers));
        t.field("collision_bounce", field(&ParticleSystem::collision_bounce));
        t.field("collision_lifetime_loss", field(&ParticleSystem::collision_lifetime_loss));
    }
    {
        TypeBuilder<AudioSource> t(type_info_of<AudioSource>());
        t.field("clip", field(&AudioSource::clip));
        t.field("volume", field(&AudioSource::volume));
        t.field("pitch", field(&AudioSource::pitch));
        t.field("spatial_blend", field(&AudioSource::spatial_blend));
        t.field("loop", field(&AudioSource::loop));
        t.field("play_on_awake", field(&AudioSource::play_on_awake));
        t.field("mute", field(&AudioSource::mute));
    }
    {
        TypeBuilder<Animator> t(type_info_of<Animator>());
        t.field("controller", [](Animator& a, const FieldValue& v, std::string& err) {
            std::string name;
            if (!read_name(v, name, err)) return false;
            auto c = find_animator_controller(name);
            if (!c) {
                err = "unknown animator controller \"" + name + "\"";
                return false;
            }
            a.set_controller(std::move(c));
            return true;
        });
        t.field("speed", field(&Animator::speed));
        t.field("use_real_time", field(&Animator::use_real_time));
    }
    {
        TypeBuilder<Animation> t(type_info_of<Animation>());
        t.field("clip", [](Animation& a, const FieldValue& v, std::string& err) {
            std::string name;
            if (!read_name(v, name, err)) return false;
            auto c = find_animation_clip(name);
            if (!c) {
                err = "unknown animation clip \"" + name + "\"";
                return false;
            }
            a.set_clip(std::move(c));
            return true;
        });
        t.field("play_automatically", field(&Animation::play_automatically));
        t.field("speed", field(&Animation::speed));
    }
    {
        TypeBuilder<VideoPlayer> t(type_info_of<VideoPlayer>());
        t.field("clip", [](VideoPlayer& p, const FieldValue& v, std::string& err) {
            std::string name;
            if (!read_name(v, name, err)) return false;
            // find_video_clip logs unknown names; the table is checked through its own reader first.
            if (!p.set_clip(name)) {
                err = "unknown video clip \"" + name + "\"";
                return false;
            }
            return true;
        });
        t.field("looping", field(&VideoPlayer::looping));
        t.field("play_on_awake", field(&VideoPlayer::play_on_awake));
        t.field("playback_speed", field(&VideoPlayer::playback_speed));
    }
}

}  // namespace

void register_presentation_fields() {
    register_render_types();
    register_particle_types();
    register_audio_types();
    register_anim_types();
    register_video_types();
    static const bool added = (add_fields(), true);
    (void)added;
    for (const char* name : {"Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad"})
        register_primitive(name, [mesh = std::string(name)](Object& o) {
            o.add_component<MeshRenderer>()->set_mesh(o.game().system<Assets>().mesh(mesh));
        });
}

}  // namespace pf
