#pragma once
// Content-data readers for colours and camera viewports, so components can declare pf::Color and
// pf::ViewportRect fields with pf::field(&T::member): a colour is [r, g, b], [r, g, b, a] or
// "#RRGGBB[AA]"; a viewport [x, y, width, height] in fractions of the screen. The rendering
// components' own fields: render_fields.cpp (renderers take "material", a shared material's name or
// {"color", "texture", "render_queue", "texture_offset"} for their own, "materials", "color" and
// "render_queue" of their own material).
#include <string>

#include "platform/render/camera.hpp"
#include "platform/render/color.hpp"
#include "platform/fields/fields.hpp"

namespace pf {

template <>
struct FieldCodec<Color> {
    static bool read(const FieldValue& v, Color& out, std::string& err) {
        Vec4 c{1.0f};
        if (!detail::read_colour(v.json, c, err)) return false;
        out = Color::from_vec4(c);
        return true;
    }
};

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
