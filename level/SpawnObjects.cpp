/*
 * Switches the linked ChildObject off on creation and on again in ShowObject; with no object
 * linked, both do nothing.
 */
#include "level/SpawnObjects.hpp"

#include "platform/core/game.hpp"
#include "platform/fields/fields.hpp"

void SpawnObjects::describe(pf::TypeBuilder<SpawnObjects>& t) {
    t.method("ShowObject", &SpawnObjects::ShowObject);
    t.field("ChildObject", pf::field(&SpawnObjects::ChildObject));
}

void SpawnObjects::on_create() {
    if (pf::Object* o = ChildObject.get()) o->set_active(false);
}

void SpawnObjects::ShowObject() {
    if (pf::Object* o = ChildObject.get()) o->set_active(true);
}
