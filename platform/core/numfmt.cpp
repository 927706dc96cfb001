#include "platform/core/numfmt.hpp"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace pf {
namespace {

constexpr int kSignificantDigits = 7;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string format_number(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0) return "0";  // also -0

    // Scientific with 6 decimals rounds correctly to 7 significant digits: "d.dddddde[+-]xx", as
    // printf's "%.6e" writes it (to_chars is its locale-free, much cheaper equal).
    char buf[40];
    const auto sci_end = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific,
                                       kSignificantDigits - 1).ptr;
    *sci_end = '\0';
    const std::string_view sci(buf, static_cast<std::size_t>(sci_end - buf));
    const std::size_t e_pos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e_pos)) {
        if (is_digit(c)) digits += c;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = std::atoi(buf + e_pos + 1);

    std::string out = value < 0 ? "-" : "";
    if (exponent >= kSignificantDigits || exponent <= -5) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int mag = exponent < 0 ? -exponent : exponent;
        if (mag < 10) out += '0';
        out += std::to_string(mag);
    } else if (exponent >= 0) {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out += digits;
            out.append(whole - digits.size(), '0');
        } else {
            out.append(digits, 0, whole);
            out += '.';
            out.append(digits, whole);
        }
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

std::string format_number(std::int64_t value) { return std::to_string(value); }

std::optional<double> parse_number(std::string_view text) {
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);

    // Check the whole grammar first: [+-] digits [. digits] [(e|E) [+-] digits], with at least one
    // mantissa digit on either side of the point.
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t mantissa_start = i;
    long long int_digits = 0;          // significant digits before the point
    long long leading_frac_zeros = 0;  // zeros right after the point before the first non-zero digit
    bool any_digit = false, nonzero_seen = false;
    while (i < text.size() && is_digit(text[i])) {
        any_digit = true;
        if (text[i] != '0') nonzero_seen = true;
        if (nonzero_seen) ++int_digits;
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_digit(text[i])) {
            any_digit = true;
            if (text[i] != '0') nonzero_seen = true;
            if (!nonzero_seen) ++leading_frac_zeros;
            ++i;
        }
    }
    if (!any_digit) return std::nullopt;
    long long exp_value = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exp_negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) exp_negative = text[i++] == '-';
        if (i >= text.size() || !is_digit(text[i])) return std::nullopt;
        while (i < text.size() && is_digit(text[i])) {
            if (exp_value < 100000) exp_value = exp_value * 10 + (text[i] - '0');
            ++i;
        }
        if (exp_negative) exp_value = -exp_value;
    }
    if (i != text.size()) return std::nullopt;
    if (!nonzero_seen) return negative ? -0.0 : 0.0;

    // from_chars does not take a leading '+' and is independent of the C locale.
    const std::string_view body = text.substr(mantissa_start);
    double magnitude = 0.0;
    const auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), magnitude);
    if (ec == std::errc::result_out_of_range) {
        // Decimal exponent of the leading digit decides between overflow and underflow.
        const long long lead_exp = (int_digits > 0 ? int_digits - 1 : -leading_frac_zeros - 1) + exp_value;
        if (lead_exp > 0) return std::nullopt;  // beyond the range of a double: not a usable number
        magnitude = 0.0;
    } else if (ec != std::errc() || ptr != body.data() + body.size()) {
        return std::nullopt;
    }
    return negative ? -magnitude : magnitude;
}

std::int64_t to_int64_clamped(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kTwo63 = 9223372036854775808.0;
    if (value >= kTwo63) return std::numeric_limits<std::int64_t>::max();
    if (value < -kTwo63) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

int to_int_clamped(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0) return INT_MAX;
    if (value <= -2147483649.0) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace pf

namespace pf {

void append_vector(std::string& out, const Vec3& v) {
    // One decimal as printf's "%.1f" writes it; to_chars is its locale-free, much cheaper equal for
    // finite values (a flying weapon's display rewrites nine of these every few steps).
    auto part = [&out](float f) {
        char buf[64];
        std::string_view text;
        if (std::isfinite(f)) {
            const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<double>(f), std::chars_format::fixed, 1).ptr;
            text = std::string_view(buf, static_cast<std::size_t>(end - buf));
        } else {
            const int len = std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(f));
            text = std::string_view(buf, static_cast<std::size_t>(len));
        }
        out += text == "-0.0" ? std::string_view("0.0") : text;
    };
    out += '(';
    part(v.x);
    out += ", ";
    part(v.y);
    out += ", ";
    part(v.z);
    out += ')';
}

}  // namespace pf
