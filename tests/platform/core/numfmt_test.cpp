/*
 * Checks number formatting, parsing and clamped integer conversion against tables of exact
 * results, and the written digits against printf over many generated floats. The general format
 * keeps 7 significant digits and switches to an exponent for large and small magnitudes, while
 * 64-bit integers keep every digit. Parsing accepts the finite forms the formatter writes, so one
 * test sends values through both and compares the texts. Conversion to integers truncates first
 * and then holds the result within the target type's range.
 */
#include "platform/core/numfmt.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

struct FormatCase {
    double value;
    const char* text;
};

TEST(FormatNumber, GeneralFormatTable) {
    const double inf = std::numeric_limits<double>::infinity();
    // The plain layout ends where the whole part needs more than 7 digits: 9999999 stays as it is,
    // 12345678 becomes 1.234568E+07. Exponents have a sign and at least two digits, and negative
    // zero loses its sign. A float widened to double carries extra binary digits, which rounding
    // to 7 removes again, so 0.1f reads 0.1.
    const FormatCase cases[] = {
        {3.0, "3"},
        {100.0, "100"},
        {0.5, "0.5"},
        {-2.25, "-2.25"},
        {12345678.0, "1.234568E+07"},
        {1234567.0, "1234567"},
        {9999999.0, "9999999"},
        {9999999.5, "1E+07"},  // rounding to 7 digits carries into the exponent
        {1234567.4, "1234567"},
        {-0.0, "0"},
        {0.0, "0"},
        {static_cast<double>(0.1f), "0.1"},
        {static_cast<double>(3.3f), "3.3"},
        {static_cast<double>(-1234.567f), "-1234.567"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},  // exponent -5 already takes the exponent form
        {0.000012345678, "1.234568E-05"},
        {0.0000012345678, "1.234568E-06"},
        {1e-6, "1E-06"},
        {1.5e10, "1.5E+10"},
        {-1.5e10, "-1.5E+10"},
        {1e100, "1E+100"},
        {1e-300, "1E-300"},
        {std::nan(""), "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pf::format_number(c.value), c.text) << "value " << c.value;
    }
}

TEST(FormatNumber, FloatsAndIntegersPickTheRightOverload) {
    EXPECT_EQ(pf::format_number(7), "7");
    EXPECT_EQ(pf::format_number(-42), "-42");
    EXPECT_EQ(pf::format_number(0.25f), "0.25");
    // Whole numbers keep all their digits, far beyond 7.
    EXPECT_EQ(pf::format_number(std::int64_t{12345678}), "12345678");
    // This is 2^53 + 1, which a double cannot hold; a detour through double would end in 992
    // instead of 993.
    EXPECT_EQ(pf::format_number(std::int64_t{9007199254740993}), "9007199254740993");
    EXPECT_EQ(pf::format_number(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
    EXPECT_EQ(pf::format_number(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

// Every float's digits as printf writes them: 7 significant digits for the general format, one decimal
// for a vector's parts, ties of the binary value rounded to even.
TEST(FormatNumber, WritesTheDigitsPrintfWrites) {
    // The fixed seed gives the same bit patterns on every run, so a failing value can be
    // reproduced.
    std::mt19937 gen(7);
    std::uniform_int_distribution<std::uint32_t> bits;
    const float picked[] = {0.25f, 0.75f, 2.45f, -0.05f, -0.04f, 0.05f, 12.34f, 9.95f, -999.95f, 1e-7f,
                            3.4e38f, -3.4e38f, 1.0e7f, 9999999.0f, 0.0f, -0.0f};
    std::vector<float> values(std::begin(picked), std::end(picked));
    for (int i = 0; i < 20000; ++i) {
        std::uint32_t b = bits(gen);
        float f;
        std::memcpy(&f, &b, sizeof f);
        // Random bits can also form NaN or infinity; those stay out of the comparison with printf.
        if (std::isfinite(f)) values.push_back(f);
        // Multiples of 0.05 from -5000 to 5000, about half of them near the midpoint between two
        // tenths. For example b % 200001 = 100005 gives 5 * 0.05 = 0.25, an exact tie that becomes
        // 0.2.
        values.push_back(static_cast<float>(static_cast<int>(b % 200001) - 100000) * 0.05f);  // near ties
    }
    char buf[64];
    for (float f : values) {
        std::string expect = "(";
        for (int k = 0; k < 3; ++k) {
            // The middle part is negated, so each value is checked with both signs.
            std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(k == 1 ? -f : f));
            // printf keeps the sign of a value that rounds to zero, the vector format drops it:
            // -0.04 is expected as 0.0.
            expect += std::string(buf) == "-0.0" ? "0.0" : buf;
            if (k < 2) expect += ", ";
        }
        expect += ')';
        std::string got;
        pf::append_vector(got, pf::Vec3(f, -f, f));
        ASSERT_EQ(got, expect) << "value " << f;

        const double d = f;
        // One digit before the point and six after make 7 significant digits; the sign is left out
        // because only digits are compared.
        std::snprintf(buf, sizeof buf, "%.6e", std::fabs(d));
        const std::string text = pf::format_number(d);
        if (d != 0.0) {  // the same 7 significant digits, whatever the layout
            std::string digits, wrote;
            for (const char* c = buf; *c && *c != 'e'; ++c)
                if (*c >= '0' && *c <= '9') digits += *c;
            while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
            for (char c : text.substr(0, text.find('E')))
                if (c >= '0' && c <= '9') wrote += c;
            // Leading and trailing zeros depend on the layout, so both sides lose them. For 0.25,
            // printf's 2.500000e-01 gives 2500000 and then 25, while the text 0.25 gives 025 and
            // then 25.
            const std::size_t lead = wrote.find_first_not_of('0');
            wrote = lead == std::string::npos ? "0" : wrote.substr(lead);
            while (wrote.size() > 1 && wrote.back() == '0') wrote.pop_back();
            ASSERT_EQ(wrote, digits) << "value " << d << " wrote " << text;
        }
    }
    std::string nonfinite;
    pf::append_vector(nonfinite, pf::Vec3(std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), 1.0f));
    // Infinities in a vector are written as inf, unlike the Infinity of format_number.
    EXPECT_EQ(nonfinite, "(inf, -inf, 1.0)");
}

struct ParseCase {
    const char* text;
    std::optional<double> value;
};

TEST(ParseNumber, Table) {
    // Spaces, tabs and line ends are skipped around a number but not inside it, and the whole
    // remaining text must be a number. The words for NaN and infinity are refused even though
    // format_number writes them. Too large a value gives no result, too small a one gives zero.
    const ParseCase cases[] = {
        {"3", 3.0},
        {"-3", -3.0},
        {"+3", 3.0},
        {"0.5", 0.5},
        {".5", 0.5},
        {"5.", 5.0},
        {" 12.5 ", 12.5},
        {"\t7\n", 7.0},
        {"1E+07", 1e7},
        {"1.234568E+07", 12345680.0},
        {"1e-3", 0.001},
        {"1E-06", 1e-6},
        {"-0", 0.0},
        {"0e999999", 0.0},
        {"1e-400", 0.0},  // underflows to zero
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1.2.3", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"e5", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1 2", std::nullopt},
        {"1,5", std::nullopt},
        {"0x10", std::nullopt},
        {"nan", std::nullopt},
        {"NaN", std::nullopt},
        {"inf", std::nullopt},
        {"Infinity", std::nullopt},
        {"1e400", std::nullopt},  // beyond a double
    };
    for (const auto& c : cases) {
        // Negative and positive zero compare equal, so the sign of a parsed zero is not checked
        // here.
        EXPECT_EQ(pf::parse_number(c.text), c.value) << "text \"" << c.text << "\"";
    }
}

TEST(ParseNumber, ReadsBackWhatFormatWrites) {
    for (double v : {3.0, -0.5, 1234567.0, 1.5e10, 1e-6, 0.0001, 123.4567}) {
        const auto text = pf::format_number(v);
        const auto back = pf::parse_number(text);
        ASSERT_TRUE(back.has_value()) << text;
        // Texts are compared rather than values, since formatting may already have rounded the
        // value to 7 digits.
        EXPECT_EQ(pf::format_number(*back), text);
    }
}

struct ClampCase {
    double value;
    std::int64_t as_int64;
    int as_int;
};

TEST(ToIntClamped, Table) {
    constexpr auto i64max = std::numeric_limits<std::int64_t>::max();
    constexpr auto i64min = std::numeric_limits<std::int64_t>::min();
    constexpr auto imax = std::numeric_limits<int>::max();
    constexpr auto imin = std::numeric_limits<int>::min();
    const double inf = std::numeric_limits<double>::infinity();
    // Truncation comes before the range check: 2147483647.5 becomes the largest int without
    // clamping, while 2147483648 is clamped for int and kept for int64. The double
    // 9223372036854775808 is 2^63, one past the int64 maximum, so it clamps; its negative is
    // exactly the minimum. NaN gives 0.
    const ClampCase cases[] = {
        {std::nan(""), 0, 0},
        {2.9, 2, 2},
        {-2.9, -2, -2},  // truncation toward zero
        {1e300, i64max, imax},
        {-1e300, i64min, imin},
        {inf, i64max, imax},
        {-inf, i64min, imin},
        {9223372036854775808.0, i64max, imax},
        {-9223372036854775808.0, i64min, imin},
        {2147483647.5, 2147483647, imax},
        {2147483648.0, 2147483648, imax},
        {-2147483648.5, -2147483648, imin},
        {-2147483649.0, -2147483649, imin},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pf::to_int64_clamped(c.value), c.as_int64) << "value " << c.value;
        EXPECT_EQ(pf::to_int_clamped(c.value), c.as_int) << "value " << c.value;
    }
}

}  // namespace
