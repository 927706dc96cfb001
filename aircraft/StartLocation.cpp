/*
 * Queues one delayed move of the start point and carries the bomber along by the resulting
 * world-space change.
 */
#include "aircraft/StartLocation.hpp"

#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"

void StartLocation::describe(pf::TypeBuilder<StartLocation>& t) { t.method("MovePlane", &StartLocation::MovePlane); }

void StartLocation::on_create() {
    if (!Bomber) Bomber = find(obj::BOMBERPLANE);
    invoke(&StartLocation::MovePlane, kMoveDelay);
}

void StartLocation::MovePlane() {
    // The shift is made in the parent's frame, so the bomber's move is measured as a world
    // difference, which also holds under a rotated parent.
    const pf::Vec3 before = object().position();
    pf::Vec3 p = object().local_position();
    int shift = random().range(kShiftMin, kShiftMax + 1);
    if (const auto* fixed = game().find_system<FixedShift>(); fixed && fixed->shift) shift = *fixed->shift;
    p.x += static_cast<float>(shift);
    p.z = -p.z;
    object().set_local_position(p);
    if (pf::Object* bomber = Bomber.get()) bomber->set_position(bomber->position() + (object().position() - before));
}
