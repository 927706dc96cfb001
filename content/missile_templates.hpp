#pragma once
// The self-propelled weapons as grey-box templates: the air-strike missile "Missile", the guided
// missile "Missile2guided" and the drone "Drone", each with its body, exhaust, drop and forward
// cameras, the display its forward camera shows (distance, angle of attack, EXIT and FIND; on the
// drone the signal bars, "LOW SIGNAL" and grain), the impact detector with its action camera, and the
// sounds; the marker they leave when powered ("Detector"); and the aim marker ahead of the bomber.
#include <string_view>

namespace pf {
class Game;
class Object;
}  // namespace pf

namespace content {

namespace missile_names {
inline constexpr std::string_view Detector = "Detector";
// Parts of a weapon (children of its object).
inline constexpr std::string_view MissileCam = "MissileCam";
inline constexpr std::string_view DroneDropCam = "DroneDropCam";
inline constexpr std::string_view MissileDisplay = "MissileDisplay";  // the forward camera's canvas
inline constexpr std::string_view MissileExit = "MissileExit";        // EXIT
inline constexpr std::string_view MissileFind = "MissileFind";        // FIND (missiles only)
inline constexpr std::string_view Distance = "Distance";
inline constexpr std::string_view AngleOfAttack = "AngleOfAttack";
inline constexpr std::string_view ImpactDetector = "ImpactDetector";
inline constexpr std::string_view ActionCam = "ActionCam";
inline constexpr std::string_view DroneSignal = "DroneSignal";  // carries DroneCam
inline constexpr std::string_view TextLowSignal = "TextLowSignal";
inline constexpr std::string_view ExtraGrain = "ExtraGrain";
inline constexpr std::string_view SignalBar = "SignalBar";  // + 0 ... 7
// Sounds.
inline constexpr std::string_view MissileRelease = "MissileRelease";
inline constexpr std::string_view MissileEngage = "MissileEngage";
inline constexpr std::string_view MissileBeep = "MissileBeep";
}  // namespace missile_names

// Registers the three weapons, the "Detector" marker and their sounds.
void register_missile_templates(pf::Game& game);

// The aim marker "FlyAimPoint" ahead of the bomber (a child of it), hidden while a weapon flies.
void add_fly_aim_point(pf::Game& game, pf::Object& bomber);

}  // namespace content
