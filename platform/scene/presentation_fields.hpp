#pragma once
// Content-data fields of the presentation components (rendering, particles, audio, animation, video),
// and the primitive shapes a layout object can be ("primitive": "Cube" adds a MeshRenderer with that
// mesh). Renderers take "material" (a shared material's name, or {"color", "texture", "render_queue",
// "texture_offset"} for their own), "materials", "color" and "render_queue" of their own material.
// Components of the game with colour, clip, particle-range or viewport settings include this header
// for the value readers below.
#include <string>

#include "platform/audio/audio_fields.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_fields.hpp"
#include "platform/fields/fields.hpp"

namespace pf {

// Registers the presentation component types by name and the primitives. Safe to call more than once.
void register_presentation_fields();

}  // namespace pf
