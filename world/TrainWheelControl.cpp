/*
 * Breaks a wheel set into loose parts on the first SemiDamage call; later calls only note that
 * nothing ran. The set itself is detached first, then each part is detached from the set and
 * released to fall.
 */
#include "world/TrainWheelControl.hpp"

#include "platform/core/game.hpp"
#include "platform/fields/fields.hpp"
#include "platform/physics/collider.hpp"
#include "world/WreckParts.hpp"

void TrainWheelControl::describe(pf::TypeBuilder<TrainWheelControl>& t) {
    using T = TrainWheelControl;
    t.method("TotalDamage", &T::TotalDamage);
    t.field("Wheel1", pf::field(&T::Wheel1))
        .field("Wheel2", pf::field(&T::Wheel2))
        .field("SupportFrame1", pf::field(&T::SupportFrame1))
        .field("SupportFrame2", pf::field(&T::SupportFrame2))
        .field("SupportFrame3", pf::field(&T::SupportFrame3))
        .field("Spring", pf::field(&T::Spring));
}

bool TrainWheelControl::SemiDamage() {
    if (!contract::first_time(damaged)) return stages.note(false, "SemiDamage");
    pf::Object& set = object();
    set.detach();
    // As a trigger, the set's own box no longer blocks the parts that fall out of it.
    if (auto* box = set.get_component<pf::BoxCollider>()) box->set_trigger(true);
    for (const ObjectLink* part : {&Wheel1, &Wheel2, &SupportFrame1, &SupportFrame2, &SupportFrame3, &Spring})
        if (pf::Object* p = part->get()) {
            // Detached first, so each part falls by itself instead of moving with the set. An
            // empty handle is skipped.
            p->detach();
            world::fall_free(p);
        }
    return stages.note(true, "SemiDamage");
}
