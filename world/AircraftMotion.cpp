/*
 * Picks a target, turns and moves an object towards it, and derives a velocity from successive
 * positions. Nothing is kept between calls: the candidate list, the offset and the previous
 * position belong to the caller. Turning and flying share one helper, which reports false when
 * there is nothing to aim at, and the rotation then stays as it was.
 */
#include "world/AircraftMotion.hpp"

#include "platform/core/game.hpp"
#include "platform/core/random.hpp"

namespace world_air {

pf::Vec3 draw_offset(pf::Random& r, const Offsets& o) {
    // The draw excludes its upper bound, hence the + 1: -20 to 19 asks for range(-20, 20).
    const float x = float(r.range(o.x_lo, o.x_hi + 1));
    const float y = float(r.range(o.y_lo, o.y_hi + 1));
    return {x, y, 0.0f};
}

pf::Object* nearest_target(const pf::Component& who, std::string_view tag, std::vector<pf::Object*>& candidates) {
    candidates.clear();
    who.find_all_with_tag(tag, candidates);
    const pf::Vec3 at = who.object().position();
    pf::Object* best = nullptr;
    float best_d = 0.0f;
    for (pf::Object* c : candidates) {
        const float d = pf::distance(at, c->position());
        if (!best || d < best_d) {
            best = c;
            best_d = d;
        }
    }
    return best;
}

namespace {
// The rotation `from` turned towards target + offset as seen from `at`; no target or no distance: none.
bool steered(const pf::Quat& from, const pf::Vec3& at, const pf::Handle<pf::Object>& target, const pf::Vec3& offset,
             float t, pf::Quat& out) {
    const pf::Object* aim = target.get();
    if (!aim) return false;
    const pf::Vec3 to = aim->position() + offset - at;
    // A target practically at the same spot gives no direction to look in.
    if (pf::length(to) < 1e-4f) return false;
    out = pf::nlerp(from, pf::look_rotation(to), t);
    return true;
}
}  // namespace

void steer(pf::Object& self, const pf::Handle<pf::Object>& target, const pf::Vec3& offset, float t) {
    pf::Quat turned;
    if (steered(self.rotation(), self.position(), target, offset, t, turned)) self.set_rotation(turned);
}

void fly(pf::Object& self, float distance, const pf::Handle<pf::Object>& target, const pf::Vec3& offset, float t) {
    const pf::Quat rotation = self.rotation();
    const pf::Vec3 at = self.position() + rotation * (pf::kForward * distance);
    pf::Quat turned;
    // The aim is taken from the position after the move, not before it.
    if (steered(rotation, at, target, offset, t, turned))
        self.set_pose(at, turned);
    else
        self.set_position(at);
}

void measure(const pf::Object& self, pf::Vec3& previous, float dt, float& vx, float& vy, float& vz) {
    const pf::Vec3 p = self.position();
    // A zero step would divide by zero; the old velocity stays.
    if (dt > 0.0f) {
        const pf::Vec3 v = (p - previous) / dt;
        vx = v.x;
        vy = v.y;
        vz = v.z;
    }
    previous = p;
}

}  // namespace world_air
