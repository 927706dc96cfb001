/*
 * Blends two colours linearly, alpha included; halfway between 0.2 and 0.6 is 0.4.
 */
#include "platform/render/color.hpp"

#include "platform/core/math.hpp"

namespace pf {

Color lerp(const Color& a, const Color& b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace pf
