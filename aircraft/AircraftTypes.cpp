#include "aircraft/AircraftTypes.hpp"

#include "aircraft/BombShakeOptions.hpp"
#include "aircraft/BomberShaddow.hpp"
#include "aircraft/CameraControl.hpp"
#include "aircraft/CameraShake.hpp"
#include "aircraft/PlayerHealthFuel.hpp"
#include "aircraft/StartLocation.hpp"
#include "platform/core/types.hpp"

void register_aircraft_types() {
    pf::register_type<PlayerHealthFuel>("PlayerHealthFuel");
    pf::register_type<StartLocation>("StartLocation");
    pf::register_type<BomberShaddow>("BomberShaddow");
    pf::register_type<CameraControl>("CameraControl");
    pf::register_type<CameraShake>("CameraShake");
    pf::register_type<BombShakeOptions>("BombShakeOptions");
}
