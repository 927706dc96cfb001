/*
 * Projects the target through the View camera each frame and puts the mark on that pixel, or
 * switches the mark's graphics off when the target is out of view. The object itself stays active.
 */
#include "aircraft/SatelliteMarker.hpp"

#include <vector>

#include "platform/core/game.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/fields/fields.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"

void SatelliteMarker::describe(pf::TypeBuilder<SatelliteMarker>& t) {
    t.field("Target", pf::field(&SatelliteMarker::Target)).field("View", pf::field(&SatelliteMarker::View));
}

void SatelliteMarker::on_frame() {
    auto* rt = object().get_component<pf::RectTransform>();
    pf::Object* target = Target.get();
    pf::Camera* cam = View.get();
    pf::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!rt || !target || !cam || !canvas) return;
    const pf::Screen& screen = game().system<pf::Screen>();
    const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
    const pf::Vec3 p = cam->world_to_screen_point(target->position());
    // The depth test rejects a target behind the camera, whose projected x and y could still fall
    // inside the screen.
    const bool seen = p.z > 0.0f && p.x >= 0.0f && p.y >= 0.0f && p.x <= w && p.y <= h;
    // Anchored at the canvas's lower-left corner, the mark's centre sits on the bomber's pixel.
    rt->anchor_min = rt->anchor_max = {0.0f, 0.0f};
    rt->pivot = {0.5f, 0.5f};
    // Screen pixels become canvas units: pixel (960, 540) at a scale factor of 2 gives (480, 270).
    // Out of view, the last position is kept.
    if (seen) rt->anchored_position = pf::Vec2(p.x, p.y) / canvas->scale_factor(w, h);
    std::vector<pf::Graphic*> graphics;
    object().get_components_in_children(graphics);
    for (pf::Graphic* g : graphics)
        if (g->enabled() != seen) g->set_enabled(seen);
}
