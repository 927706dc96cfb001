#pragma once
// A fixed joint holds its object's rigid body to another body (or to the world) in the pose they had
// when the joint formed. It breaks for good when the load exceeds the break force or torque; a
// limit of 0 breaks it under the first load.
#include <limits>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"

namespace pf {

class RigidBody;
namespace detail {
struct JointRec;
}

class FixedJoint : public Component {
public:
    FixedJoint() = default;
    ~FixedJoint() override;

    // Empty: held to the world.
    RigidBody* connected_body() const;
    void set_connected_body(RigidBody* body);
    float break_force() const { return break_force_; }
    void set_break_force(float f);
    float break_torque() const { return break_torque_; }
    void set_break_torque(float t);
    bool broken() const { return broken_; }

    void on_enable() override;
    void on_disable() override;

private:
    friend class Physics;
    Handle<RigidBody> connected_;
    float break_force_ = std::numeric_limits<float>::infinity();
    float break_torque_ = std::numeric_limits<float>::infinity();
    bool broken_ = false;
    detail::JointRec* rec_ = nullptr;
};

}  // namespace pf
