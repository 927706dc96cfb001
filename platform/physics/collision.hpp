#pragma once
// What a collision event carries. Delivered after the physics step to every component of both
// objects, disabled ones too, so that a handler may enable itself in response (and to those of the
// rigid body's object when the collider sits on a child of it). Trigger events go the same way.
#include <vector>

#include "platform/core/math.hpp"

namespace pf {

class Collider;

struct ContactPoint {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};  // points from the other collider towards this one
    float separation = 0.0f;  // negative while the shapes overlap
};

struct Collision {
    Collider* self = nullptr;   // the receiving side's collider
    Collider* other = nullptr;  // the collider it touched
    std::vector<ContactPoint> contacts;
    // Velocity of the other side relative to this one when they met (other minus self).
    Vec3 relative_velocity{0.0f};
};

}  // namespace pf
