#pragma once
// Content-data reader for colours, so components can declare pf::Color fields with
// pf::field(&T::member): [r, g, b], [r, g, b, a] or "#RRGGBB[AA]".
#include <string>

#include "platform/render/color.hpp"
#include "platform/scene/fields.hpp"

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

}  // namespace pf
