#pragma once
// Layout of a UI element inside its parent's rectangle, in canvas units (the canvas's reference
// resolution, scaled to the screen). Screen rectangles are in pixels, origin bottom-left.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/types.hpp"

namespace pf {

class Canvas;

struct Rect {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;  // lower-left corner and size
    bool contains(const Vec2& p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + w, y + h}; }
};

class RectTransform : public Component {
public:
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchored_position{0.0f, 0.0f};  // pivot offset from the anchor reference point
    Vec2 size_delta{100.0f, 100.0f};     // size beyond the anchors' span

    // The element's rectangle on a screen of this size in pixels.
    Rect screen_rect(float screen_w, float screen_h) const;
    // The same in the canvas's units.
    Rect canvas_rect(float screen_w, float screen_h) const;
    bool contains_screen_point(const Vec2& p, float screen_w, float screen_h) const {
        return screen_rect(screen_w, screen_h).contains(p);
    }
    // The canvas this element belongs to (nearest on it or its ancestors), or null.
    Canvas* canvas() const;

    static void describe(TypeBuilder<RectTransform>& t);
};

}  // namespace pf
