#pragma once
// Creates Prefab at the object's position SpawnTime seconds after the first frame.
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class WaitSpawnPrefab : public pf::Component {
public:
    float SpawnTime = 0.0f;
    pf::TemplateRef Prefab;

    static void describe(pf::TypeBuilder<WaitSpawnPrefab>& t);
    void on_start() override { invoke(&WaitSpawnPrefab::SpawnPrefab, SpawnTime); }
    void SpawnPrefab();
};
