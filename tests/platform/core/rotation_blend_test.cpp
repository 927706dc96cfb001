// Rotation blends and turns the people's steering relies on.
#include <gtest/gtest.h>

#include "platform/core/math.hpp"

namespace {

// Reads a heading in degrees by turning the forward axis and taking atan2 of x over z: 0 along +z,
// 90 along +x. The result lies in -180 to 180, so expected yaws must stay in that range.
float yaw_of(const pf::Quat& q) {
    const pf::Vec3 f = q * pf::kForward;
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST(RotationBlend, UnclampedSlerpCarriesOnPastTheEnds) {
    const pf::Quat a = pf::angle_axis(0.0f, pf::kUp), b = pf::angle_axis(40.0f, pf::kUp);
    struct Case {
        float t, yaw;
    } cases[] = {{0.0f, 0.0f}, {0.5f, 20.0f}, {1.0f, 40.0f}, {1.5f, 60.0f}, {-0.25f, -10.0f}};
    for (const Case& c : cases) EXPECT_NEAR(yaw_of(pf::slerp_unclamped(a, b, c.t)), c.yaw, 1e-3f) << c.t;
    // The shorter arc is taken even when the second rotation is given with the other sign.
    EXPECT_NEAR(yaw_of(pf::slerp_unclamped(a, -b, 0.5f)), 20.0f, 1e-3f);
}

TEST(RotationBlend, NlerpIsNormalisedClampedAndShortest) {
    const pf::Quat a = pf::angle_axis(0.0f, pf::kUp), b = pf::angle_axis(90.0f, pf::kUp);
    // -b is the same rotation as b with its four components negated; blending towards it without a
    // sign check would take the long way round.
    const pf::Quat mid = pf::nlerp(a, -b, 0.5f);
    EXPECT_NEAR(glm::length(mid), 1.0f, 1e-6f);
    EXPECT_NEAR(yaw_of(mid), 45.0f, 1e-3f);
    EXPECT_NEAR(yaw_of(pf::nlerp(a, b, 3.0f)), 90.0f, 1e-3f);
}

TEST(RotationBlend, RotateTowardsStepsAtMostTheGivenAngleAndStopsAtTheTarget) {
    const pf::Quat a = pf::angle_axis(0.0f, pf::kUp), b = pf::angle_axis(100.0f, pf::kUp);
    EXPECT_NEAR(yaw_of(pf::rotate_towards(a, b, 30.0f)), 30.0f, 1e-3f);
    EXPECT_NEAR(yaw_of(pf::rotate_towards(a, b, 500.0f)), 100.0f, 1e-3f);
    // A negative step counts as no step; it does not turn away from the target.
    EXPECT_NEAR(yaw_of(pf::rotate_towards(a, b, -5.0f)), 0.0f, 1e-3f);
    EXPECT_GT(std::fabs(pf::quat_dot(pf::rotate_towards(a, b, 500.0f), b)), 0.999999f);
    // The dot product of unit quaternions is the cosine of half the angle between them, so 100
    // degrees apart gives cos 50.
    EXPECT_NEAR(pf::quat_dot(a, b), std::cos(glm::radians(50.0f)), 1e-5f);
}

}  // namespace
