// Fixed joints: the settings; the physics world forms the constraint and watches it break.
#include "platform/physics/joint.hpp"

#include <cmath>

#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics.hpp"

namespace pf {

FixedJoint::~FixedJoint() {
    // Disabling clears rec_, so this acts only on a record still held; the physics system may
    // already be gone by then.
    if (rec_)
        if (Physics* p = game().find_system<Physics>()) p->joint_disabled(*this);
}

// Queues a record for forming; a broken joint gets none.
void FixedJoint::on_enable() { game().system<Physics>().joint_enabled(*this); }

void FixedJoint::on_disable() {
    if (rec_) game().system<Physics>().joint_disabled(*this);
}

RigidBody* FixedJoint::connected_body() const { return connected_.get(); }

void FixedJoint::set_connected_body(RigidBody* body) {
    connected_ = Handle<RigidBody>(body);
    // Drops a formed constraint and queues the joint again, so it next holds the pose of that
    // moment.
    if (rec_) game().system<Physics>().joint_changed(*this);
}

void FixedJoint::set_break_force(float f) {
    // NaN fails every comparison, so the sign test alone would let it through.
    if (std::isnan(f) || f < 0.0f) {
        log_error("FixedJoint on \"" + object().name() + "\": break force must be >= 0");
        return;
    }
    break_force_ = f;
    if (rec_) game().system<Physics>().joint_limits_changed(*this);
}

void FixedJoint::set_break_torque(float t) {
    if (std::isnan(t) || t < 0.0f) {
        log_error("FixedJoint on \"" + object().name() + "\": break torque must be >= 0");
        return;
    }
    break_torque_ = t;
    // The smaller limit counts for both: force 500 with torque 200 gives a threshold of 200 times
    // the fixed step.
    if (rec_) game().system<Physics>().joint_limits_changed(*this);
}

}  // namespace pf
