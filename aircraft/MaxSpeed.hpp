#pragma once
// The bomber's speed cap, applied every 2 s of game time; the cameras set its value per view and zoom.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

namespace pf {
class RigidBody;
}

class MaxSpeed : public pf::Component {
public:
    static constexpr double kInterval = 2.0;

    float maxSpeed = 20.0f;
    double timer1 = 4.0;  // starts past the interval: the first cap applies in the first step

    static void describe(pf::TypeBuilder<MaxSpeed>& t);

    void on_create() override;
    void on_physics_step() override;

private:
    pf::Handle<pf::RigidBody> body_;
};
