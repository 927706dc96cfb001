/*
 * Adds up step time in tu and, past 0.02 s, places its object from the target's x and z at a
 * constant height, or destroys it when the handle yields nothing.
 */
#include "aircraft/BomberShaddow.hpp"

#include "platform/core/game.hpp"
#include "platform/fields/fields.hpp"

void BomberShaddow::describe(pf::TypeBuilder<BomberShaddow>& t) { t.field("myTarget", pf::field(&BomberShaddow::myTarget)); }

void BomberShaddow::on_physics_step() {
    tu += time().delta;
    if (tu <= kInterval) return;
    if (pf::Object* target = myTarget.get()) {
        const pf::Vec3 t = target->position();
        object().set_position({t.x + kOffset.x, kHeight, t.z + kOffset.z});
    } else {
        game().destroy(&object());
    }
    tu = 0.0;
}
