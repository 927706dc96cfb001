#include "aircraft/StartLocation.hpp"

#include "platform/core/game.hpp"

void StartLocation::describe(pf::TypeBuilder<StartLocation>& t) { t.method("MovePlane", &StartLocation::MovePlane); }

void StartLocation::on_create() { invoke(&StartLocation::MovePlane, kMoveDelay); }

void StartLocation::MovePlane() {
    pf::Vec3 p = object().position();
    p.x += static_cast<float>(random().range(kShiftMin, kShiftMax + 1));
    p.z = -p.z;
    object().set_position(p);
}
