#pragma once
// A dropped bomb's short tumble: for its first second in the air its rigid body spins at a drawn
// angular velocity.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/types.hpp"

class BombDropRotation : public pf::Component {
public:
    bool Spins = false;
    pf::Vec3 V3{0.0f};  // angular velocity while spinning

    static constexpr double kSpinTime = 1.0;

    static void describe(pf::TypeBuilder<BombDropRotation>& t);

    void on_start() override;
    void on_physics_step() override;

    void spin();  // the tumble ends
};
