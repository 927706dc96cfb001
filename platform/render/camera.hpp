#pragma once
// Cameras: a perspective view from the object's position along its forward (+Z), up +Y.
//
// Screen coordinates are pixels with the origin at the BOTTOM-LEFT corner of the screen, x to the
// right, y up: the same convention as touch and mouse positions. A camera draws into its viewport,
// a rectangle given in fractions of the screen (0..1, origin bottom-left). The screen size is the
// game's Screen system (pf::Screen).
#include <vector>

#include "platform/core/game.hpp"
#include "platform/core/math.hpp"
#include "platform/render/color.hpp"

namespace pf {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    Vec3 point(float distance) const { return origin + direction * distance; }
};

struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

class Camera : public Component {
public:
    static void describe(TypeBuilder<Camera>& t);  // content-data fields (render_fields.cpp)
    float field_of_view = 60.0f;  // vertical, degrees (clamped to 1..179 where used)
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    float depth = 0.0f;           // draw order: lower depth first, higher on top
    ViewportRect viewport;
    Color background = Color{0.19f, 0.30f, 0.47f, 1.0f};

    // The camera's viewport in pixels on the current screen.
    float pixel_width() const;
    float pixel_height() const;
    float aspect() const;  // pixel width / pixel height (1 for an empty viewport)

    // The ray from the camera through a screen pixel: it starts on the near plane and points away
    // from the camera. Pixels outside the viewport give rays outside the view, as expected.
    Ray screen_point_to_ray(const Vec2& pixel) const;
    // The same through a point of the viewport given in fractions of it (0..1, origin bottom-left).
    Ray viewport_point_to_ray(const Vec2& at) const;
    // The same through a point given by its offset from the viewport's centre line in units of the
    // viewport's height (x) and its height in the viewport (y, 0..1): a point that looks the same way
    // from the camera whatever the viewport's shape.
    Ray view_point_to_ray(const Vec2& at) const;
    // The pixel where a world point appears; z is the point's distance in front of the camera along
    // its forward axis (negative: behind the camera, where x and y are mirrored and not on screen).
    Vec3 world_to_screen_point(const Vec3& world) const;
    // Viewport coordinates (0..1 across the viewport), z as above.
    Vec3 world_to_viewport_point(const Vec3& world) const;

    // For the viewer: world -> camera space (left-handed, +Z forward) and camera -> clip space
    // (OpenGL depth range -1..1). world_to_screen_point agrees with these.
    Mat4 view_matrix() const;
    Mat4 projection_matrix() const;
};

// Enabled cameras on active objects, by depth (ties in creation order): the order the viewer draws.
void cameras_by_depth(const Game& game, std::vector<Camera*>& out);

}  // namespace pf
