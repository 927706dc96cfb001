/*
 * Breaks a rotor apart by showing its two blade pieces and releasing them from their parent; an
 * unset blade is skipped without affecting the other.
 */
#include "world/chopperBlades.hpp"

#include "destruction/RandomRotate.hpp"
#include "platform/fields/fields.hpp"

void chopperBlades::describe(pf::TypeBuilder<chopperBlades>& t) {
    t.method("EnableBlades", &chopperBlades::EnableBlades);
    t.field("BladePart1", pf::field(&chopperBlades::BladePart1)).field("BladePart2", pf::field(&chopperBlades::BladePart2));
}

void chopperBlades::EnableBlades() {
    for (const auto* blade : {&BladePart1, &BladePart2}) {
        pf::Object* b = blade->get();
        if (!b) continue;
        b->set_active(true);
        if (auto* spin = b->get_component<RandomRotate>()) spin->TurnStop = true;
        // Once unparented, the piece no longer follows the helicopter's movement.
        b->detach();
    }
}
