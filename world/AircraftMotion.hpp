#pragma once
// What the non-hostile aircraft and the helicopters share in flight: the nearest object carrying a
// tag as the target, whole-unit aim offsets, the turn towards the target and the velocity measured
// while crashing.
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/random.hpp"

namespace world_air {

// Aim offset ranges in whole units, both ends included (z is always 0).
struct Offsets {
    int x_lo, x_hi, y_lo, y_hi;
};
pf::Vec3 draw_offset(pf::Random& r, const Offsets& o);

// Every active object tagged `tag` goes into `candidates` (reused), and the nearest is returned
// (strictly nearer replaces, so the first found wins a tie); null when there is none.
pf::Object* nearest_target(const pf::Component& who, std::string_view tag, std::vector<pf::Object*>& candidates);

// Turns `self` towards target + offset by the share `t` of the way (normalised linear blend); no
// target, no turn.
void steer(pf::Object& self, const pf::Handle<pf::Object>& target, const pf::Vec3& offset, float t);
// Moves `self` `distance` along its forward axis, then steers it as above from there, in one change of
// its pose (a tree of many parts is marked moved once).
void fly(pf::Object& self, float distance, const pf::Handle<pf::Object>& target, const pf::Vec3& offset, float t);

// A random member of the list; an empty list gives none and draws nothing.
template <class T>
const T* pick_of(pf::Random& r, const std::vector<T>& list) {
    return list.empty() ? nullptr : r.pick(list);
}

// The velocity since the last step (from `previous`, which becomes the position now).
void measure(const pf::Object& self, pf::Vec3& previous, float dt, float& vx, float& vy, float& vz);

}  // namespace world_air
