#pragma once
// Rendering in content data: the render, audio and particle component types by name, the layout
// primitives ("primitive": "Cube" gives the object a MeshRenderer of the shared primitive mesh), and
// the settings layouts may give render components:
//   Camera:       field_of_view, near_clip, far_clip, depth, background (colour)
//   Light:        type ("Directional", "Point", "Spot"), color, intensity, range, spot_angle
//   MeshRenderer: color (the renderer's own material colour), render_queue
namespace pf {

// Safe to call more than once.
void register_render_content();

}  // namespace pf
