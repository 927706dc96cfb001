// Bullet predicts the motion of every dynamic body at each step, of sleeping ones too. Our world does
// not do it again for a sleeping body whose pose and last prediction are as they were (it would come
// out the same). Side by side with Bullet's own world, the same bodies end every step with the same
// poses, predictions, velocities and states, bit for bit: while they sleep, when a falling ball wakes
// some, and when one is moved, given a speed or has its prediction written while it sleeps.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/physics/bullet_glue.hpp"
#include "platform/physics/bullet_world.hpp"

namespace {

struct Scene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btBoxShape crate{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape floor{btVector3(50, 1, 50)};
    btSphereShape ball{0.4f};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<pf::detail::BodyRec>> records;

    explicit Scene(bool ours) {
        if (ours)
            world = std::make_unique<pf::detail::DynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        else
            world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        world->setGravity(btVector3(0, -9.81f, 0));
        add(&floor, 0.0f, btVector3(0, -1, 0), ours);
        for (int i = 0; i < 20; ++i)
            add(&crate, 1.0f, btVector3(static_cast<float>(i % 5) * 2.0f, 0.6f, static_cast<float>(i / 5) * 2.0f), ours);
    }
    ~Scene() {
        for (auto& b : bodies) world->removeRigidBody(b.get());
    }
    btRigidBody* add(btCollisionShape* shape, float mass, const btVector3& at, bool ours) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
        ci.m_startWorldTransform.setOrigin(at);
        ci.m_startWorldTransform.getBasis().setEulerZYX(0.0f, 0.3f * static_cast<float>(bodies.size()), 0.0f);
        auto body = std::make_unique<btRigidBody>(ci);
        body->setSleepingThresholds(0.1f, 0.1f);
        if (ours) {
            auto rec = std::make_unique<pf::detail::BodyRec>();
            rec->is_body = true;
            body->setUserPointer(static_cast<pf::detail::Owner*>(rec.get()));
            records.push_back(std::move(rec));
        }
        world->addRigidBody(body.get());
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }
    btRigidBody& crate_at(int i) { return *bodies[static_cast<std::size_t>(i + 1)]; }
};

bool same(const btVector3& a, const btVector3& b) { return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(float)) == 0; }
bool same(const btTransform& a, const btTransform& b) {
    return same(a.getOrigin(), b.getOrigin()) && same(a.getBasis()[0], b.getBasis()[0]) &&
           same(a.getBasis()[1], b.getBasis()[1]) && same(a.getBasis()[2], b.getBasis()[2]);
}

TEST(SleepingBodies, MoveAndArePredictedAsInBulletsOwnWorld) {
    Scene bullet(false), ours(true);
    bool ball_woke_crate = false;
    for (int step = 0; step < 500; ++step) {
        for (Scene* s : {&bullet, &ours}) {
            // What is done to them while they sleep, in both worlds alike.
            if (step == 300) s->add(&s->ball, 1.0f, btVector3(0.0f, 4.0f, 0.0f), s == &ours);  // falls on crate 0
            btRigidBody& moved = s->crate_at(8);
            if (step == 320) {  // written to where it is, as a teleport writes it
                s->crate_at(5).setWorldTransform(s->crate_at(5).getWorldTransform());
                s->crate_at(5).setInterpolationWorldTransform(s->crate_at(5).getWorldTransform());
                s->crate_at(6).setInterpolationWorldTransform(s->crate_at(6).getWorldTransform());
            }
            if (step == 330) s->crate_at(7).setLinearVelocity(btVector3(0, 0, 1));  // not woken
            if (step == 340) {
                btTransform t = moved.getWorldTransform();
                t.setOrigin(t.getOrigin() + btVector3(0.25f, 0.0f, 0.0f));
                moved.setWorldTransform(t);
            }
            s->world->stepSimulation(0.02f, 0, 0.02f);
        }
        ASSERT_EQ(bullet.bodies.size(), ours.bodies.size());
        int asleep = 0;
        for (std::size_t i = 0; i < bullet.bodies.size(); ++i) {
            const btRigidBody& a = *bullet.bodies[i];
            const btRigidBody& b = *ours.bodies[i];
            ASSERT_TRUE(same(a.getWorldTransform(), b.getWorldTransform())) << "body " << i << " step " << step;
            ASSERT_TRUE(same(a.getInterpolationWorldTransform(), b.getInterpolationWorldTransform()))
                << "body " << i << " step " << step;
            ASSERT_TRUE(same(a.getLinearVelocity(), b.getLinearVelocity())) << "body " << i << " step " << step;
            ASSERT_TRUE(same(a.getAngularVelocity(), b.getAngularVelocity())) << "body " << i << " step " << step;
            ASSERT_EQ(a.getActivationState(), b.getActivationState()) << "body " << i << " step " << step;
            asleep += i > 0 && b.getActivationState() == ISLAND_SLEEPING;  // the crates (and the ball)
        }
        if (step == 299) {
            EXPECT_EQ(asleep, 20);  // every crate sleeps before the ball comes
        }
        ball_woke_crate = ball_woke_crate || (step > 300 && ours.crate_at(0).isActive());
    }
    EXPECT_TRUE(ball_woke_crate);
}

}  // namespace
