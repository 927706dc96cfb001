#pragma once
// The motion of something sinking in water: down 0.14 a second and tilting steadily about its own x
// and z axes (degrees a second). A sinking boat and a sinking piece of a ship move alike.
#include "platform/core/object.hpp"

namespace world {

inline constexpr float kSinkRate = 0.14f;

inline void sink_step(pf::Object& o, float tilt_x, float tilt_z, float dt) {
    o.translate({0.0f, -kSinkRate * dt, 0.0f});
    o.rotate({tilt_x * dt, 0.0f, 0.0f});
    o.rotate({0.0f, 0.0f, tilt_z * dt});
}

}  // namespace world
