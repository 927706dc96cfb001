/*
 * Fills the component registry for the world's population: people, animals, turrets, missiles,
 * aircraft and helicopters, with the vehicles delegated to register_vehicle_types. Each call pairs
 * a class with the string that content data and by-name calls use to find it. The function creates
 * no components and keeps no state of its own.
 */
#include "world/WorldTypes.hpp"

#include "platform/core/types.hpp"
#include "world/AATurretShip.hpp"
#include "world/AircraftWing.hpp"
#include "world/AirStrike.hpp"
#include "world/BirdFly.hpp"
#include "world/ChopperCrash.hpp"
#include "world/ChopperMove.hpp"
#include "world/chopperBlades.hpp"
#include "world/Crowdcontrol.hpp"
#include "world/DeleteObjectWhileMoving.hpp"
#include "world/EnemieAA.hpp"
#include "world/EnginStart.hpp"
#include "world/EnviromentControl.hpp"
#include "world/FlamingoDie.hpp"
#include "world/HightHit.hpp"
#include "world/ICBM.hpp"
#include "world/launchICBM.hpp"
#include "world/NPCcontrol.hpp"
#include "world/PlaneCrash.hpp"
#include "world/PlaneEngin.hpp"
#include "world/PlaneHitG.hpp"
#include "world/Planemove.hpp"
#include "world/PlaneSpawner.hpp"
#include "world/PlayRandomAnim.hpp"
#include "world/SAMlaunch.hpp"
#include "world/SAMrocket.hpp"
#include "world/SamTurret.hpp"
#include "world/SheepKIA.hpp"
#include "world/TurretControl.hpp"
#include "world/TurretFireAA.hpp"
#include "world/TurretfireAAAShip.hpp"
#include "world/VehicleTypes.hpp"

// A new world component needs its include above and a line here. Keep an existing string when
// renaming its class, or data that refers to the old name no longer matches.
void register_world_types() {
    // Vehicle types live in their own list, so add a vehicle there and not here as well, or its
    // name is registered twice.
    register_vehicle_types();
    pf::register_type<NPCcontrol>("NPCcontrol");
    pf::register_type<HightHit>("HightHit");
    pf::register_type<SheepKIA>("SheepKIA");
    pf::register_type<Crowdcontrol>("Crowdcontrol");
    pf::register_type<FlamingoDie>("FlamingoDie");
    pf::register_type<PlayRandomAnim>("PlayRandomAnim");
    pf::register_type<BirdFly>("BirdFly");
    pf::register_type<TurretControl>("TurretControl");
    pf::register_type<TurretFireAA>("TurretFireAA");
    pf::register_type<EnemieAA>("EnemieAA");
    pf::register_type<AATurretShip>("AATurretShip");
    pf::register_type<TurretfireAAAShip>("TurretfireAAAShip");
    pf::register_type<AirStrike>("AirStrike");
    pf::register_type<SAMlaunch>("SAMlaunch");
    pf::register_type<ICBM>("ICBM");
    // Works as a pair with ICBM: launchICBM looks up that component on its parent object and
    // enables it at lift-off.
    pf::register_type<launchICBM>("launchICBM");
    pf::register_type<SamTurret>("SamTurret");
    pf::register_type<SAMrocket>("SAMrocket");
    pf::register_type<Planemove>("Planemove");
    pf::register_type<PlaneEngin>("PlaneEngin");
    pf::register_type<AircraftWing>("AircraftWing");
    pf::register_type<EnginStart>("EnginStart");
    pf::register_type<PlaneSpawner>("PlaneSpawner");
    pf::register_type<EnviromentControl>("EnviromentControl");
    pf::register_type<ChopperMove>("ChopperMove");
    pf::register_type<ChopperCrash>("ChopperCrash");
    // The lower-case first letter matches the class, unlike the Chopper names above.
    pf::register_type<chopperBlades>("chopperBlades");
    pf::register_type<PlaneCrash>("PlaneCrash");
    pf::register_type<PlaneHitG>("PlaneHitG");
    pf::register_type<DeleteObjectWhileMoving>("DeleteObjectWhileMoving");
}
