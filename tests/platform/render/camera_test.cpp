// Camera rays through screen pixels (also against a real physics world), world-to-screen as their
// inverse, the pixel convention and the matrices the viewer draws with.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"

namespace {

// Checks the camera's geometry by three routes: rays with known directions, round trips between
// world points and pixels over several poses, and rays cast into a physics world. The fixture
// tests work on one game with a single camera object, and set its pose and lens before asking for
// rays or pixels. The distance to a ray comes from removing the part of the offset that runs along
// the direction, so the direction must have length 1. It measures to the endless line, so a point
// behind the origin needs a separate check.
float distance_to_ray(const pf::Ray& r, const pf::Vec3& p) {
    const pf::Vec3 d = p - r.origin;
    return glm::length(d - r.direction * glm::dot(d, r.direction));
}

struct CameraFixture : ::testing::Test {
    pf::Game game;
    pf::Object* obj = nullptr;
    pf::Camera* cam = nullptr;
    // GoogleTest builds a new fixture for each test, so pose and lens changes in one do not reach
    // the next. The screen keeps its default 1920 by 1080, which the literal pixels below rely on.
    void SetUp() override {
        obj = game.create_object("Main Camera");
        cam = obj->add_component<pf::Camera>();
    }
};

TEST_F(CameraFixture, CentrePixelLooksAlongForwardFromTheNearPlane) {
    obj->set_position({1, 2, 3});
    obj->set_euler({0, 90, 0});  // forward is +X
    const pf::Ray r = cam->screen_point_to_ray({960, 540});
    EXPECT_NEAR(r.direction.x, 1.0f, 1e-5f);
    EXPECT_NEAR(r.direction.y, 0.0f, 1e-5f);
    EXPECT_NEAR(r.direction.z, 0.0f, 1e-5f);
    // The near plane is 0.3 in front of the camera by default: forward is +X, so the origin's x is
    // 1 + 0.3.
    EXPECT_NEAR(glm::distance(r.origin, pf::Vec3(1.3f, 2, 3)), 0.0f, 1e-5f);
}

TEST_F(CameraFixture, PixelOriginIsBottomLeft) {
    // Bottom-left pixel: left and down of the view; top-right: right and up.
    const pf::Ray bl = cam->screen_point_to_ray({0, 0});
    const pf::Ray tr = cam->screen_point_to_ray({1920, 1080});
    EXPECT_LT(bl.direction.x, 0.0f);
    EXPECT_LT(bl.direction.y, 0.0f);
    EXPECT_GT(tr.direction.x, 0.0f);
    EXPECT_GT(tr.direction.y, 0.0f);
    // The top edge of the view is half the vertical field of view above forward.
    const pf::Ray top = cam->screen_point_to_ray({960, 1080});
    // With no rotation forward is +Z, so atan2(y, z) is the angle above it: half of the default 60
    // degrees.
    EXPECT_NEAR(glm::degrees(std::atan2(top.direction.y, top.direction.z)), 30.0f, 1e-3f);
}

struct PoseCase {
    const char* name;
    pf::Vec3 position;
    pf::Vec3 euler;
    float fov;
    pf::ViewportRect viewport;
    int screen_w, screen_h;
};

const PoseCase kPoses[] = {
    {"identity", {0, 0, 0}, {0, 0, 0}, 60, {}, 1920, 1080},
    {"turned and raised", {10, 50, -20}, {35, 120, 0}, 45, {}, 1920, 1080},
    {"rolled, wide", {-3, 1, 7}, {10, 200, 25}, 90, {}, 1280, 720},
    {"right half viewport", {0, 5, 0}, {20, 0, 0}, 60, {0.5f, 0.0f, 0.5f, 1.0f}, 1920, 1080},
    {"portrait screen", {0, 0, 0}, {0, 45, 0}, 70, {}, 1080, 2400},
};

// Every z is positive and is expected back as the depth. The last point lies outside a 60 degree
// view: at z = 60 half the width is about 61.6, so x = 200 lands near pixel 4078 on a 1920 by 1080
// screen and must not be clamped.
const pf::Vec3 kPoints[] = {{0, 0, 10}, {3, -2, 25}, {-40, 10, 100}, {0.5f, 0.5f, 1.0f}, {200, -30, 60}};

TEST_F(CameraFixture, WorldToScreenIsTheInverseOfTheScreenRay) {
    for (const PoseCase& c : kPoses) {
        SCOPED_TRACE(c.name);
        game.system<pf::Screen>().set_size(c.screen_w, c.screen_h);
        obj->set_position(c.position);
        obj->set_euler(c.euler);
        cam->field_of_view = c.fov;
        cam->viewport = c.viewport;
        for (const pf::Vec3& local : kPoints) {
            // A point in front of the camera, placed in its local space.
            const pf::Vec3 world = c.position + obj->rotation() * local;
            const pf::Vec3 sp = cam->world_to_screen_point(world);
            // Depth is measured along forward, not as a straight line: {3, -2, 25} gives 25,
            // although the point is about 25.3 away.
            EXPECT_NEAR(sp.z, local.z, 1e-3f);
            const pf::Ray r = cam->screen_point_to_ray({sp.x, sp.y});
            // The allowed miss grows with depth, as a small error in direction spreads: 0.1 at z =
            // 100, and never below 0.001.
            EXPECT_LT(distance_to_ray(r, world), 1e-3f * std::max(1.0f, local.z));
            EXPECT_GT(glm::dot(world - r.origin, r.direction), 0.0f);
            // And back: a point along the ray lands on the same pixel.
            const pf::Vec3 back = cam->world_to_screen_point(r.point(37.0f));
            EXPECT_NEAR(back.x, sp.x, 0.05f);
            EXPECT_NEAR(back.y, sp.y, 0.05f);
        }
    }
}

TEST_F(CameraFixture, MatricesAgreeWithWorldToScreen) {
    obj->set_position({4, 3, -8});
    obj->set_euler({15, 30, 5});
    cam->field_of_view = 50;
    const pf::Mat4 vp = cam->projection_matrix() * cam->view_matrix();
    for (const pf::Vec3& local : kPoints) {
        const pf::Vec3 world = obj->position() + obj->rotation() * local;
        const pf::Vec4 clip = vp * pf::Vec4(world, 1.0f);
        const pf::Vec2 ndc{clip.x / clip.w, clip.y / clip.w};
        const pf::Vec3 sp = cam->world_to_screen_point(world);
        // Takes -1..1 to 0..1920, so 0 gives 960. Y needs no flip, since both scales run upwards.
        EXPECT_NEAR((ndc.x + 1) * 0.5f * 1920, sp.x, 0.05f);
        EXPECT_NEAR((ndc.y + 1) * 0.5f * 1080, sp.y, 0.05f);
        EXPECT_NEAR(clip.w, sp.z, 1e-3f);
    }
}

TEST_F(CameraFixture, PointsBehindTheCameraHaveNegativeDepth) {
    EXPECT_LT(cam->world_to_screen_point({0, 0, -5}).z, 0.0f);
}

TEST(Cameras, DrawOrderIsByDepthAndSkipsDisabledOnes) {
    pf::Game game;
    auto* a = game.create_object("A")->add_component<pf::Camera>();
    auto* b = game.create_object("B")->add_component<pf::Camera>();
    auto* c = game.create_object("C")->add_component<pf::Camera>();
    auto* d = game.create_object("D")->add_component<pf::Camera>();
    a->depth = 2;
    b->depth = -1;
    c->depth = 2;
    d->depth = 0;
    d->set_enabled(false);
    std::vector<pf::Camera*> order;
    pf::cameras_by_depth(game, order);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], b);
    // A and C share depth 2, and the one created first stays first in the list.
    EXPECT_EQ(order[1], a);
    EXPECT_EQ(order[2], c);
    c->object().set_active(false);
    // The vector still holds three cameras from the first call; a size of 2 shows that the call
    // replaces its content.
    pf::cameras_by_depth(game, order);
    EXPECT_EQ(order.size(), 2u);
}

}  // namespace

namespace {

// A camera ray through screen points hits the objects drawn there, in a real physics world.
TEST(CameraRay, ScreenPointsHitTheObjectsSeenThere) {
    pf::Game game;
    pf::Object* cam_obj = game.create_object("Main Camera");
    cam_obj->set_position({0, 10, -20});
    cam_obj->look_at({0, 0, 0});
    auto* cam = cam_obj->add_component<pf::Camera>();
    auto add_box = [&](const char* name, const pf::Vec3& pos) {
        pf::Object* o = game.create_object(name);
        o->set_position(pos);
        o->add_component<pf::BoxCollider>(pf::Vec3(2, 2, 2));
        return o;
    };
    pf::Object* ground = game.create_object("Ground");
    ground->set_position({0, -0.5f, 0});
    ground->add_component<pf::BoxCollider>(pf::Vec3(200, 1, 200));
    add_box("Left", {-8, 1, 0});
    add_box("Centre", {0, 1, 0});
    add_box("Right", {8, 1, 5});
    add_box("Far", {0, 1, 60});
    struct Case {
        const char* target;
        pf::Vec3 aim;  // a point on the object's visible face or top
    };
    // The aims lie on surfaces: Left is centred at y = 1 and 2 high, so its top is at 2; Centre's
    // near face is at z = -1; Ground's top is at y = 0.
    const Case cases[] = {{"Left", {-8, 2, 0}}, {"Centre", {0, 1.5f, -1}}, {"Right", {8, 2, 5}}, {"Ground", {-5, 0, -8}}};
    auto& physics = game.system<pf::Physics>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const pf::Vec3 px = cam->world_to_screen_point(c.aim);
        const pf::Ray ray = cam->screen_point_to_ray({px.x, px.y});
        pf::RaycastHit hit;
        ASSERT_TRUE(physics.raycast(ray.origin, ray.direction, 1000.0f, pf::kAllLayers, hit));
        EXPECT_EQ(hit.object()->name(), c.target);
        EXPECT_LT(glm::distance(hit.point, c.aim), 0.05f);
    }
    // The top-left corner looks over everything into the sky.
    const pf::Ray sky = cam->screen_point_to_ray({0, 1080});
    pf::RaycastHit hit;
    // The camera looks down by atan(10 / 20), about 26.6 degrees, and the top edge is 30 above
    // forward, so this ray still climbs and misses the ground.
    EXPECT_FALSE(physics.raycast(sky.origin, sky.direction, 1000.0f, pf::kAllLayers, hit));
}

}  // namespace
