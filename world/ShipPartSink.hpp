#pragma once
// A piece of a ship that sinks and tilts steadily, at rates drawn before its first frame.
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

class ShipPartSink : public pf::Component {
public:
    float SinkSpeed = 0.0f;  // the largest tilt rate, degrees a second

    static void describe(pf::TypeBuilder<ShipPartSink>& t);
    void on_start() override;
    void on_physics_step() override;

    float tilt_x() const { return RandomSink; }
    float tilt_z() const { return RandomSink2; }

private:
    float RandomSink = 0.0f, RandomSink2 = 0.0f;
};
