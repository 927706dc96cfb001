#pragma once
// Vector maths for the game: glm types, Y up, +Z forward, +X right (left-handed, as the scenes are
// authored). Angles at this interface are in degrees.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pf {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline const Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Euler angles (degrees) in the fixed order: roll about Z first, then pitch about X, then yaw about Y.
Quat quat_from_euler(const Vec3& degrees);
// The inverse of quat_from_euler, each angle in [0, 360).
Vec3 euler_from_quat(const Quat& q);
// Rotation of `degrees` about `axis`. A zero, tiny or non-finite axis (or angle) turns nothing.
Quat angle_axis(float degrees, const Vec3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible; a zero forward
// gives the identity.
Quat look_rotation(const Vec3& forward, const Vec3& up = kUp);

inline float distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
inline float length(const Vec3& v) { return glm::length(v); }
Vec3 normalized(const Vec3& v);  // zero (or tiny) vector stays zero
inline float dot(const Vec3& a, const Vec3& b) { return glm::dot(a, b); }
inline Vec3 cross(const Vec3& a, const Vec3& b) { return glm::cross(a, b); }
bool finite(const Vec3& v);
bool finite(const Quat& q);
inline float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
Quat slerp(const Quat& a, const Quat& b, float t);
// Spherical blend along the shorter arc that does not clamp `t`: below 0 or above 1 it carries on
// past the ends.
Quat slerp_unclamped(const Quat& a, const Quat& b, float t);
// Linear blend of the two rotations (shorter arc, `t` clamped to [0, 1]), normalised.
Quat nlerp(const Quat& a, const Quat& b, float t);
// Turns `from` towards `to` by at most `max_degrees` (never past `to`; a negative step turns nothing).
Quat rotate_towards(const Quat& from, const Quat& to, float max_degrees);
// Dot product of two rotations: 1 (or -1) when they are the same rotation.
inline float quat_dot(const Quat& a, const Quat& b) { return glm::dot(a, b); }
// Moves `current` towards `target` by at most `max_delta`.
float move_towards(float current, float target, float max_delta);
Vec3 move_towards(const Vec3& current, const Vec3& target, float max_delta);

}  // namespace pf
