#pragma once
// Drawn UI elements (texts, images): colour, and a per-element alpha that cross-fades over a
// duration in game time or real time. The drawn colour is colour × (1, 1, 1, alpha).
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/types.hpp"
#include "platform/ui/rect_transform.hpp"

namespace pf {

class Graphic : public Component {
public:
    Vec4 color{1.0f};  // r, g, b, a in x, y, z, w

    float alpha() const { return alpha_; }
    void set_alpha(float a);  // at once; ends a running fade
    // Fades the alpha from its current value to `target` over `duration` seconds (game time, or real
    // time when ignore_time_scale). A duration of 0 or less sets it at once.
    void cross_fade_alpha(float target, double duration, bool ignore_time_scale);
    bool fading() const { return fade_active_; }
    Vec4 drawn_color() const { return {color.x, color.y, color.z, color.w * alpha_}; }

    RectTransform* rect() const { return object().get_component<RectTransform>(); }

    void on_frame() override;  // advances a running fade

private:
    float alpha_ = 1.0f;
    bool fade_active_ = false;
    bool fade_real_ = false;
    float fade_from_ = 1.0f;
    float fade_to_ = 1.0f;
    double fade_start_ = 0.0;
    double fade_duration_ = 0.0;
};

}  // namespace pf
