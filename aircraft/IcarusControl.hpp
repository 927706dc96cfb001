#pragma once
// Steering from the satellite view: while its object is active (the view is on) and the finger is
// held on the view's left or right touch zone, seen through the view's camera, the steered object is
// pushed that way and forward.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/object.hpp"
#include "platform/core/types.hpp"

namespace pf {
class Camera;
class RigidBody;
}  // namespace pf

class IcarusControl : public pf::Component {
public:
    static constexpr float kForwardPerSide = 50.0f;  // forward push beside each sideways one, x speed

    pf::Handle<pf::Object> B2Bomber;   // the steered object (a rigid body)
    pf::Handle<pf::Camera> IcarusCam;  // the satellite view's camera
    pf::LayerMask Maskedlayers = 0;    // what the touch ray tests (the zones' layer)
    float Right = 0.0f;                // sideways force factor
    float speed = 0.0f;                // common force factor
    float power = 0.0f;                // extra forward force factor

    static void describe(pf::TypeBuilder<IcarusControl>& t);
    void on_physics_step() override;

private:
    bool touch_zone(std::string_view zone_tag) const;
    void push(pf::RigidBody& body, float side, float dt) const;
};
