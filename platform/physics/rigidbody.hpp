#pragma once
// Rigid bodies. The colliders of the body's object and of its descendants (down to the next body)
// move with it. A dynamic body is simulated and writes its pose to its object after each physics
// step; writing the object's pose teleports it. A kinematic body follows its object's transform.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace pf {

class Physics;
namespace detail {
struct BodyRec;
}

enum class ForceMode {
    Force,           // mass x distance / time^2, spread over the step
    Acceleration,    // distance / time^2, spread over the step, mass ignored
    Impulse,         // mass x distance / time, at once
    VelocityChange,  // distance / time, at once, mass ignored
};

class RigidBody : public Component {
public:
    RigidBody() = default;
    ~RigidBody() override;

    float mass() const { return mass_; }
    void set_mass(float m);  // non-positive or non-finite values are refused (logged)
    // Linear and angular drag: velocity is damped by 1 / (1 + drag x step) every step.
    float drag() const { return drag_; }
    void set_drag(float d);
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float d);
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool on);
    // Kinematic bodies follow their transform and are not pushed; a switch takes effect at the
    // next step.
    bool is_kinematic() const { return kinematic_; }
    void set_kinematic(bool on);
    // Continuous collision for small fast bodies (rounds, missiles): they stop at what they would
    // otherwise pass through in one step.
    bool continuous() const { return continuous_; }
    void set_continuous(bool on);
    // A body with frozen rotation keeps its orientation under contacts, pushes and torques (the
    // player's bomber); its transform may still be turned by code.
    bool freeze_rotation() const { return freeze_rotation_; }
    void set_freeze_rotation(bool on);

    // World-space linear velocity (units/s) and angular velocity (radians/s about each axis). A
    // kinematic body reads back what was set (its motion comes from its transform); made dynamic, it
    // starts with that.
    Vec3 velocity() const;
    void set_velocity(const Vec3& v);
    Vec3 angular_velocity() const;
    void set_angular_velocity(const Vec3& w);

    void add_force(const Vec3& force, ForceMode mode = ForceMode::Force);
    void add_torque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Pushes away from `centre` lowered by `upward_modifier` (so the push lifts), with a strength
    // falling linearly from `force` at the centre to nothing at `radius`, and nothing beyond.
    void add_explosion_force(float force, const Vec3& centre, float radius, float upward_modifier = 0.0f,
                             ForceMode mode = ForceMode::Force);

    // Bodies at rest sleep: dynamic ones below Bullet's thresholds, kinematic ones once their object
    // has not moved for Bullet's deactivation time (2 s). Pushing, moving or touching wakes them;
    // triggers and queries see sleeping bodies as any other.
    bool is_sleeping() const;
    void wake_up();
    void sleep();

    void on_enable() override;
    void on_disable() override;

private:
    friend class Physics;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angular_drag_ = 0.05f;
    bool use_gravity_ = true;
    bool kinematic_ = false;
    bool continuous_ = false;
    bool freeze_rotation_ = false;
    // Held until the body joins the world (or while it is out of it).
    Vec3 velocity_{0.0f};
    Vec3 angular_velocity_{0.0f};
    detail::BodyRec* rec_ = nullptr;
};

}  // namespace pf
