// Typewriters advance by character (UTF-8 code point), never by byte.
#include "level/Typewriter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Runs well-formed and malformed UTF-8 through typewriter::chars and checks each result twice,
// against the exact pieces expected and by joining them back into the input.
struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> expected;
};

TEST(Typewriter, SplitsTextIntoCharacters) {
    // Literals are split before "A" because \x takes in every hex digit that follows, so "\x80A"
    // would be one escape. A cut-short sequence stays whole: E5 90 41 gives two pieces, not three.
    const Case cases[] = {
        {"empty", "", {}},
        {"ascii", "AB C", {"A", "B", " ", "C"}},
        {"two-byte", "J\xC3\xBCrg", {"J", "\xC3\xBC", "r", "g"}},  // Jürg
        {"three-byte", "\xE5\x90\x8D!", {"\xE5\x90\x8D", "!"}},    // 名!
        {"four-byte", "A\xF0\x9F\x9A\x80", {"A", "\xF0\x9F\x9A\x80"}},  // A🚀
        {"markup", "<b>X</b>", {"<", "b", ">", "X", "<", "/", "b", ">"}},
        // Malformed input still moves forward, one stray byte at a time.
        {"stray continuation", "\x80" "A", {"\x80", "A"}},
        {"cut-short sequence", "\xE5\x90" "A", {"\xE5\x90", "A"}},
        {"truncated at end", "A\xF0\x9F", {"A", "\xF0\x9F"}},
        {"invalid lead", "\xFF\xC0" "A", {"\xFF", "\xC0", "A"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (std::string_view ch : typewriter::chars(c.text)) got.emplace_back(ch);
        EXPECT_EQ(got, c.expected) << c.name;
        // Also guards the table itself: an expected list that lost a byte would fail here even if
        // the split matched it.
        std::string joined;
        for (const std::string& s : got) joined += s;
        EXPECT_EQ(joined, c.text) << c.name << ": the characters rebuild the text";
    }
}

}  // namespace
