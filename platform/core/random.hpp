#pragma once
// The one seedable generator of the game. Its mapping from bits to draws is our own and exact,
// so a run is reproducible on every compiler and standard library.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

namespace pf {

class Random {
public:
    explicit Random(std::uint64_t seed = 1);
    void seed(std::uint64_t seed);

    // Integer draw in [lo, hi); an empty or reversed range (hi <= lo) returns lo.
    int range(int lo, int hi);
    // Float draw in [lo, hi], both ends included; reversed ends are swapped.
    float range(float lo, float hi);
    // Float draw in [0, 1].
    float value();

    // Index of a uniformly picked element of a list of n elements; nullopt when n == 0.
    std::optional<std::size_t> pick_index(std::size_t n);
    template <class T>
    const T* pick(std::span<const T> items) {
        auto i = pick_index(items.size());
        return i ? &items[*i] : nullptr;
    }
    template <class T>
    const T* pick(const std::vector<T>& items) {
        return pick(std::span<const T>(items));
    }

    // Tests force the next draws: a forced int is returned by the next integer draw / pick_index
    // (clamped into the range), a forced float by the next float draw (clamped). FIFO per kind.
    void force_int(int v) { forced_ints_.push_back(v); }
    void force_float(float v) { forced_floats_.push_back(v); }
    void clear_forced() { forced_ints_.clear(); forced_floats_.clear(); }

    std::uint64_t next_u64();  // raw generator output

private:
    std::uint64_t s_[4]{};
    std::deque<int> forced_ints_;
    std::deque<float> forced_floats_;
};

}  // namespace pf
