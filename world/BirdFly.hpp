#pragma once
// A bird: flies forward at its own speed and turns toward the nearest exit point of the map (objects
// tagged CrashZone) with a wide random offset, re-aiming every 1 to 9 s. Without exit points it flies
// straight on.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"
#include "platform/core/math.hpp"

class BirdFly : public pf::Component {
public:
    float mySpeed = 6.0f;                 // units per second
    std::string CrashZone = "PlaneDelete";  // tag of the exit points
    float timeUpdate = 1.0f;              // seconds to the next re-aim
    std::vector<pf::Handle<pf::Object>> Target;
    pf::Handle<pf::Object> myTarget;      // the nearest exit point
    pf::Vec3 LOOKoffset{0.0f};

    void on_start() override;
    void on_physics_step() override;

    static void describe(pf::TypeBuilder<BirdFly>& t);

private:
    void aim();
};
