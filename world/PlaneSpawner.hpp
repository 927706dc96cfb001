#pragma once
// The air-traffic spawner on "FlySpawnPoint": each spawn operation draws a fresh offset, picks a
// random template of its list and creates it at its spawn point plus the offset, with the spawner's
// rotation. Info points hand it a list and call SpawnFromList; scene events call the others by name.
#include <array>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class PlaneSpawner : public pf::Component {
public:
    using List = std::vector<pf::TemplateRef>;
    List PassangerPlanes1, PassangerPlanes2;  // airliners
    List CargoPlanes1, CargoPlanes2;          // cargo planes
    List Drones1, Jets1, Choppers1;
    List ChinookSide;                         // transport helicopters crossing from the side
    pf::Handle<pf::Object> FlyAimPoint;       // where the side-crossing helicopters are created
    List InfoSpawnList;                       // the list an info point handed over last
    pf::Vec3 LOOKoffset{0.0f};                // offset of the next aircraft from its spawn point

    void SpawnFromList();
    void SpawnPassangerPlanes1();
    void SpawnPassangerPlanes2();
    void SpawnCargoPlanes1();
    void SpawnCargoPlanes2();
    void SpawnDrones1();
    void SpawnJet1();
    void SpawnChoppers1();
    void SpawnChinookSide();
    // Draws a new offset: whole units, x -4..3, y -3..2.
    void ChangeLookOfest();

    // Each operation's list and spawn point.
    enum class From { Spawner, AimPoint };
    struct Operation {
        std::string_view name;
        List PlaneSpawner::*list;
        From from;
    };
    static const std::array<Operation, 9> kOperations;

    // The aircraft created by the last spawn operation (empty when it created nothing).
    pf::Handle<pf::Object> last_spawned;

    static void describe(pf::TypeBuilder<PlaneSpawner>& t);

private:
    void spawn(const Operation& op);
};
