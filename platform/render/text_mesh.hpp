#pragma once
// A 3D text label in the world, drawn in the object's XY plane facing -Z.
#include <string>

#include "platform/core/game.hpp"
#include "platform/render/color.hpp"

namespace pf {

class TextMesh : public Component {
public:
    static void describe(TypeBuilder<TextMesh>& t);  // content-data fields (render_fields.cpp)
    enum class Anchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };
    std::string text;            // UTF-8; '\n' breaks lines
    float character_size = 1.0f; // height of one line of text in world units
    int font_size = 0;           // glyph resolution for the viewer; 0: its default
    Color color = Color::white();
    Anchor anchor = Anchor::MiddleCenter;
};

}  // namespace pf
