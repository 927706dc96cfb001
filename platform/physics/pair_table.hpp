#pragma once
// The state of every pair of colliders that touched at the last step, for telling enters, stays and
// exits apart: a dense array (walked once a step for the pairs that ended) found by key through an
// open-addressing index of positions. Removing a pair moves the last one into its place.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"

namespace pf {
class Collider;
}

namespace pf::detail {

struct PairKey {
    std::uint64_t lo = 0, hi = 0;  // collider serials, lower first
    friend bool operator==(const PairKey&, const PairKey&) = default;
};

struct PairState {
    PairKey key;
    std::uint64_t join_a = 0, join_b = 0;
    std::uint64_t seen = 0;  // step it was last touching
    Handle<Collider> a, b;
    bool trigger = false;
    std::int64_t event = -1;  // this step's event, for contacts from further manifolds
};

class PairTable {
public:
    std::size_t size() const { return states_.size(); }
    PairState& operator[](std::size_t i) { return states_[i]; }

    // The state of `key`; a new one (reset, `added` set) when the pair is not in the table.
    PairState& find_or_add(const PairKey& key, bool& added) {
        if ((states_.size() + 1) * 2 > slots_.size()) grow();
        std::size_t s = home(key);
        for (; slots_[s] != 0; s = (s + 1) & mask_) {
            PairState& st = states_[slots_[s] - 1];
            if (st.key == key) {
                added = false;
                return st;
            }
        }
        added = true;
        states_.emplace_back();
        states_.back().key = key;
        slots_[s] = static_cast<std::uint32_t>(states_.size());
        return states_.back();
    }

    // Removes the state at i; the last state takes its place (so a walk stays at i).
    void remove(std::size_t i) {
        unslot(slot_of(states_[i].key));
        const std::size_t last = states_.size() - 1;
        if (i != last) {
            slots_[slot_of(states_[last].key)] = static_cast<std::uint32_t>(i + 1);
            states_[i] = states_[last];
        }
        states_.pop_back();
    }

    void clear() {
        states_.clear();
        slots_.assign(slots_.size(), 0);
    }

    // Room for `n` pairs, so that a busier step than any before does not grow the table (the states'
    // order is kept; only the index is laid out again).
    void keep_room(std::size_t n) {
        if (states_.capacity() < n) states_.reserve(std::max(n, 2 * states_.capacity()));
        std::size_t cap = slots_.empty() ? 64 : slots_.size();
        while ((n + 1) * 2 > cap) cap *= 2;
        if (cap > slots_.size()) rehash(cap);
    }

private:
    std::size_t home(const PairKey& k) const {
        return static_cast<std::size_t>((k.lo * 0x9E3779B97F4A7C15ull ^ k.hi) * 0xBF58476D1CE4E5B9ull >> 20) & mask_;
    }
    std::size_t slot_of(const PairKey& k) const {
        std::size_t s = home(k);
        while (states_[slots_[s] - 1].key != k) s = (s + 1) & mask_;
        return s;
    }
    // Empties slot s, moving later entries of its run back so that every search still finds them.
    void unslot(std::size_t s) {
        for (std::size_t j = (s + 1) & mask_; slots_[j] != 0; j = (j + 1) & mask_) {
            const std::size_t h = home(states_[slots_[j] - 1].key);
            // The entry at j may fill s when its home does not lie in (s, j] (cyclically).
            const bool stays = s <= j ? (h > s && h <= j) : (h > s || h <= j);
            if (stays) continue;
            slots_[s] = slots_[j];
            s = j;
        }
        slots_[s] = 0;
    }
    void grow() { rehash(slots_.empty() ? 64 : slots_.size() * 2); }
    void rehash(std::size_t cap) {
        slots_.assign(cap, 0);
        mask_ = cap - 1;
        for (std::size_t i = 0; i < states_.size(); ++i) {
            std::size_t s = home(states_[i].key);
            while (slots_[s] != 0) s = (s + 1) & mask_;
            slots_[s] = static_cast<std::uint32_t>(i + 1);
        }
    }

    std::vector<PairState> states_;
    std::vector<std::uint32_t> slots_;  // position in states_ + 1; 0: empty
    std::size_t mask_ = 0;
};

}  // namespace pf::detail
