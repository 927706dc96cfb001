// Rigid bodies: settings, velocities, forces and sleep, on top of the body's Bullet object.
#include "platform/physics/rigidbody.hpp"

#include <cmath>

#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/bullet_world.hpp"
#include "platform/physics/physics.hpp"

namespace pf {

using detail::bt;
using detail::to_vec;

namespace {
// The Bullet body once it is in the world (the world catches up first), else null.
btRigidBody* live_body(const RigidBody& b, detail::BodyRec* const& rec) {
    b.game().system<Physics>();  // makes sure the world exists
    return rec && rec->in_world ? rec->rb.get() : nullptr;
}
}  // namespace

RigidBody::~RigidBody() {
    if (rec_)
        if (Physics* p = game().find_system<Physics>()) p->body_destroyed(*this);
}

void RigidBody::on_enable() { game().system<Physics>().body_enabled(*this); }

void RigidBody::on_disable() {
    if (rec_) game().system<Physics>().body_disabled(*this);
}

void RigidBody::set_mass(float m) {
    // The isfinite test is what stops NaN, since NaN <= 0 is false. A refused value leaves the old
    // mass in place.
    if (!std::isfinite(m) || m <= 0.0f) {
        log_error("RigidBody on \"" + object().name() + "\": mass must be finite and > 0");
        return;
    }
    mass_ = m;
    if (rec_) game().system<Physics>().body_props_changed(*this);
}

void RigidBody::set_drag(float d) {
    if (!std::isfinite(d) || d < 0.0f) {
        log_error("RigidBody on \"" + object().name() + "\": drag must be finite and >= 0");
        return;
    }
    // Kept in the game's own terms; damping_for converts it for Bullet. With a step of 0.02 s,
    // drag 5 leaves 1 / (1 + 0.1) = 0.909 of the velocity after one step.
    drag_ = d;
    if (rec_) game().system<Physics>().body_props_changed(*this);
}

void RigidBody::set_freeze_rotation(bool on) {
    if (on == freeze_rotation_) return;
    freeze_rotation_ = on;
    if (rec_) game().system<Physics>().body_props_changed(*this);
}

void RigidBody::set_angular_drag(float d) {
    if (!std::isfinite(d) || d < 0.0f) {
        log_error("RigidBody on \"" + object().name() + "\": angular drag must be finite and >= 0");
        return;
    }
    angular_drag_ = d;
    if (rec_) game().system<Physics>().body_props_changed(*this);
}

void RigidBody::set_use_gravity(bool on) {
    if (on == use_gravity_) return;
    use_gravity_ = on;
    if (rec_) game().system<Physics>().body_props_changed(*this);
    // Bullet does not integrate a sleeping body, so one resting in mid-air would hang there until
    // something woke it. Turning gravity off wakes nothing.
    if (on) wake_up();
}

void RigidBody::set_kinematic(bool on) {
    if (on == kinematic_) return;
    kinematic_ = on;
    // Uses body_changed, not body_props_changed: the mode decides the collision flags and the
    // filter group, which rebuild sets and apply_props does not. Until the rebuild,
    // rec_->kinematic still holds the old mode, so the methods below test that and not kinematic_.
    if (rec_) game().system<Physics>().body_changed(*this);
}

void RigidBody::set_continuous(bool on) {
    if (on == continuous_) return;
    continuous_ = on;
    if (rec_) game().system<Physics>().body_props_changed(*this);
}

Vec3 RigidBody::velocity() const {
    if (rec_) game().system<Physics>().sync();
    // A kinematic body's Bullet velocity comes from its transform, so the stored value is returned
    // instead. When a dynamic body turns kinematic, rebuild copies its last Bullet velocity into
    // velocity_.
    if (btRigidBody* rb = live_body(*this, rec_); rb && !rec_->kinematic) return to_vec(rb->getLinearVelocity());
    return velocity_;
}

Vec3 RigidBody::angular_velocity() const {
    if (rec_) game().system<Physics>().sync();
    if (btRigidBody* rb = live_body(*this, rec_); rb && !rec_->kinematic) return to_vec(rb->getAngularVelocity());
    return angular_velocity_;
}

void RigidBody::set_velocity(const Vec3& v) {
    if (!finite(v)) {
        log_error("RigidBody on \"" + object().name() + "\": velocity must be finite");
        return;
    }
    // Stored before the sync: if that sync puts the body in the world for the first time, or makes
    // it dynamic, rebuild starts it with velocity_.
    velocity_ = v;
    if (rec_) game().system<Physics>().sync();
    if (btRigidBody* rb = live_body(*this, rec_)) {
        if (rec_->kinematic) return;
        rb->setLinearVelocity(bt(v));
        if (v != Vec3(0.0f)) rb->activate(true);
    }
}

void RigidBody::set_angular_velocity(const Vec3& w) {
    if (!finite(w)) {
        log_error("RigidBody on \"" + object().name() + "\": angular velocity must be finite");
        return;
    }
    angular_velocity_ = w;
    if (rec_) game().system<Physics>().sync();
    if (btRigidBody* rb = live_body(*this, rec_)) {
        if (rec_->kinematic) return;
        rb->setAngularVelocity(bt(w));
        if (w != Vec3(0.0f)) rb->activate(true);
    }
}

void RigidBody::add_force(const Vec3& f, ForceMode mode) {
    if (!finite(f)) {
        log_error("RigidBody on \"" + object().name() + "\": force must be finite");
        return;
    }
    // Without a record the push is dropped, whereas set_velocity keeps its value for later.
    if (!rec_) return;
    game().system<Physics>().sync();
    btRigidBody* rb = live_body(*this, rec_);
    // Returning on a zero force keeps it from reaching activate below, so code that pushes with
    // zero every step still lets the body fall asleep.
    if (!rb || rec_->kinematic || f == Vec3(0.0f)) return;
    switch (mode) {
        case ForceMode::Force: rb->applyCentralForce(bt(f)); break;
        // Bullet divides by the mass, so multiplying first cancels it: acceleration 3 on mass 4 is
        // force 12, and 12 / 4 = 3.
        case ForceMode::Acceleration: rb->applyCentralForce(bt(f * mass_)); break;
        case ForceMode::Impulse: rb->applyCentralImpulse(bt(f)); break;
        case ForceMode::VelocityChange: rb->setLinearVelocity(rb->getLinearVelocity() + bt(f)); break;
    }
    rb->activate(true);
}

void RigidBody::add_torque(const Vec3& t, ForceMode mode) {
    if (!finite(t)) {
        log_error("RigidBody on \"" + object().name() + "\": torque must be finite");
        return;
    }
    if (!rec_) return;
    game().system<Physics>().sync();
    btRigidBody* rb = live_body(*this, rec_);
    if (!rb || rec_->kinematic || t == Vec3(0.0f)) return;
    // The two mass-free modes change angular velocity directly, whatever the inertia.
    const btMatrix3x3 inertia = rb->getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force: rb->applyTorque(bt(t)); break;
        // The same cancelling as for mass, with the world-space inertia tensor: an inertia of 2
        // about an axis turns 3 into torque 6, which Bullet brings back to 3 rad/s^2.
        case ForceMode::Acceleration: rb->applyTorque(inertia * bt(t)); break;
        case ForceMode::Impulse: rb->applyTorqueImpulse(bt(t)); break;
        case ForceMode::VelocityChange: rb->setAngularVelocity(rb->getAngularVelocity() + bt(t)); break;
    }
    rb->activate(true);
}

void RigidBody::add_explosion_force(float force, const Vec3& centre, float radius, float upward_modifier,
                                    ForceMode mode) {
    if (!std::isfinite(force) || !finite(centre) || !std::isfinite(radius) || !std::isfinite(upward_modifier)) {
        log_error("RigidBody on \"" + object().name() + "\": explosion force needs finite values");
        return;
    }
    if (!(radius > 0.0f)) return;
    const Vec3 pos = object().position();
    const float dist = distance(pos, centre);
    if (dist >= radius) return;
    // Away from the centre lowered by the lift; a body right at that point goes straight up.
    Vec3 dir = pos - (centre - Vec3(0.0f, upward_modifier, 0.0f));
    dir = length(dir) > 1e-6f ? dir / length(dir) : kUp;
    // With force 100, radius 10, centre at the origin, lift 3 and the body at (4, 0, 0): the
    // strength is 100 * (1 - 4 / 10) = 60 and the direction (4, 3, 0) / 5, so the push is (48, 36,
    // 0).
    add_force(dir * (force * (1.0f - dist / radius)), mode);
}

bool RigidBody::is_sleeping() const {
    btRigidBody* rb = live_body(*this, rec_);
    return rb && rb->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::wake_up() {
    if (btRigidBody* rb = live_body(*this, rec_)) game().system<Physics>().world_->world.wake(rb);
}

void RigidBody::sleep() {
    if (!rec_) return;
    // Queued rebuilds must run now, as rebuild activates the body: one left for the next sync
    // would undo the sleep.
    game().system<Physics>().sync();
    btRigidBody* rb = live_body(*this, rec_);
    if (!rb) return;
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    // Forces added since the last step would otherwise act once the body wakes.
    rb->clearForces();
    rb->setActivationState(ISLAND_SLEEPING);
    game().system<Physics>().world_->world.rest(rb);  // a kinematic one leaves the step's lists
}

}  // namespace pf
