/*
 * Binds each aircraft component class to the text name by which content data and by-name calls
 * find it. It is one flat run of registrations with no branches, and no call uses the result of
 * another. A new component needs both its header included above and a line in the function below.
 */
#include "aircraft/AircraftTypes.hpp"

#include "aircraft/AAfireControl.hpp"
#include "aircraft/AnroidMoveArrowcontrol.hpp"
#include "aircraft/BomberAAA.hpp"
#include "aircraft/BombDropRotation.hpp"
#include "aircraft/BombShakeOptions.hpp"
#include "aircraft/BomberWeaponControl.hpp"
#include "aircraft/BomberShaddow.hpp"
#include "aircraft/BulletBounce.hpp"
#include "aircraft/BulletDestryType.hpp"
#include "aircraft/CameraControl.hpp"
#include "aircraft/CameraShake.hpp"
#include "aircraft/CargoPlanAA.hpp"
#include "aircraft/CargoPlanAAFIRE.hpp"
#include "aircraft/CrashControl.hpp"
#include "aircraft/DroneCam.hpp"
#include "aircraft/EjectNow.hpp"
#include "aircraft/FlareDefence.hpp"
#include "aircraft/GlassRotation.hpp"
#include "aircraft/GuidedMissileControl.hpp"
#include "aircraft/HugeNukeAnimation.hpp"
#include "aircraft/IcarusControl.hpp"
#include "aircraft/SatelliteMarker.hpp"
#include "aircraft/SelectedGunMark.hpp"
#include "aircraft/IMPACTcontrol.hpp"
#include "aircraft/ImpactDetector.hpp"
#include "aircraft/MaxSpeed.hpp"
#include "aircraft/Parashootcontrol.hpp"
#include "aircraft/PlayerCrash.hpp"
#include "aircraft/PlayerHealthFuel.hpp"
#include "aircraft/StartLocation.hpp"
#include "platform/core/types.hpp"

// Has to run before anything looks up one of these components by name. It takes and returns
// nothing; its whole effect lies in the type registry behind pf::register_type.
void register_aircraft_types() {
    // The class and the string are given separately, and the compiler does not compare them.
    // Renaming a class therefore leaves its string as it was, and changing a string breaks data
    // that still uses the old one. Unusual spellings such as this one, Parashootcontrol or
    // BulletDestryType have to match the data letter for letter.
    pf::register_type<AnroidMoveArrowcontrol>("AnroidMoveArrowcontrol");
    pf::register_type<PlayerHealthFuel>("PlayerHealthFuel");
    pf::register_type<MaxSpeed>("MaxSpeed");
    pf::register_type<GlassRotation>("GlassRotation");
    pf::register_type<StartLocation>("StartLocation");
    pf::register_type<BomberShaddow>("BomberShaddow");
    pf::register_type<CameraControl>("CameraControl");
    pf::register_type<CameraShake>("CameraShake");
    pf::register_type<BombShakeOptions>("BombShakeOptions");
    // The shot-down bomber's dive and crash.
    pf::register_type<CrashControl>("CrashControl");
    pf::register_type<PlayerCrash>("PlayerCrash");
    pf::register_type<EjectNow>("EjectNow");
    // Parachute loads, flares, satellite steering; the cargo aircraft's spare guns.
    pf::register_type<Parashootcontrol>("Parashootcontrol");
    pf::register_type<FlareDefence>("FlareDefence");
    pf::register_type<IcarusControl>("IcarusControl");
    pf::register_type<CargoPlanAA>("CargoPlanAA");
    pf::register_type<CargoPlanAAFIRE>("CargoPlanAAFIRE");
    // Weapons bay, bombs and their detonation.
    pf::register_type<BomberWeaponControl>("BomberWeaponControl");
    pf::register_type<BombDropRotation>("BombDropRotation");
    pf::register_type<IMPACTcontrol>("IMPACTcontrol");
    pf::register_type<HugeNukeAnimation>("HugeNukeAnimation");
    pf::register_type<SelectedGunMark>("SelectedGunMark");
    pf::register_type<SatelliteMarker>("SatelliteMarker");
    // Guns and their rounds.
    pf::register_type<BomberAAA>("BomberAAA");
    // Only the scanner component is bound here; its fields and its StartScaning method get their
    // names in AAfireControl::describe.
    pf::register_type<AAfireControl>("AAfireControl");
    pf::register_type<BulletBounce>("BulletBounce");
    pf::register_type<BulletDestryType>("BulletDestryType");
    // Missiles and drones.
    pf::register_type<GuidedMissileControl>("GuidedMissileControl");
    pf::register_type<ImpactDetector>("ImpactDetector");
    pf::register_type<DroneCam>("DroneCam");
}
