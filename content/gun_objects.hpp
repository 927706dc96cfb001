#pragma once
// The guns part of the level objects: BomberAAA on "Bombdrop" with its muzzles, aim reference points,
// gun models, muzzle flashes, clips, round and missile templates; its head-up buttons on the main
// view's canvas (next gun, each gun's next ammunition type with the four type indicators, the air
// strike); and the ground below the flight path, tagged "Ground", with the "AAtarget" spots that
// are touched to aim. Names that no code looks up are the level objects' own (below), so tests can find
// the parts.
#include <string_view>

#include "platform/core/math.hpp"

namespace pf {
class Game;
class Object;
}  // namespace pf

namespace content {

// Builds the guns onto "Bombdrop" (a child of `bomber`) and their buttons onto the main canvas.
void build_guns(pf::Game& game, pf::Object& bomber, pf::Object& bombdrop, pf::Object& canvas_main);
// The stand-in ground with its aiming spots below the bomber's start, for level scenes without a map
// of their own (a map places its own ground and aiming spots on kAimLayer).
void build_gun_ground(pf::Game& game, const pf::Vec3& bomber_start);

namespace gun_object_names {
inline constexpr std::string_view GunPos1 = "GunPos1";
inline constexpr std::string_view GunPos2 = "GunPos2";
inline constexpr std::string_view GunPosCentre = "GunPosCentre";
inline constexpr std::string_view RefrancePoint = "RefrancePoint";
inline constexpr std::string_view MissileDropPoint = "MissileDropPoint";
inline constexpr std::string_view GatlingGun = "GatlingGun";
inline constexpr std::string_view FiftymmGun = "FiftymmGun";
inline constexpr std::string_view BigFookenGun = "BigFookenGun";
inline constexpr std::string_view GroundName = "Terrain";
inline constexpr std::string_view AimSpot = "AimSpot";  // + " x,z" index
// Buttons and indicators.
inline constexpr std::string_view GunButton = "SwithAAweapons";
inline constexpr std::string_view GatlingAmmoButton = "GatlingAmmo";
inline constexpr std::string_view AAAmmoButton = "AAAmmo";
inline constexpr std::string_view ValcanAmmoButton = "ValcanAmmo";
inline constexpr std::string_view AirStrikeButton = "AirStrikeButton";
// Clips.
inline constexpr std::string_view MinigunClip = "Minigun";
inline constexpr std::string_view FiftyCalClip = "FiftyCal";
inline constexpr std::string_view VulcanClip = "Vulcan";
// Missile templates (the weapons bay registers them).
inline constexpr std::string_view MissileTemplate = "Missile";
inline constexpr std::string_view GuidedMissileTemplate = "Missile2guided";
}  // namespace gun_object_names

// The ground lies this far below the bomber's start; the aiming spots sit just on it.
inline constexpr float kGroundBelowBomber = 80.0f;
inline constexpr pf::Vec3 kGroundSize{700.0f, 2.0f, 4800.0f};
inline constexpr float kGroundStartZ = -600.0f;  // from the bomber's start
inline constexpr float kAimSpotSize = 150.0f;  // side by side: every point of the stand-in ground aims
inline constexpr float kAimSpotPitch = 150.0f;
inline constexpr float kGroundX = 25.0f;  // centre between the two side borders
// Gun settings of the level objects.
inline constexpr float kProjectileSpeed = 150.0f;
inline constexpr float kCoolDown = 0.2f;
// The layer the aiming spots are on (the aiming ray sees that layer only).
inline constexpr std::string_view kAimLayer = "TransparentFX";

}  // namespace content
