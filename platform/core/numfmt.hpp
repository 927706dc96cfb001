#pragma once
// The game's one number format for texts, and a parse that never throws.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.hpp"

namespace pf {

// General numeric format: whole values without a decimal point, at most 7 significant digits,
// exponent form when the decimal exponent is >= 7 or <= -5 ("1.234568E+07", "1E-05"), no thousands
// separators, "-0" prints as "0". NaN prints "NaN", infinities "Infinity" / "-Infinity".
std::string format_number(double value);
std::string format_number(std::int64_t value);  // whole numbers print all their digits
inline std::string format_number(int value) { return format_number(static_cast<std::int64_t>(value)); }

// Appends a vector as "(x.x, y.y, z.z)": each part with one decimal ("-0.0" prints as "0.0"). A text
// rewritten in place this way keeps its storage.
void append_vector(std::string& out, const Vec3& v);

// Parses a decimal number (optional sign, digits, optional '.', optional exponent "E+07"/"e-3"),
// surrounding whitespace allowed. Anything else, including an empty text, is "not a number": nullopt.
std::optional<double> parse_number(std::string_view text);

// Float-to-integer conversion that is always defined: NaN gives 0, values beyond the range clamp.
std::int64_t to_int64_clamped(double value);
int to_int_clamped(double value);

}  // namespace pf
