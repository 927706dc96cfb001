#pragma once
// Keeps a steering zone (the "LEFT" or "RIGHT" box the steering ray looks for, in front of the main
// camera) on the same part of the view at any window shape: its inner edge follows the camera's
// aspect from where it is on a 16:9 screen, so the screen's side edges steer in a tall window as in a
// wide one. On a narrower screen the outer edge stays where it is on 16:9, so a touch that points the
// same way as there (the steering keys' touches do) still steers.
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

namespace pf {
class Camera;
}

class SteerZoneFit : public pf::Component {
public:
    static constexpr float kReferenceAspect = 16.0f / 9.0f;

    pf::Handle<pf::Camera> View;  // the camera the zone sits in front of
    float Centre = 9.0f;           // the zone's local x on a 16:9 screen (negative: left)
    float Width = 8.0f;            // its width there

    static void describe(pf::TypeBuilder<SteerZoneFit>& t);

    void on_start() override { fit(); }
    void on_physics_step() override { fit(); }

private:
    void fit();
    float fitted_ = 0.0f;  // the aspect last fitted to
};
