#pragma once
// Where in a camera's view a pointer points, as pf::Camera::view_point_to_ray takes it: across from the
// view's centre line and up the view, both in units of the screen's height, moved up (or down) by a
// number of pixels of a 1080-pixel-tall screen. On a fine grid (a tenth of a pixel on such a screen),
// so the same place of the view gives exactly the same ray at every window size.
#include "platform/core/math.hpp"

namespace aim {

inline constexpr float kReferenceHeight = 1080.0f;
inline constexpr float kGrid = 8192.0f;  // view points are whole 1/8192ths of the view's height

inline pf::Vec2 view_point(const pf::Vec2& pixel, const pf::Vec2& screen, float up_pixels) {
    if (!(screen.x > 0.0f) || !(screen.y > 0.0f)) return {0.0f, 0.5f};
    pf::Vec2 at{(pixel.x - screen.x * 0.5f) / screen.y, pixel.y / screen.y};
    at.y += up_pixels / kReferenceHeight;
    return glm::round(at * kGrid) / kGrid;
}

}  // namespace aim
