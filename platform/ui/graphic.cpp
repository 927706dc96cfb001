/*
 * Runs the alpha fades of drawn UI elements, and gives texts and images their styles and loadable
 * fields. cross_fade_alpha() only records the start, the target and the clock; on_frame() then
 * works out the alpha from the time elapsed, so the frame rate does not change a fade's length.
 * The faded alpha reaches a text through drawn_color(), which base_style() puts into the style its
 * runs start from.
 */
#include "platform/ui/graphic.hpp"

#include <cmath>

#include "platform/core/game.hpp"
#include "platform/fields/fields.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace pf {

void Graphic::set_alpha(float a) {
    // NaN or infinity is ignored altogether: the alpha stays and a running fade goes on.
    if (!std::isfinite(a)) return;
    alpha_ = clamp01(a);
    fade_active_ = false;
}

void Graphic::cross_fade_alpha(float target, double duration, bool ignore_time_scale) {
    if (!std::isfinite(target)) return;
    target = clamp01(target);
    // The negated test sends a NaN duration this way too, so on_frame() never divides by one.
    if (!(duration > 0.0)) {
        set_alpha(target);
        return;
    }
    const Time& t = game().time();
    fade_active_ = true;
    fade_real_ = ignore_time_scale;
    // A fade started during another takes over from the alpha shown now, without a jump. If a fade
    // from 1 to 0 over 2 seconds is replaced after 0.5 seconds, the new one starts at 0.75.
    fade_from_ = alpha_;
    fade_to_ = target;
    fade_start_ = ignore_time_scale ? t.real_time : t.time;
    fade_duration_ = duration;
}

void Graphic::on_frame() {
    if (!fade_active_) return;
    const Time& t = game().time();
    // This must be the clock that fade_start_ was read from; the two can drift apart when game
    // time is scaled.
    const double now = fade_real_ ? t.real_time : t.time;
    const double k = (now - fade_start_) / fade_duration_;
    // The small tolerance ends a fade whose elapsed time falls just short of the duration by
    // rounding. The target is assigned as it is, so the final alpha is exact.
    if (k >= 1.0 - 1e-9) {
        alpha_ = fade_to_;
        fade_active_ = false;
    } else {
        // Fading from 1 to 0.2 over 0.5 seconds, 0.125 seconds in: k is 0.25 and the alpha 0.8. A
        // clock behind the start time holds the starting alpha.
        alpha_ = lerp(fade_from_, fade_to_, static_cast<float>(k < 0.0 ? 0.0 : k));
    }
}

// ---------------------------------------------------------------- Text

TextStyle Text::base_style() const {
    TextStyle s;
    s.size = font_size;
    s.bold = bold;
    s.italic = italic;
    s.color = drawn_color();
    return s;
}

std::vector<TextRun> Text::runs() const {
    if (rich_text) return parse_rich_text(text, base_style());
    // An empty plain text gives no runs at all, not one empty run.
    if (text.empty()) return {};
    return {TextRun{text, base_style()}};
}

std::string Text::shown_text() const { return rich_text ? strip_rich_text(text) : text; }

void Text::describe(TypeBuilder<Text>& t) {
    t.field("text", field(&Text::text));
    t.field("font_size", [](Text& x, const FieldValue& v, std::string& err) {
        int s = 0;
        if (!read_value(v, s, err)) return false;
        // A refused size leaves the text with the font size it had.
        if (s <= 0) {
            err = "a font size must be above 0";
            return false;
        }
        x.font_size = s;
        return true;
    });
    t.field("color", field(&Graphic::color));
    t.field("rich_text", field(&Text::rich_text));
    t.field("bold", field(&Text::bold));
    t.field("italic", field(&Text::italic));
    t.field("alignment", enum_field(&Text::alignment, {{"UpperLeft", TextAlign::UpperLeft},
                                                       {"UpperCenter", TextAlign::UpperCenter},
                                                       {"UpperRight", TextAlign::UpperRight},
                                                       {"MiddleLeft", TextAlign::MiddleLeft},
                                                       {"MiddleCenter", TextAlign::MiddleCenter},
                                                       {"MiddleRight", TextAlign::MiddleRight},
                                                       {"LowerLeft", TextAlign::LowerLeft},
                                                       {"LowerCenter", TextAlign::LowerCenter},
                                                       {"LowerRight", TextAlign::LowerRight}}));
}

// ---------------------------------------------------------------- Image

void Image::describe(TypeBuilder<Image>& t) {
    t.field("sprite", field(&Image::sprite));
    t.field("color", field(&Graphic::color));
    t.field("type", enum_field(&Image::type, {{"Simple", Type::Simple}, {"Filled", Type::Filled}}));
    t.field("fill_method", enum_field(&Image::fill_method, {{"Horizontal", FillMethod::Horizontal},
                                                            {"Vertical", FillMethod::Vertical},
                                                            {"Radial360", FillMethod::Radial360}}));
    // Stored as given, without a range check here; fill() clamps it when read, and returns 1
    // whatever it holds unless the type is Filled.
    t.field("fill_amount", field(&Image::fill_amount));
}

}  // namespace pf
