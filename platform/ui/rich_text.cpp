/*
 * Turns text with inline markup into runs of equally styled text. The parser scans for '<' and
 * asks read_tag whether a known tag starts there; if so, the text before it is emitted in the
 * current style and the tag then changes that style. Sizes and colours are kept as stacks, bold
 * and italic as counters, so nested tags fall back to the outer setting when closed. Stripping
 * uses the same parser, so it removes just the markup that styling would consume.
 */
#include "platform/ui/rich_text.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace pf {

namespace {

struct NamedColour {
    std::string_view name;
    unsigned rgb;
};
// The colour names markup accepts.
constexpr std::array<NamedColour, 22> kColourNames{{
    {"aqua", 0x00ffff},     {"black", 0x000000}, {"blue", 0x0000ff},    {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},     {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},  {"magenta", 0xff00ff},
    {"maroon", 0x800000},   {"navy", 0x000080},  {"olive", 0x808000},   {"orange", 0xffa500},
    {"purple", 0x800080},   {"red", 0xff0000},   {"silver", 0xc0c0c0},  {"teal", 0x008080},
    {"white", 0xffffff},    {"yellow", 0xffff00},
}};

int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

enum class TagKind { Size, Bold, Italic, Color };

// size and colour carry a value only for opening tags of those kinds.
struct Tag {
    TagKind kind;
    bool closing;
    int size = 0;
    Vec4 colour{1.0f};
    std::size_t length;  // characters of markup, '<' to '>'
};

// A well-formed known tag at text[i] (which is '<'), or nothing.
bool read_tag(std::string_view text, std::size_t i, Tag& out) {
    // For an opening size=20 tag at i = 0, end is 8, body is the seven characters between the
    // brackets and length is 9.
    std::size_t end = text.find('>', i);
    if (end == std::string_view::npos) return false;
    std::string_view body = text.substr(i + 1, end - i - 1);
    out.length = end - i + 1;
    out.closing = !body.empty() && body[0] == '/';
    if (out.closing) body.remove_prefix(1);
    std::string_view name = body, value;
    if (auto eq = body.find('='); eq != std::string_view::npos) {
        name = body.substr(0, eq);
        value = body.substr(eq + 1);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
    }
    // Tested on body, because value is also empty when "b=" is written, and that form must be
    // refused.
    const bool has_value = body.find('=') != std::string_view::npos;
    if (name == "b" && !has_value) {
        out.kind = TagKind::Bold;
        return true;
    }
    if (name == "i" && !has_value) {
        out.kind = TagKind::Italic;
        return true;
    }
    if (name == "size") {
        out.kind = TagKind::Size;
        if (out.closing) return !has_value;
        int v = 0;
        // The whole value must be a number from 1 to 1000: "20px" stops from_chars before the end
        // and fails. The last operand only stores the size.
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        return ec == std::errc() && p == value.data() + value.size() && v > 0 && v <= 1000 && (out.size = v, true);
    }
    if (name == "color") {
        out.kind = TagKind::Color;
        if (out.closing) return !has_value;
        return parse_markup_colour(value, out.colour);
    }
    return false;
}

}  // namespace

// `out` is written only on success. Names and hex digits are accepted in either case.
bool parse_markup_colour(std::string_view s, Vec4& out) {
    if (!s.empty() && s[0] == '#') {
        if (s.size() != 7 && s.size() != 9) return false;
        float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        // Seven characters give k = 0..2 and leave alpha at 1; nine give a fourth pair.
        // "#ff000080" becomes 1, 0, 0 and 128/255, about 0.5.
        for (std::size_t k = 0; k * 2 + 1 < s.size(); ++k) {
            int hi = hex(s[1 + 2 * k]), lo = hex(s[2 + 2 * k]);
            if (hi < 0 || lo < 0) return false;
            c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = Vec4(c[0], c[1], c[2], c[3]);
        return true;
    }
    std::string lower(s);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    for (const NamedColour& n : kColourNames)
        if (n.name == lower) {
            out = Vec4(static_cast<float>((n.rgb >> 16) & 0xff) / 255.0f, static_cast<float>((n.rgb >> 8) & 0xff) / 255.0f,
                       static_cast<float>(n.rgb & 0xff) / 255.0f, 1.0f);
            return true;
        }
    return false;
}

// Tags need not close in nesting order: closing bold while a later italic is still open leaves the
// following text italic. Tags that are never closed apply to the end of the text.
std::vector<TextRun> parse_rich_text(std::string_view text, const TextStyle& base) {
    std::vector<TextRun> runs;
    std::vector<int> sizes;
    std::vector<Vec4> colours;
    int bold = 0, italic = 0;
    auto style = [&] {
        TextStyle s = base;
        if (!sizes.empty()) s.size = sizes.back();
        if (!colours.empty()) s.color = colours.back();
        // A base that is already bold or italic stays so, since closing tags only undo tags.
        s.bold = base.bold || bold > 0;
        s.italic = base.italic || italic > 0;
        return s;
    };
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        TextStyle s = style();
        // Equal neighbours are joined, so a tag pair with nothing between it does not split a run.
        if (!runs.empty() && runs.back().style == s)
            runs.back().text += piece;
        else
            runs.push_back({std::string(piece), s});
    };
    std::size_t i = 0, start = 0;
    while (i < text.size()) {
        Tag tag{};
        // A '<' that starts no tag moves on by one character only, so a real tag later in the same
        // stretch is still found.
        if (text[i] != '<' || !read_tag(text, i, tag)) {
            ++i;
            continue;
        }
        // A closing tag with nothing of its kind open stays literal text.
        bool applies = true;
        if (tag.closing) {
            switch (tag.kind) {
                case TagKind::Size: applies = !sizes.empty(); break;
                case TagKind::Color: applies = !colours.empty(); break;
                case TagKind::Bold: applies = bold > 0; break;
                case TagKind::Italic: applies = italic > 0; break;
            }
        }
        if (!applies) {
            ++i;
            continue;
        }
        // The text before the tag must go out before the switch below changes the style, since
        // append reads the current one.
        append(text.substr(start, i - start));
        switch (tag.kind) {
            case TagKind::Size: tag.closing ? sizes.pop_back() : sizes.push_back(tag.size); break;
            case TagKind::Color: tag.closing ? colours.pop_back() : colours.push_back(tag.colour); break;
            case TagKind::Bold: bold += tag.closing ? -1 : 1; break;
            case TagKind::Italic: italic += tag.closing ? -1 : 1; break;
        }
        i += tag.length;
        start = i;
    }
    append(text.substr(start));
    return runs;
}

std::string strip_rich_text(std::string_view text) {
    std::string out;
    for (const TextRun& r : parse_rich_text(text, TextStyle{})) out += r.text;
    return out;
}

}  // namespace pf
