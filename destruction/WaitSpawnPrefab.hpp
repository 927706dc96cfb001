#pragma once
// Creates Prefab at the object's position SpawnTime seconds after the first frame.
#include <string>

#include "destruction/SpawnTemplate.hpp"
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

class WaitSpawnPrefab : public pf::Component {
public:
    float SpawnTime = 0.0f;
    std::string Prefab;

    static void describe(pf::TypeBuilder<WaitSpawnPrefab>& t) {
        t.method("SpawnPrefab", &WaitSpawnPrefab::SpawnPrefab);
    }
    void on_start() override { invoke(&WaitSpawnPrefab::SpawnPrefab, SpawnTime); }
    void SpawnPrefab() { destruction::spawn_template(game(), Prefab, object().position()); }
};
