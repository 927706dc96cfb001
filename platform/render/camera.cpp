/*
 * Converts between screen pixels, viewport fractions and world space, and builds the matrices for
 * drawing. Screen points become viewport fractions, then offsets in viewport heights, then a world
 * ray; the world-to-screen path runs the other way. Both directions and the projection share the
 * same clamped field of view and aspect, which keeps picking and drawing in agreement.
 */
#include "platform/render/camera.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game.hpp"
#include "platform/render/screen.hpp"

namespace pf {

namespace {
// std::clamp would pass NaN through, hence the finite test first. The limits keep the half angle
// between 0.5 and 89.5 degrees, so its tangent is neither zero, which would break the divisions
// below, nor unbounded.
float clamped_fov(float fov) { return std::clamp(std::isfinite(fov) ? fov : 60.0f, 1.0f, 179.0f); }
float tan_half_fov(float fov) { return std::tan(glm::radians(clamped_fov(fov)) * 0.5f); }
}  // namespace

float Camera::pixel_width() const {
    return viewport.width * static_cast<float>(game().system<Screen>().width());
}

float Camera::pixel_height() const {
    return viewport.height * static_cast<float>(game().system<Screen>().height());
}

float Camera::aspect() const {
    const float w = pixel_width(), h = pixel_height();
    return (w > 0.0f && h > 0.0f) ? w / h : 1.0f;
}

// On an 800 pixel wide screen with viewport x 0.5 and width 0.5, pixel 600 gives (600 - 400) / 400
// = 0.5. An empty viewport uses its centre.
Ray Camera::screen_point_to_ray(const Vec2& pixel) const {
    Screen& screen = game().system<Screen>();
    const float sw = static_cast<float>(screen.width()), sh = static_cast<float>(screen.height());
    const float vw = viewport.width * sw, vh = viewport.height * sh;
    return viewport_point_to_ray({vw > 0.0f ? (pixel.x - viewport.x * sw) / vw : 0.5f,
                                  vh > 0.0f ? (pixel.y - viewport.y * sh) / vh : 0.5f});
}

Ray Camera::viewport_point_to_ray(const Vec2& at) const {
    return view_point_to_ray({(at.x - 0.5f) * aspect(), at.y});
}

Ray Camera::view_point_to_ray(const Vec2& at) const {
    const float t = tan_half_fov(field_of_view);
    const Vec3 local{at.x * 2.0f * t, (at.y * 2.0f - 1.0f) * t, 1.0f};
    const Quat rot = object().rotation();
    Ray r;
    // local has z = 1, so scaling it by near_clip before normalizing lands exactly on the near
    // plane.
    r.origin = object().position() + rot * (local * near_clip);
    r.direction = normalized(rot * local);
    return r;
}

Vec3 Camera::world_to_viewport_point(const Vec3& world) const {
    const Vec3 local = glm::inverse(object().rotation()) * (world - object().position());
    const float t = tan_half_fov(field_of_view);
    const float z = local.z;
    // A point in the camera's own plane has no projection; the centre is returned instead of
    // dividing by almost zero.
    if (std::fabs(z) < 1e-6f) return {0.5f, 0.5f, z};
    const float nx = local.x / (z * t * aspect());
    const float ny = local.y / (z * t);
    return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, z};
}

Vec3 Camera::world_to_screen_point(const Vec3& world) const {
    Screen& screen = game().system<Screen>();
    const float sw = static_cast<float>(screen.width()), sh = static_cast<float>(screen.height());
    const Vec3 v = world_to_viewport_point(world);
    return {viewport.x * sw + v.x * viewport.width * sw, viewport.y * sh + v.y * viewport.height * sh, v.z};
}

Mat4 Camera::view_matrix() const {
    // World -> camera: the inverse of the camera's rotation and position (scale ignored).
    const Mat4 rot = glm::mat4_cast(glm::inverse(object().rotation()));
    // glm::translate multiplies on the right, so points are moved first and rotated second.
    return glm::translate(rot, -object().position());
}

Mat4 Camera::projection_matrix() const {
    const float n = near_clip > 0.0f ? near_clip : 0.01f;
    // Keeps the depth range non-empty: near 0.3 with far 0.3 gives far 1.3.
    const float f = far_clip > n ? far_clip : n + 1.0f;
    return glm::perspectiveLH_NO(glm::radians(clamped_fov(field_of_view)), aspect(), n, f);
}

void cameras_by_depth(const Game& game, std::vector<Camera*>& out) {
    out.clear();
    game.find_all_of_type<Camera>(out);
    std::erase_if(out, [](Camera* c) { return !c->active_and_enabled(); });
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

}  // namespace pf
