#include "platform/core/random.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pf {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Uniform integer in [0, span) for span >= 1: multiply-shift on 64-bit output with rejection of the
// few low products that would make some results more likely (exactly uniform, fully specified).
std::uint64_t below(Random& rng, std::uint64_t span) {
    unsigned __int128 m = static_cast<unsigned __int128>(rng.next_u64()) * span;
    auto low = static_cast<std::uint64_t>(m);
    if (low < span) {
        const std::uint64_t threshold = (0 - span) % span;
        while (low < threshold) {
            m = static_cast<unsigned __int128>(rng.next_u64()) * span;
            low = static_cast<std::uint64_t>(m);
        }
    }
    return static_cast<std::uint64_t>(m >> 64);
}

}  // namespace

Random::Random(std::uint64_t seed) { this->seed(seed); }

void Random::seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    for (auto& word : s_) word = splitmix64(x);
    // xoshiro must not start from the all-zero state (splitmix64 practically never gives it).
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint64_t Random::next_u64() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int Random::range(int lo, int hi) {
    if (!forced_ints_.empty()) {
        const int v = forced_ints_.front();
        forced_ints_.pop_front();
        return hi <= lo ? lo : std::clamp(v, lo, hi - 1);
    }
    if (hi <= lo) return lo;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(below(*this, span)));
}

float Random::range(float lo, float hi) {
    if (hi < lo) std::swap(lo, hi);
    if (!forced_floats_.empty()) {
        const float v = forced_floats_.front();
        forced_floats_.pop_front();
        return std::clamp(v, lo, hi);
    }
    // 24 random bits over 2^24 - 1 steps, so both ends can come up; double keeps hi - lo finite.
    const double unit = static_cast<double>(next_u64() >> 40) / 16777215.0;
    const auto v = static_cast<float>(static_cast<double>(lo) + (static_cast<double>(hi) - lo) * unit);
    return std::clamp(v, lo, hi);
}

float Random::value() { return range(0.0f, 1.0f); }

std::optional<std::size_t> Random::pick_index(std::size_t n) {
    if (!forced_ints_.empty()) {
        const int v = forced_ints_.front();
        forced_ints_.pop_front();
        if (n == 0) return std::nullopt;
        if (v <= 0) return 0;
        return std::min(static_cast<std::size_t>(v), n - 1);
    }
    if (n == 0) return std::nullopt;
    return static_cast<std::size_t>(below(*this, static_cast<std::uint64_t>(n)));
}

}  // namespace pf
