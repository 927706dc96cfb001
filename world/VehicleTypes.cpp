#include "world/VehicleTypes.hpp"

#include "platform/core/types.hpp"
#include "world/DriverCubes.hpp"
#include "world/VEHICLEcontrol.hpp"

void register_vehicle_types() {
    pf::register_type<VEHICLEcontrol>("VEHICLEcontrol");
    pf::register_type<DriverCubes>("DriverCubes");
}
