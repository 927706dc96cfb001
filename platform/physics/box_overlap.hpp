#pragma once
// Whether two boxes overlap: the separating axis test over their 15 axes (three face normals of each,
// nine edge-edge crossings). A box is its half extents, its centre and its axes (the columns of a
// rotation).
#include <algorithm>
#include <cmath>

#include "platform/core/math.hpp"

namespace pf::detail {

inline bool boxes_overlap(const Vec3& half_a, const Vec3& centre_a, const glm::mat3& axes_a, const Vec3& half_b,
                          const Vec3& centre_b, const glm::mat3& axes_b) {
    // b's axes and centre in a's frame
    float r[3][3], abs_r[3][3];
    constexpr float kParallel = 1e-5f;  // keeps the edge-edge axes of parallel edges from vanishing
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(axes_a[i], axes_b[j]);
            abs_r[i][j] = std::abs(r[i][j]) + kParallel;
        }
    const Vec3 d = centre_b - centre_a;
    const float t[3] = {glm::dot(d, axes_a[0]), glm::dot(d, axes_a[1]), glm::dot(d, axes_a[2])};
    for (int i = 0; i < 3; ++i)  // a's faces
        if (std::abs(t[i]) > half_a[i] + half_b[0] * abs_r[i][0] + half_b[1] * abs_r[i][1] + half_b[2] * abs_r[i][2])
            return false;
    for (int j = 0; j < 3; ++j) {  // b's faces
        const float s = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(s) > half_b[j] + half_a[0] * abs_r[0][j] + half_a[1] * abs_r[1][j] + half_a[2] * abs_r[2][j])
            return false;
    }
    for (int i = 0; i < 3; ++i) {  // the nine pairs of edges
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float reach_a = half_a[i1] * abs_r[i2][j] + half_a[i2] * abs_r[i1][j];
            const float reach_b = half_b[j1] * abs_r[i][j2] + half_b[j2] * abs_r[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > reach_a + reach_b) return false;
        }
    }
    return true;
}

// How far a sphere lies from a box whose corners and edges are rounded by `round` (the box is its
// core half extents, centre and axes): below zero when they overlap.
inline float sphere_rounded_box_gap(const Vec3& centre, float radius, const Vec3& core_half, const Vec3& box_centre,
                                    const glm::mat3& box_axes, float round) {
    const Vec3 d = centre - box_centre;
    Vec3 outside{0.0f};
    for (int i = 0; i < 3; ++i) {
        const float t = glm::dot(d, box_axes[i]);
        outside[i] = std::max(std::abs(t) - core_half[i], 0.0f);
    }
    return glm::length(outside) - radius - round;
}

}  // namespace pf::detail
