/*
 * Creates Prefab at the position the object has when SpawnPrefab is called, and passes no
 * rotation.
 */
#include "destruction/WaitSpawnPrefab.hpp"

#include "contract/SpawnTemplate.hpp"

void WaitSpawnPrefab::describe(pf::TypeBuilder<WaitSpawnPrefab>& t) {
    t.field("SpawnTime", pf::field(&WaitSpawnPrefab::SpawnTime)).field("Prefab", pf::field(&WaitSpawnPrefab::Prefab));
    t.method("SpawnPrefab", &WaitSpawnPrefab::SpawnPrefab);
}

void WaitSpawnPrefab::SpawnPrefab() { contract::spawn_template(game(), Prefab, object().position()); }
