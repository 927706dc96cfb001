/*
 * Keeps one program-wide list of sorting layer names and works out how a canvas maps its reference
 * resolution to a screen. A name's place in the list is its drawing rank, so the layers must be
 * set before canvas fields that name them are read, or those fields are refused. Sizes flow one
 * way: scale_factor() gives pixels per canvas unit, and canvas_size() divides the screen by it.
 */
#include "platform/ui/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game.hpp"
#include "platform/fields/fields.hpp"
#include "platform/ui/event_system.hpp"

namespace pf {

namespace {
std::vector<std::string>& sorting_layers() {
    static std::vector<std::string> l{"Default"};
    return l;
}
}  // namespace

void set_sorting_layers(std::initializer_list<std::string_view> names) {
    auto& l = sorting_layers();
    // The list is rebuilt on each call. "Default" takes index 0 and is skipped when named again,
    // so {"Back", "Default", "Front"} gives Default 0, Back 1, Front 2.
    l.assign(1, "Default");
    for (auto n : names)
        if (n != "Default") l.emplace_back(n);
}

int sorting_layer_order(std::string_view name) {
    const auto& l = sorting_layers();
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i] == name) return static_cast<int>(i);
    return -1;
}

bool has_sorting_layer(std::string_view name) { return sorting_layer_order(name) >= 0; }

float Canvas::scale_factor(float screen_w, float screen_h) const {
    const float rw = reference_resolution.x > 0.0f ? reference_resolution.x : 1.0f;
    const float rh = reference_resolution.y > 0.0f ? reference_resolution.y : 1.0f;
    // Written as negations so that NaN is caught too. The 1 returned here keeps canvas_size() from
    // dividing by zero on an empty screen.
    if (!(screen_w > 0.0f) || !(screen_h > 0.0f)) return 1.0f;
    if (scale_mode == ScaleMode::ShorterSide) return std::min(screen_w / rw, screen_h / rh);
    const float m = clamp01(match_width_or_height);
    // Blend in log space, so that halving width and doubling height cancel out.
    const float lw = std::log2(screen_w / rw), lh = std::log2(screen_h / rh);
    // With a reference of 800x600, a screen of 1600x300 and match 0.5, the logs are 1 and -1, the
    // blend is 0 and the scale is 1.
    return std::exp2(lerp(lw, lh, m));
}

Vec2 Canvas::canvas_size(float screen_w, float screen_h) const {
    const float s = scale_factor(screen_w, screen_h);
    return {screen_w / s, screen_h / s};
}

int Canvas::sorting_layer_index() const {
    // The layer list can be replaced after a canvas took its name; a canvas whose layer is gone
    // then sorts with "Default".
    int i = sorting_layer_order(sorting_layer);
    return i < 0 ? 0 : i;
}

void Canvas::on_create() { game().system<EventSystem>(); }

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("sorting_layer", [](Canvas& c, const FieldValue& v, std::string& err) {
        std::string s;
        if (!read_value(v, s, err)) return false;
        if (!has_sorting_layer(s)) {
            err = "unknown sorting layer \"" + s + "\"";
            return false;
        }
        c.sorting_layer = s;
        return true;
    });
    t.field("sorting_order", field(&Canvas::sorting_order));
    t.field("reference_resolution", [](Canvas& c, const FieldValue& v, std::string& err) {
        Vec2 r;
        if (!read_value(v, r, err)) return false;
        // The negated tests refuse NaN as well. On a refusal the canvas keeps the resolution it
        // had.
        if (!(r.x > 0.0f) || !(r.y > 0.0f)) {
            err = "a reference resolution must be above 0 in both directions";
            return false;
        }
        c.reference_resolution = r;
        return true;
    });
    t.field("match_width_or_height", field(&Canvas::match_width_or_height));
    t.field("scale_mode", enum_field(&Canvas::scale_mode, {{"MatchWidthOrHeight", ScaleMode::MatchWidthOrHeight},
                                                           {"ShorterSide", ScaleMode::ShorterSide}}));
    t.field("render_mode", enum_field(&Canvas::render_mode, {{"Overlay", RenderMode::Overlay}}));
}

}  // namespace pf
