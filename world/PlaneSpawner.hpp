#pragma once
// The air-traffic spawner on "FlySpawnPoint".
// Declared with only the field and operation that info points use; spawning comes with the
// component's own work.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/fields/fields.hpp"

class PlaneSpawner : public pf::Component {
public:
    std::vector<pf::TemplateRef> InfoSpawnList;  // aircraft to release
    int list_spawns = 0;                         // SpawnFromList calls so far
    // Releases the aircraft of InfoSpawnList.
    void SpawnFromList() { ++list_spawns; }
};
