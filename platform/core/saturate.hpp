#pragma once
// Counter arithmetic that stops at the type's limits instead of wrapping: a counter read back from
// the store at its top stays there (signed overflow would be undefined behaviour, and the plain
// build would save the bottom of the range instead).
#include <cfloat>
#include <concepts>
#include <limits>

namespace pf {

template <std::integral T>
constexpr T saturating_add(T a, T b) {
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b < T{} ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <std::integral T>
constexpr T saturating_sub(T a, T b) {
    T difference{};
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < T{} ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// A float sum beyond the largest finite float stays at it (a counter never turns infinite); NaN in
// gives NaN out.
constexpr float saturating_add(float a, float b) {
    const double sum = static_cast<double>(a) + static_cast<double>(b);
    if (sum > static_cast<double>(FLT_MAX)) return FLT_MAX;
    if (sum < -static_cast<double>(FLT_MAX)) return -FLT_MAX;
    return static_cast<float>(sum);
}

}  // namespace pf
