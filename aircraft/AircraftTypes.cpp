#include "aircraft/AircraftTypes.hpp"

#include "aircraft/BomberShaddow.hpp"
#include "aircraft/StartLocation.hpp"
#include "platform/core/types.hpp"

void register_aircraft_types() {
    pf::register_type<StartLocation>("StartLocation");
    pf::register_type<BomberShaddow>("BomberShaddow");
}
