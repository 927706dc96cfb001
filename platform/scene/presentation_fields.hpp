#pragma once
// Content-data fields of the presentation components (rendering, particles, audio, animation, video),
// and the primitive shapes a layout object can be ("primitive": "Cube" adds a MeshRenderer with that
// mesh). Registers those component types by name as well. Safe to call more than once.
namespace pf {
void register_presentation_fields();
}  // namespace pf
