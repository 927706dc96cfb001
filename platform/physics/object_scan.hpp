#pragma once
// The objects of a query's colliders, each once: an object with several colliders is found more than
// once by Physics::overlap_sphere, and a scan that treats objects (a blast) wants each one time.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/physics/collider.hpp"

namespace pf {

class ObjectScan {
public:
    // Calls treat(Object&) once for every object of `found`, in the order of its first collider. The
    // colliders lie scattered over the heap, each behind its object and that object's components, so
    // the walk asks for the memory of the next few ahead, one level deeper each step (collider,
    // object, component list, components), and the waits overlap. The storage of the set of objects
    // seen is kept for the next walk.
    template <class F>
    void each_object_once(const std::vector<Collider*>& found, F&& treat) {
        const std::size_t n = found.size();
        reset(n);
        for (std::size_t i = 0; i < n; ++i) {
            if (i + 6 < n) __builtin_prefetch(found[i + 6]);
            if (i + 4 < n) prefetch_lines(&found[i + 4]->object(), sizeof(Object));
            if (i + 2 < n) {
                const Object& o = found[i + 2]->object();
                __builtin_prefetch(o.components().data());
                __builtin_prefetch(&slots_[slot(&o)]);
            }
            if (i + 1 < n)
                for (const auto& c : found[i + 1]->object().components()) __builtin_prefetch(c.get());
            Object& o = found[i]->object();
            if (insert(&o)) treat(o);
        }
    }

private:
    // Open addressing, sized for the walk: at least twice as many places as colliders.
    void reset(std::size_t n) {
        const std::size_t cap = std::bit_ceil(n * 2 + 16);
        slots_.assign(cap, nullptr);
        mask_ = cap - 1;
    }
    // True the first time p is seen.
    bool insert(const void* p) {
        for (std::size_t i = slot(p);; i = (i + 1) & mask_) {
            if (slots_[i] == p) return false;
            if (!slots_[i]) {
                slots_[i] = p;
                return true;
            }
        }
    }
    std::size_t slot(const void* p) const {
        return ((reinterpret_cast<std::uintptr_t>(p) >> 4) * 0x9E3779B97F4A7C15ull) & mask_;
    }
    static void prefetch_lines(const void* p, std::size_t bytes) {
        const char* c = static_cast<const char*>(p);
        for (std::size_t off = 0; off < bytes; off += 64) __builtin_prefetch(c + off);
    }

    std::vector<const void*> slots_;
    std::size_t mask_ = 0;
};

}  // namespace pf
