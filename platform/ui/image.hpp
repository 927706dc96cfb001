#pragma once
// A UI image: a sprite by name, tinted by its colour, optionally filled only in part.
#include <string>

#include "platform/ui/graphic.hpp"

namespace pf {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fill_method = FillMethod::Horizontal;
    float fill_amount = 1.0f;  // drawn clamped to 0..1

    float fill() const { return type == Type::Filled ? clamp01(fill_amount) : 1.0f; }

    static void describe(TypeBuilder<Image>& t);
};

}  // namespace pf
