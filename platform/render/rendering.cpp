/*
 * Keeps handles to the trails that add themselves on creation and records the active ones each
 * frame; also registers the component types by name.
 */
#include "platform/render/rendering.hpp"

#include "platform/core/types.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/text_mesh.hpp"

namespace pf {

void Rendering::add_trail(TrailRenderer& t) { trails_.emplace_back(&t); }

void Rendering::frame(double) {
    // Points are stamped with game time, so ageing follows the game clock and not the frame's
    // step.
    const double now = game_.time().time;
    // Drops handles whose trail is gone before recording. Disabled trails stay listed but do not
    // age; on_enable() clears their old points.
    std::erase_if(trails_, [](const Handle<TrailRenderer>& h) { return !h; });
    for (auto& h : trails_)
        if (TrailRenderer* t = h.get(); t && t->active_and_enabled()) t->record(now);
}

void register_render_types() {
    register_type<MeshRenderer>("MeshRenderer");
    register_type<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    register_type<LineRenderer>("LineRenderer");
    register_type<TrailRenderer>("TrailRenderer");
    register_type<SpriteRenderer>("SpriteRenderer");
    register_type<Light>("Light");
    register_type<LensFlare>("LensFlare");
    register_type<WindZone>("WindZone");
    register_type<TextMesh>("TextMesh");
    register_type<Camera>("Camera");
}

}  // namespace pf
