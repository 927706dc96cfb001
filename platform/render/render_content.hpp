#pragma once
// Rendering in content data: the presentation component types by name, their layout fields and the
// layout primitives. The fields live with the other content-data fields (platform/scene/
// presentation_fields.hpp); this name stays for code that registers rendering alone.
namespace pf {

// Safe to call more than once.
void register_render_content();

}  // namespace pf
