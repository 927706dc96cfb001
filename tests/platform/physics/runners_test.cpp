// A dynamic body the game moves by its transform in strides (a running person on its own body): its
// broadphase leaf runs ahead of it by a few strides, but queries and contacts meet the body only where
// it is.
#include "physics_fixture.hpp"

namespace {

using namespace phys_test;
using pf::Vec3;

constexpr float kStride = 0.14f;          // a running person's stride in one tick
constexpr Vec3 kSize{0.6f, 1.8f, 0.4f};   // its box

struct Runners : PhysicsWorld {
    pf::Object* runner = nullptr;
    void build(const Vec3& at) {
        runner = box("Runner", at, kSize, Body::Dynamic);
        auto* rb = runner->get_component<pf::RigidBody>();
        rb->set_freeze_rotation(true);
        rb->set_use_gravity(false);
        steps(1);
    }
    float front() const { return runner->position().z + kSize.z * 0.5f; }
    // What a ray across the runner's path at `z` (from its left, at its middle's height) meets first.
    pf::Object* across(float z) {
        pf::RaycastHit hit;
        const Vec3 from{runner->position().x - 3.0f, runner->position().y, z};
        return physics.raycast(from, {1, 0, 0}, 6.0f, pf::kAllLayers, hit) ? hit.object() : nullptr;
    }
};

TEST_F(Runners, QueriesMeetARunnerWhereItIsNotWhereItsLeafRunsAhead) {
    build({0, 1, 0});
    std::vector<pf::Collider*> found;
    for (int i = 0; i < 60; ++i) {
        runner->translate({0, 0, kStride});
        // Between moves, as a person's own look-ahead ray comes right after its stride; and every few
        // strides a step, as the game's ticks and steps interleave.
        SCOPED_TRACE("stride " + std::to_string(i));
        EXPECT_EQ(across(runner->position().z), runner);
        EXPECT_EQ(across(front() - 0.02f), runner);
        EXPECT_EQ(across(front() + 0.02f), nullptr);
        EXPECT_EQ(across(front() + 2.5f * kStride), nullptr);
        found.clear();
        EXPECT_EQ(physics.overlap_sphere({0, 1, front() + 0.1f}, 0.05f, pf::kAllLayers, found), 0u);
        found.clear();
        EXPECT_EQ(physics.overlap_sphere({0, 1, front() - 0.1f}, 0.05f, pf::kAllLayers, found), 1u);
        if (i % 3 == 0) steps(1);
    }
}

TEST_F(Runners, ARunnerMeetsAWallWhenItGetsThereAndNotBefore) {
    build({0, 1, 0});
    box("Wall", {0, 1, 5.0f}, {4, 4, 0.2f});  // its near face at z = 4.9
    int met_at = -1;
    for (int i = 0; i < 60 && met_at < 0; ++i) {
        runner->translate({0, 0, kStride});
        steps(1);
        if (has("Runner collision Wall")) met_at = i;
        // Several strides before the faces touch, the leaf already reaches the wall: no contact yet.
        if (front() < 4.9f - 0.1f) {
            EXPECT_FALSE(has("Runner collision Wall")) << "stride " << i << " front " << front();
        }
    }
    ASSERT_GE(met_at, 0) << "the runner never met the wall";
    EXPECT_GE(front(), 4.9f - 0.1f);
}

}  // namespace
