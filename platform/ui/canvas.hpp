#pragma once
// A UI canvas: drawn over the 3D view (overlay), sorted by sorting layer, then order; its elements
// are laid out against the reference resolution and scaled to the screen.
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/types.hpp"

namespace pf {

// Sorting layers in drawing order (later ones are drawn on top). "Default" is always first.
void set_sorting_layers(std::initializer_list<std::string_view> names);
int sorting_layer_order(std::string_view name);  // -1 for an unknown name
bool has_sorting_layer(std::string_view name);

class Canvas : public Component {
public:
    enum class RenderMode { Overlay };

    RenderMode render_mode = RenderMode::Overlay;
    std::string sorting_layer = "Default";
    int sorting_order = 0;
    Vec2 reference_resolution{800.0f, 600.0f};
    // How the reference resolution is scaled to the screen:
    //  - MatchWidthOrHeight: by width (match 0), by height (1), or blended between (logarithmically);
    //  - ShorterSide: by the side that is shorter against the reference, as a phone game's canvas is
    //    (height on a wide screen, width on a tall one), so the whole reference layout fits inside the
    //    screen at any size and shape.
    enum class ScaleMode { MatchWidthOrHeight, ShorterSide };
    ScaleMode scale_mode = ScaleMode::MatchWidthOrHeight;
    float match_width_or_height = 0.5f;

    // Pixels per canvas unit on a screen of this size.
    float scale_factor(float screen_w, float screen_h) const;
    // The canvas's full size in canvas units.
    Vec2 canvas_size(float screen_w, float screen_h) const;
    // Drawing and hit order of canvases: sorting layer, then order.
    int sorting_layer_index() const;

    void on_create() override;  // brings up the event system
    static void describe(TypeBuilder<Canvas>& t);
};

}  // namespace pf
