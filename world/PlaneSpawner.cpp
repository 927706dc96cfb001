/*
 * Creates aircraft from template lists through one shared routine driven by a table. Each public
 * spawn method passes its row of kOperations to spawn(), which draws LOOKoffset, picks a template
 * and leaves the result in last_spawned. For SpawnFromList, InfoSpawnList has to be filled before
 * the call.
 */
#include "world/PlaneSpawner.hpp"

#include "contract/SpawnTemplate.hpp"
#include "platform/core/game.hpp"
#include "platform/core/random.hpp"
#include "world/AircraftMotion.hpp"

namespace {
constexpr world_air::Offsets kSpawnOffsets{-4, 3, -3, 2};
}  // namespace

using S = PlaneSpawner;
// The spawn methods below use these rows by index, so the order is fixed: moving a row makes a
// method spawn from another list. A new row also needs the array size raised here and in the
// header.
const std::array<S::Operation, 9> S::kOperations{{
    {"SpawnFromList", &S::InfoSpawnList, From::Spawner},
    {"SpawnPassangerPlanes1", &S::PassangerPlanes1, From::Spawner},
    {"SpawnPassangerPlanes2", &S::PassangerPlanes2, From::Spawner},
    {"SpawnCargoPlanes1", &S::CargoPlanes1, From::Spawner},
    {"SpawnCargoPlanes2", &S::CargoPlanes2, From::Spawner},
    {"SpawnDrones1", &S::Drones1, From::Spawner},
    {"SpawnJet1", &S::Jets1, From::Spawner},
    {"SpawnChoppers1", &S::Choppers1, From::Spawner},
    {"SpawnChinookSide", &S::ChinookSide, From::AimPoint},
}};

void PlaneSpawner::describe(pf::TypeBuilder<PlaneSpawner>& t) {
    t.method("SpawnFromList", &S::SpawnFromList)
        .method("SpawnPassangerPlanes1", &S::SpawnPassangerPlanes1)
        .method("SpawnPassangerPlanes2", &S::SpawnPassangerPlanes2)
        .method("SpawnCargoPlanes1", &S::SpawnCargoPlanes1)
        .method("SpawnCargoPlanes2", &S::SpawnCargoPlanes2)
        .method("SpawnDrones1", &S::SpawnDrones1)
        .method("SpawnJet1", &S::SpawnJet1)
        .method("SpawnChoppers1", &S::SpawnChoppers1)
        .method("SpawnChinookSide", &S::SpawnChinookSide)
        .method("ChangeLookOfest", &S::ChangeLookOfest);
    t.field("PassangerPlanes1", pf::field(&S::PassangerPlanes1))
        .field("PassangerPlanes2", pf::field(&S::PassangerPlanes2))
        .field("CargoPlanes1", pf::field(&S::CargoPlanes1))
        .field("CargoPlanes2", pf::field(&S::CargoPlanes2))
        .field("Drones1", pf::field(&S::Drones1))
        .field("Jets1", pf::field(&S::Jets1))
        .field("Choppers1", pf::field(&S::Choppers1))
        .field("ChinookSide", pf::field(&S::ChinookSide))
        .field("FlyAimPoint", pf::field(&S::FlyAimPoint));
}

void PlaneSpawner::ChangeLookOfest() { LOOKoffset = world_air::draw_offset(random(), kSpawnOffsets); }

void PlaneSpawner::spawn(const Operation& op) {
    // Reset before anything can fail, so an empty list or a missing aim point leaves no aircraft
    // from an earlier call in the handle.
    last_spawned.reset();
    // Drawn before the pick, so LOOKoffset changes even when nothing is created.
    ChangeLookOfest();
    const pf::TemplateRef* pick = world_air::pick_of(random(), this->*op.list);
    if (!pick) return;  // an empty list creates nothing
    // Only the AimPoint row depends on the FlyAimPoint link; the other rows start from the spawner
    // itself and work without it.
    const pf::Object* from = op.from == From::AimPoint ? FlyAimPoint.get() : &object();
    if (!from) {
        missing("FlyAimPoint");
        return;
    }
    // The rotation comes from the spawner even when the position comes from FlyAimPoint. With an
    // offset of -4, 2 the aircraft appears 4 units down the x axis and 2 units up from the spawn
    // point.
    last_spawned = contract::spawn_template(game(), *pick, from->position() + LOOKoffset, object().rotation());
}

void PlaneSpawner::SpawnFromList() { spawn(kOperations[0]); }
void PlaneSpawner::SpawnPassangerPlanes1() { spawn(kOperations[1]); }
void PlaneSpawner::SpawnPassangerPlanes2() { spawn(kOperations[2]); }
void PlaneSpawner::SpawnCargoPlanes1() { spawn(kOperations[3]); }
void PlaneSpawner::SpawnCargoPlanes2() { spawn(kOperations[4]); }
void PlaneSpawner::SpawnDrones1() { spawn(kOperations[5]); }
void PlaneSpawner::SpawnJet1() { spawn(kOperations[6]); }
void PlaneSpawner::SpawnChoppers1() { spawn(kOperations[7]); }
void PlaneSpawner::SpawnChinookSide() { spawn(kOperations[8]); }
