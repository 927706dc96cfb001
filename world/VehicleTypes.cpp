/*
 * Ties the road, rail and water vehicle component classes to name strings through
 * pf::register_type. Each string repeats its class name letter for letter, so renaming a class
 * without its string leaves the two out of step.
 */
#include "world/VehicleTypes.hpp"

#include "platform/core/types.hpp"
#include "world/CarEngen.hpp"
#include "world/DriveCar.hpp"
#include "world/DriverCubes.hpp"
#include "world/MilitaryExplode.hpp"
#include "world/RandomCar.hpp"
#include "world/ShipPartSink.hpp"
#include "world/TrainControl.hpp"
#include "world/TrainWheelControl.hpp"
#include "world/TroopTruck.hpp"
#include "world/TyresPop.hpp"
#include "world/VEHICLEcontrol.hpp"

// Reached through register_world_types, which calls this before registering its own types; a
// second direct call would register the same names again.
void register_vehicle_types() {
    pf::register_type<VEHICLEcontrol>("VEHICLEcontrol");
    pf::register_type<DriverCubes>("DriverCubes");
    pf::register_type<TyresPop>("TyresPop");
    pf::register_type<ShipPartSink>("ShipPartSink");
    pf::register_type<RandomCar>("RandomCar");
    pf::register_type<CarEngen>("CarEngen");
    pf::register_type<DriveCar>("DriveCar");
    // Trains and troop trucks.
    pf::register_type<TrainControl>("TrainControl");
    pf::register_type<TrainWheelControl>("TrainWheelControl");
    pf::register_type<MilitaryExplode>("MilitaryExplode");
    pf::register_type<TroopTruck>("TroopTruck");
}
