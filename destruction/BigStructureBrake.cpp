/*
 * Topples the structure once: both entry points test the same two flags, and fallen_ then turns
 * later calls away.
 */
#include "destruction/BigStructureBrake.hpp"

#include "destruction/PartOps.hpp"
#include "destruction/RandomRotate.hpp"
#include "platform/fields/fields.hpp"

using namespace destruction;

void BigStructureBrake::describe(pf::TypeBuilder<BigStructureBrake>& t) {
    using T = BigStructureBrake;
    t.method("DestroySemi", &T::destroy_semi);
    t.field("OtherGameobject", pf::field(&T::OtherGameobject));
    t.field("DisableFanRotate", pf::field(&T::DisableFanRotate));
}

void BigStructureBrake::on_start() {
    // A fall before the first frame must keep DestroyDone as it was left.
    if (!fallen_) DestroyDone = false;
}

// Has no guard itself, so callers test the flags first.
bool BigStructureBrake::fall_over() {
    fall(&object());
    fallen_ = true;
    return true;
}

bool BigStructureBrake::DestroyTotal() {
    if (DestroyDone || fallen_) return false;
    return stages.note(fall_over(), "DestroyTotal");
}

bool BigStructureBrake::DestroySemi() {
    if (DestroyDone || fallen_) return false;
    // A missing link or fan skips only this step; the fall still follows.
    if (DisableFanRotate && OtherGameobject)
        if (auto* fan = OtherGameobject->get_component<RandomRotate>()) fan->set_enabled(false);
    return stages.note(fall_over(), "DestroySemi");
}
