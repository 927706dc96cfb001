#pragma once
// Generational ids and handles. A handle names a slot and the generation it was issued for; once the
// object (or component) is destroyed the slot's generation moves on, so the handle reads empty, also
// after the slot has been reused.
#include <cstdint>
#include <vector>

namespace pf {

struct Id {
    std::uint32_t index = 0;
    std::uint32_t gen = 0;  // 0 is never issued: a default Id is empty
    explicit operator bool() const { return gen != 0; }
    friend bool operator==(Id, Id) = default;
};

// A slot table of non-owning pointers. Owners call issue() when something comes to life and
// retire() when it is gone.
template <class T>
class SlotTable {
public:
    Id issue(T* p) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back({nullptr, 0});
        }
        Slot& s = slots_[index];
        s.ptr = p;
        s.gen = next_gen(s.gen);
        return {index, s.gen};
    }
    void retire(Id id) {
        if (T* p = get(id); p) {
            Slot& s = slots_[id.index];
            s.ptr = nullptr;
            s.gen = next_gen(s.gen);  // old handles stop matching at once
            free_.push_back(id.index);
        }
    }
    T* get(Id id) const {
        if (id.gen == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.gen == id.gen ? s.ptr : nullptr;
    }
    std::size_t live() const { return slots_.size() - free_.size(); }

private:
    static std::uint32_t next_gen(std::uint32_t g) { return g + 1 == 0 ? 1 : g + 1; }
    struct Slot {
        T* ptr;
        std::uint32_t gen;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace pf
