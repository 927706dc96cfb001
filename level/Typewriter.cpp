#include "level/Typewriter.hpp"

namespace typewriter {

namespace {
bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length announced by a lead byte, or 1 for bytes that cannot lead a sequence.
std::size_t announced_length(unsigned char b) {
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 1;
}
}  // namespace

std::size_t char_end(std::string_view text, std::size_t at) {
    if (at >= text.size()) return text.size();
    const std::size_t want = announced_length(static_cast<unsigned char>(text[at]));
    std::size_t end = at + 1;
    // Take the continuation bytes the lead byte announced; a sequence cut short ends where the
    // continuation bytes stop.
    while (end < text.size() && end - at < want && is_continuation(static_cast<unsigned char>(text[end])))
        ++end;
    return end;
}

std::vector<std::string_view> chars(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = char_end(text, at);
        out.push_back(text.substr(at, end - at));
        at = end;
    }
    return out;
}

}  // namespace typewriter
