#include "world/VehicleTypes.hpp"

#include "platform/core/types.hpp"
#include "world/CarEngen.hpp"
#include "world/DriveCar.hpp"
#include "world/DriverCubes.hpp"
#include "world/RandomCar.hpp"
#include "world/ShipPartSink.hpp"
#include "world/TyresPop.hpp"
#include "world/VEHICLEcontrol.hpp"

void register_vehicle_types() {
    pf::register_type<VEHICLEcontrol>("VEHICLEcontrol");
    pf::register_type<DriverCubes>("DriverCubes");
    pf::register_type<TyresPop>("TyresPop");
    pf::register_type<ShipPartSink>("ShipPartSink");
    pf::register_type<RandomCar>("RandomCar");
    pf::register_type<CarEngen>("CarEngen");
    pf::register_type<DriveCar>("DriveCar");
}
