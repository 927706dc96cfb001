#pragma once
// The shot-down bomber's dive, on its crash model (with a rigid body): it sinks along its own down
// axis ever faster and tumbles ever more, until the crash (PlayerCrash) sets SlowDown, which brakes
// the dive and leaves the spin as it is.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/types.hpp"

class CrashControl : public pf::Component {
public:
    static constexpr float kSpeedGain = 0.014f;  // added to mySpeed every physics step
    static constexpr float kBrake = 1.614f;      // taken off every step at or above 0 after the crash

    float mySpeed = 8.0f;  // the dive along the model's own down axis, units per second
    bool SlowDown = false;
    float Ran1 = 0.0f;     // the spin's growth, drawn before the first frame

    static void describe(pf::TypeBuilder<CrashControl>& t);
    void on_start() override;
    void on_physics_step() override;

    const pf::Vec3& spin() const { return V3; }

private:
    pf::Vec3 V3{0.0f};
};
