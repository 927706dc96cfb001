#pragma once
// The enemy's air defences as templates built in code, and what every level's bomber carries for
// them. Templates: "AAturret" (a gun site), "SAMsite" (four homing missiles under three covers),
// "EnemyMissile" (a homing missile that launches when created), "LongRangeRocket" (a heavy rocket
// that lifts off as the bomber passes), "InterceptorTurret" (rockets at the bomber), "GunBoat" (a
// river boat's gun), with their rounds, explosions and effects.
#include <string_view>

namespace pf {
class Game;
class Object;
}  // namespace pf

namespace content {

namespace air_defence_names {
inline constexpr std::string_view AAturret = "AAturret";
inline constexpr std::string_view SAMsite = "SAMsite";
inline constexpr std::string_view EnemyMissile = "EnemyMissile";
inline constexpr std::string_view LongRangeRocket = "LongRangeRocket";
inline constexpr std::string_view InterceptorTurret = "InterceptorTurret";
inline constexpr std::string_view InterceptorRocket = "InterceptorRocket";
inline constexpr std::string_view GunBoat = "GunBoat";
inline constexpr std::string_view EnemyRoundAA = "EnemyRoundAA";
inline constexpr std::string_view EnemyRoundGatling = "EnemyRoundGatling";
inline constexpr std::string_view TurretExplosion = "TurretExplosion";
inline constexpr std::string_view MissileExplosion = "MissileExplosion";
inline constexpr std::string_view MissileWreck = "MissileWreck";
inline constexpr std::string_view MissileHitBits = "MissileHitBits";
inline constexpr std::string_view LaunchSmoke = "MissileLaunchSmoke";
inline constexpr std::string_view RunPoint = "RunPoint";  // the bomber's "RunPoints" trigger
inline constexpr std::string_view HolderBox = "HolderBox";  // "BomBerHolder"'s solid box
inline constexpr std::string_view GunFireClip = "AAgunFire";
}  // namespace air_defence_names

// Seconds an enemy round flies before it is free again.
inline constexpr float kEnemyRoundLife = 2.0f;

void register_air_defence_templates(pf::Game& game);

// On the bomber: the aim point's collider (untagged, so it can leave a turret's range),
// "BomBerHolder" tagged "Scud" (what rockets, interceptors and ship guns go for: a trigger on the
// guns' sighting layer, with its solid box "HolderBox", tagged "Scud" too), the trigger "AAA"
// that launches long-range rockets, a "RunPoints" trigger for missile sites (when the bomber has
// none), and "GLASS" with the missile alarm.
void build_air_defence_fixture(pf::Game& game, pf::Object& bomber);

}  // namespace content
