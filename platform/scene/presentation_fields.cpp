// The presentation component types by name, and the layout primitives. Each type describes its own
// fields in its own folder (render_fields.cpp, particle_fields.cpp, audio_fields.cpp, anim_fields.cpp,
// video_fields.cpp).
#include "platform/scene/presentation_fields.hpp"

#include <string>

#include "platform/anim/animation_system.hpp"
#include "platform/audio/audio.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/render/assets.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/rendering.hpp"
#include "platform/scene/layout.hpp"
#include "platform/video/video_player.hpp"

namespace pf {

void register_presentation_fields() {
    register_render_types();
    register_particle_types();
    register_audio_types();
    register_anim_types();
    register_video_types();
    for (const char* name : {"Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad"})
        register_primitive(name, [mesh = std::string(name)](Object& o) {
            o.add_component<MeshRenderer>()->set_mesh(o.game().system<Assets>().mesh(mesh));
        });
}

}  // namespace pf
