#pragma once
// RGBA colour, each channel 0..1 (values outside are kept; the viewer clamps when it draws).
#include "platform/core/math.hpp"

namespace pf {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // The UI toolkit keeps colours as Vec4 (r, g, b, a in x, y, z, w).
    static constexpr Color from_vec4(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
    constexpr Vec4 vec4() const { return {r, g, b, a}; }

    friend bool operator==(const Color&, const Color&) = default;
};

// Channel-wise blend from a (t = 0) to b (t = 1); t is clamped to 0..1.
Color lerp(const Color& a, const Color& b, float t);

}  // namespace pf
