#include "platform/ui/rect_transform.hpp"

#include "platform/fields/fields.hpp"
#include "platform/ui/canvas.hpp"

namespace pf {

Canvas* RectTransform::canvas() const { return object().get_component_in_parent<Canvas>(); }

namespace {
// Where an element with these settings sits inside its parent's rectangle.
Rect place(const RectTransform& rt, const Rect& pr) {
    const Vec2 pmin = pr.min(), psize{pr.w, pr.h};
    const Vec2 amin = pmin + rt.anchor_min * psize;
    const Vec2 amax = pmin + rt.anchor_max * psize;
    const Vec2 size = (amax - amin) + rt.size_delta;
    const Vec2 pivot_pos = amin + (amax - amin) * rt.pivot + rt.anchored_position;
    const Vec2 lo = pivot_pos - rt.pivot * size;
    return {lo.x, lo.y, size.x, size.y};
}

// The rectangle (canvas units) that `o`'s children lay out in. Above every canvas: the screen.
Rect space_of(const Object* o, float sw, float sh, int depth) {
    if (!o || depth > 64) return {0.0f, 0.0f, sw, sh};
    if (const Canvas* c = o->get_component<Canvas>()) {
        Vec2 s = c->canvas_size(sw, sh);
        return {0.0f, 0.0f, s.x, s.y};
    }
    Rect pr = space_of(o->parent(), sw, sh, depth + 1);
    if (const RectTransform* rt = o->get_component<RectTransform>()) return place(*rt, pr);
    return pr;  // an object without layout passes its parent's space through
}
}  // namespace

Rect RectTransform::canvas_rect(float screen_w, float screen_h) const {
    const Object& o = object();
    if (const Canvas* c = o.get_component<Canvas>()) {  // the canvas's own rectangle covers it
        Vec2 s = c->canvas_size(screen_w, screen_h);
        return {0.0f, 0.0f, s.x, s.y};
    }
    return place(*this, space_of(o.parent(), screen_w, screen_h, 0));
}

Rect RectTransform::screen_rect(float screen_w, float screen_h) const {
    const Canvas* c = canvas();
    const float s = c ? c->scale_factor(screen_w, screen_h) : 1.0f;
    Rect r = canvas_rect(screen_w, screen_h);
    return {r.x * s, r.y * s, r.w * s, r.h * s};
}

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.field("anchor_min", field(&RectTransform::anchor_min));
    t.field("anchor_max", field(&RectTransform::anchor_max));
    t.field("pivot", field(&RectTransform::pivot));
    t.field("anchored_position", field(&RectTransform::anchored_position));
    t.field("size_delta", field(&RectTransform::size_delta));
}

}  // namespace pf
