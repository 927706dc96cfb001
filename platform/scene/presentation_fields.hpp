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
#include "platform/scene/fields.hpp"

namespace pf {

// Registers the presentation component types by name, their fields and the primitives. Safe to call
// more than once.
void register_presentation_fields();

// ---------------------------------------------------------------- value readers of these types
// (colours: render_fields.hpp, clip links: audio_fields.hpp)

// A constant, or [lo, hi] drawn per particle.
template <>
struct FieldCodec<MinMax> {
    static bool read(const FieldValue& v, MinMax& out, std::string& err) {
        if (v.json.is_array()) {
            float lh[2];
            if (!detail::read_floats(v.json, 2, lh, err)) return false;
            out = MinMax(lh[0], lh[1]);
            return true;
        }
        float c = 0.0f;
        if (!FieldCodec<float>::read(v, c, err)) return false;
        out = MinMax(c);
        return true;
    }
};

// [x, y, width, height] in fractions of the screen.
template <>
struct FieldCodec<ViewportRect> {
    static bool read(const FieldValue& v, ViewportRect& out, std::string& err) {
        float r[4];
        if (!detail::read_floats(v.json, 4, r, err)) return false;
        out = ViewportRect{r[0], r[1], r[2], r[3]};
        return true;
    }
};

}  // namespace pf
