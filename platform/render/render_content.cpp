/*
 * Forwards registration of rendering content to the shared presentation fields.
 */
#include "platform/render/render_content.hpp"

#include "platform/scene/presentation_fields.hpp"

namespace pf {

void register_render_content() { register_presentation_fields(); }

}  // namespace pf
