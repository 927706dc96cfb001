#pragma once
// The weapons bay part of the level objects: BomberWeaponControl on "Bombdrop" with the weapons bay
// links (bomb bay, satellite firing point, the fourteen kind infos), the guns' controller and the
// flare launcher it calls, the bomber's constant sound, the head-up buttons of the main and side
// views (weapon selection, drop, next and previous kind, drone, parachute load and its change,
// flares, the satellite laser and its mode), and the "Whitetout" white flash. Names that no code
// looks up are the level objects' own (below), so tests can find the parts.
#include <string_view>

namespace pf {
class Game;
class Object;
}  // namespace pf

namespace content {

// Builds the weapons bay onto "Bombdrop" (a child of `bomber`) and its buttons onto the two head-up
// canvases.
void build_weapons_bay(pf::Game& game, pf::Object& bomber, pf::Object& bombdrop, pf::Object& canvas_main,
                       pf::Object& canvas_side);
// Registers the animator controllers the weapons bay's objects use.
void register_weapons_bay_animations();

namespace weapon_object_names {
inline constexpr std::string_view Bombpoint = "Bombpoint";
inline constexpr std::string_view SatelliteFP = "SatelliteFP";
inline constexpr std::string_view RiverColliders = "RiverColliders";
inline constexpr std::string_view SmilelyFace = "SmilelyFace";
inline constexpr std::string_view WeaponInfo = "WeaponInfo";  // parent of the fourteen info objects
// Buttons.
inline constexpr std::string_view DropButton = "BomberDropButton";
inline constexpr std::string_view DropButtonSide = "BomberDropButtonSW";
inline constexpr std::string_view NextWeapon = "NextWeapon";
inline constexpr std::string_view PreviousWeapon = "PreviousWeapon";
inline constexpr std::string_view IcarusUplink = "IcarusUplink";
inline constexpr std::string_view IcarusUplinkSide = "IcarusUplinkSW";
inline constexpr std::string_view LaserMode = "LaserMode";
inline constexpr std::string_view DroneButton = "DroneButton";
inline constexpr std::string_view ParaDrop = "ParaDrop";
inline constexpr std::string_view ParatrooperChange = "ParatrooperChange";
inline constexpr std::string_view FlaresButton = "FlaresButton";
// The white flash's canvas child shown while it plays.
inline constexpr std::string_view WhiteFlash = "Flash";
// Pictures.
inline constexpr std::string_view ParaGun = "ParatrooperChangeGUN";
inline constexpr std::string_view ParaMedic = "ParatrooperChangeMEDIC";
inline constexpr std::string_view ParaSpanner = "ParatrooperChangeSPANNER";
inline constexpr std::string_view ParaCargo = "ParatrooperChangeCARGO";
inline constexpr std::string_view SWmode1 = "SWmode1";
inline constexpr std::string_view SWmode2 = "SWmode2";
// Animator controllers.
inline constexpr std::string_view DropButtonController = "BombDropButton";
inline constexpr std::string_view WhiteOutController = "WhiteOut";
}  // namespace weapon_object_names

}  // namespace content
