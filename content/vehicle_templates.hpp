#pragma once
// The grey-box vehicles of the maps, built in code: road vehicles ("Car", "PoliceCar", "Ambulance",
// "FuelTruck", "CargoTruck", "Tank"), the "Boat", the troop truck "Militarytruck(transport)", a train
// unit of two carriages ("TrainUnit") on its wheel sets ("TrainWheels"), and what they leave: wrecks
// (the troop truck's bursts apart by its own animation), explosions, a sinking hull, tyre smoke
// ("TyreSmoke"), a route marker ("DriveCube") and the random car placeholder ("RandomCar"). A road
// vehicle carries an engine marker (CarEngen) and a driver's seat marker (DriveCar).
#include <string_view>

namespace pf {
class Game;
}  // namespace pf

namespace content {

namespace vehicle_names {
inline constexpr std::string_view Car = "Car";
inline constexpr std::string_view PoliceCar = "PoliceCar";
inline constexpr std::string_view Ambulance = "Ambulance";
inline constexpr std::string_view FuelTruck = "FuelTruck";
inline constexpr std::string_view CargoTruck = "CargoTruck";
inline constexpr std::string_view Tank = "Tank";
inline constexpr std::string_view Boat = "Boat";
inline constexpr std::string_view TrainUnit = "TrainUnit";
inline constexpr std::string_view TrainWheels = "TrainWheels";
inline constexpr std::string_view CarWreck = "CarWreck";
inline constexpr std::string_view MilitaryWreck = "MilitaryWreck";
inline constexpr std::string_view TruckWreck = "TruckWreck";
inline constexpr std::string_view CarExplosion = "CarExplosion";
inline constexpr std::string_view BoatSinking = "BoatSinking";
inline constexpr std::string_view SinkingWreck = "SinkingWreck";
inline constexpr std::string_view DriveCubeMarker = "DriveCube";
inline constexpr std::string_view RandomCarSpot = "RandomCar";
inline constexpr std::string_view CarDoor = "CarDoor";  // the animator controller with "OpenDoor"
inline constexpr std::string_view VehicleDented = "VehicleDented";  // damaged body mesh
}  // namespace vehicle_names

void register_vehicle_templates(pf::Game& game);

}  // namespace content
