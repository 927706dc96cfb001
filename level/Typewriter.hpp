#pragma once
// Typewriters type a text one character at a time. A character is one UTF-8 code point, so a name
// with accents or other scripts never shows half a character.
#include <cstddef>
#include <string_view>
#include <vector>

namespace typewriter {

// End (one past the last byte) of the character that starts at byte `at` of `text`. A malformed
// sequence counts as one character per stray byte, so typing always moves forward.
std::size_t char_end(std::string_view text, std::size_t at);

// The characters of `text` in order, each a view into `text`.
std::vector<std::string_view> chars(std::string_view text);

}  // namespace typewriter
