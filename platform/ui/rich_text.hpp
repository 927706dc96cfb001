#pragma once
// Text markup for texts that opt in (Text::rich_text): <size=N>, <b>, <i>, <color=#RRGGBB[AA]> or
// <color=name>, each closed by its </tag>. Tags nest; anything that is not a well-formed known tag
// (or a closing tag with nothing open) stays as literal text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace pf {

struct TextStyle {
    int size = 14;
    bool bold = false;
    bool italic = false;
    Vec4 color{1.0f};
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextRun {
    std::string text;
    TextStyle style;
};

// Styled runs of `text`, starting from `base`. Adjacent text of equal style is one run.
std::vector<TextRun> parse_rich_text(std::string_view text, const TextStyle& base);
// The text without its markup (what is shown).
std::string strip_rich_text(std::string_view text);
// A colour by markup name ("red", "#ff000080"); false for anything else.
bool parse_markup_colour(std::string_view s, Vec4& out);

}  // namespace pf
