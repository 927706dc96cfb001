/*
 * Builds, converts, blends and steps rotations, and moves floats and points towards targets.
 * Angles come in and go out as degrees and are turned into radians next to the trigonometry.
 * Degenerate directions are caught before a division, mostly with tests of the form !(x > limit),
 * which also catch NaN. The blends flip one quaternion when the dot product is negative, because q
 * and -q are the same rotation.
 */
#include "platform/core/math.hpp"

#include <algorithm>
#include <cmath>

namespace pf {

namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;

// fmod keeps the sign, so -90 becomes 270. A tiny negative such as -1e-9 rounds to exactly 360
// after the addition, hence the second check.
float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

Quat quat_from_euler(const Vec3& d) {
    Quat qx = glm::angleAxis(d.x * kDeg, kRight);
    Quat qy = glm::angleAxis(d.y * kDeg, kUp);
    Quat qz = glm::angleAxis(d.z * kDeg, kForward);
    // The rightmost factor acts first. The matrix elements picked in euler_from_quat hold for this
    // order only, so the two must change together.
    return qy * qx * qz;
}

Vec3 euler_from_quat(const Quat& qin) {
    Quat q = glm::normalize(qin);
    // For R = Ry * Rx * Rz: m[2][1] (row 1, column 2 of the column-major matrix) = -sin(x).
    glm::mat3 m = glm::mat3_cast(q);
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin gives NaN.
    sx = sx > 1.0f ? 1.0f : (sx < -1.0f ? -1.0f : sx);
    float x = std::asin(sx);
    float y, z;
    // The limit is a pitch of about 89.7 degrees. Beyond it both arguments of each atan2 here
    // approach zero, and yaw and roll can no longer be told apart.
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put all the remaining turn into yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrap360(x / kDeg), wrap360(y / kDeg), wrap360(z / kDeg)};
}

Quat angle_axis(float degrees, const Vec3& axis) {
    if (!std::isfinite(degrees) || !finite(axis)) return kIdentity;
    // Scaled by its largest component first, so a huge axis cannot overflow the length (which would
    // give a zero direction and a quaternion that is not a rotation).
    const float big = std::max({std::fabs(axis.x), std::fabs(axis.y), std::fabs(axis.z)});
    if (!(big > 0.0f)) return kIdentity;
    const Vec3 scaled = axis / big;
    const float len = glm::length(scaled);
    // len * big is the length of the original axis. For (0, 1e30, 0), big is 1e30 and len is 1,
    // while squaring 1e30 directly would overflow a float.
    if (!(len * big > 1e-6f)) return kIdentity;
    return glm::angleAxis(degrees * kDeg, scaled / len);
}

Quat look_rotation(const Vec3& forward, const Vec3& up) {
    if (!finite(forward)) return kIdentity;
    float len = glm::length(forward);
    if (!(len > 1e-6f)) return kIdentity;
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    // A zero up also lands here. The 0.9 test picks an axis well away from f, so the cross product
    // cannot vanish. Forward (0, 1, 0) ends with right (0, 0, 1) and up (1, 0, 0).
    if (glm::length(r) < 1e-6f) {
        // Forward parallel to up: pick any right vector.
        r = glm::cross(std::fabs(f.x) < 0.9f ? kRight : kForward, f);
        r = glm::cross(f, r);
        r = glm::cross(r, f);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Vec3 normalized(const Vec3& v) {
    float len = glm::length(v);
    if (!(len > 1e-9f) || !std::isfinite(len)) return Vec3(0.0f);
    return v / len;
}

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

Quat slerp_unclamped(const Quat& a, const Quat& b, float t) {
    Quat to = b;
    float c = glm::dot(a, b);
    if (c < 0.0f) {
        to = -b;
        c = -c;
    }
    // Also avoids dividing by a sine close to zero below.
    if (c > 0.9995f) return glm::normalize(a + (to - a) * t);  // nearly equal: the arc is a line
    const float angle = std::acos(c);
    const float s = std::sin(angle);
    return glm::normalize(a * (std::sin((1.0f - t) * angle) / s) + to * (std::sin(t * angle) / s));
}

Quat nlerp(const Quat& a, const Quat& b, float t) {
    const Quat to = glm::dot(a, b) < 0.0f ? -b : b;
    const float u = clamp01(t);
    return glm::normalize(a * (1.0f - u) + to * u);
}

Quat rotate_towards(const Quat& from, const Quat& to, float max_degrees) {
    // The absolute value treats q and -q as equal, and the cap keeps acos defined. A quaternion
    // stores half angles, hence the doubling below: a dot of 0.7071 means 90 degrees.
    const float c = std::min(std::fabs(glm::dot(from, to)), 1.0f);
    const float angle = glm::degrees(2.0f * std::acos(c));
    if (angle < 1e-4f) return to;
    if (max_degrees <= 0.0f) return from;
    // With 90 degrees to go and a step of 30, t is 1/3.
    return slerp_unclamped(from, to, std::min(1.0f, max_degrees / angle));
}

float move_towards(float current, float target, float max_delta) {
    if (std::fabs(target - current) <= max_delta) return target;
    return current + (target > current ? max_delta : -max_delta);
}

Vec3 move_towards(const Vec3& current, const Vec3& target, float max_delta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    // The second test protects the division when the points coincide and max_delta is negative.
    if (len <= max_delta || len < 1e-9f) return target;
    return current + d / len * max_delta;
}

}  // namespace pf
