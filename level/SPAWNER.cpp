/*
 * Hides the marker mesh, the label and the object to reveal on creation, so that SpawnObjectGroup
 * can later bring out either that object or a new instance of Prefab.
 */
#include "level/SPAWNER.hpp"

#include "platform/core/game.hpp"
#include "platform/render/renderer.hpp"

void SPAWNER::describe(pf::TypeBuilder<SPAWNER>& t) {
    t.method("SpawnObjectGroup", &SPAWNER::SpawnObjectGroup);
    t.field("SpawnPrefab", pf::field(&SPAWNER::SpawnPrefab))
        .field("Prefab", pf::field(&SPAWNER::Prefab))
        .field("EnableOBJ", pf::field(&SPAWNER::EnableOBJ))
        .field("ObjectName", pf::field(&SPAWNER::ObjectName));
}

void SPAWNER::on_create() {
    if (auto* mesh = object().get_component<pf::MeshRenderer>()) mesh->set_enabled(false);
    // Runs whichever mode is set, so a linked EnableOBJ starts hidden even when SpawnPrefab is
    // true.
    if (pf::Object* o = EnableOBJ.get()) o->set_active(false);
    if (pf::Object* o = ObjectName.get()) o->set_active(false);
}

void SPAWNER::SpawnObjectGroup() {
    if (!SpawnPrefab) {
        if (pf::Object* o = EnableOBJ.get()) o->set_active(true);
        return;
    }
    if (!Prefab) {
        missing("template to create of \"" + object().name() + "\"");
        return;
    }
    Prefab.instantiate(game(), object().position(), object().rotation());
}
