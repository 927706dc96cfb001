#pragma once
// A UI text. Plain unless `rich_text` is set: only then is markup (<size>, <b>, <i>, <color>) read.
#include <string>
#include <vector>

#include "platform/ui/graphic.hpp"
#include "platform/ui/rich_text.hpp"

namespace pf {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    Text() { color = Vec4(0.196f, 0.196f, 0.196f, 1.0f); }

    std::string text;
    int font_size = 14;
    TextAlign alignment = TextAlign::UpperLeft;
    bool rich_text = false;
    bool bold = false;
    bool italic = false;

    // The styled runs to draw: markup parsed when rich_text is set, else one plain run of the whole text.
    std::vector<TextRun> runs() const;
    // What the reader sees (markup removed when rich_text is set).
    std::string shown_text() const;
    TextStyle base_style() const;

    static void describe(TypeBuilder<Text>& t);
};

}  // namespace pf
