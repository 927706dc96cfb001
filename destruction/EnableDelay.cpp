/*
 * Registers the target, delay and method by name, and carries out the delayed switch-on.
 */
#include "destruction/EnableDelay.hpp"

#include "platform/core/game.hpp"
#include "platform/fields/fields.hpp"

void EnableDelay::describe(pf::TypeBuilder<EnableDelay>& t) {
    t.field("OBJenable1", pf::field(&EnableDelay::OBJenable1)).field("EnableTime", pf::field(&EnableDelay::EnableTime));
    t.method("EnableObject", &EnableDelay::EnableObject);
}

void EnableDelay::EnableObject() {
    // The target is looked up as the call runs; with none, nothing happens.
    if (pf::Object* o = OBJenable1.get()) o->set_active(true);
}
