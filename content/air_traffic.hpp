#pragma once
// The non-hostile aircraft as grey-box templates: the airliner, cargo plane, small plane, fighter jet
// and drone that the spawner releases, the parked runway plane and fighter that take off when the
// bomber passes, their debris and explosions, the fighter formations and the fly-by that cross the
// sky, the helicopters with their wrecks and the burning pieces those throw, and the animations that
// move those and call the spawner's scene operations. The nose points along +z.
#include <array>
#include <string_view>

#include "platform/core/game.hpp"

namespace content {

namespace air_names {
inline constexpr std::string_view Airliner = "Airliner";
inline constexpr std::string_view CargoPlane = "CargoPlane";
inline constexpr std::string_view SmallPlane = "SmallPlane";
inline constexpr std::string_view FighterJet = "FighterJet";
inline constexpr std::string_view SurveyDrone = "SurveyDrone";  // "Drone" is the player's own
inline constexpr std::string_view RunwayPlane = "RunwayPlane";
inline constexpr std::string_view RunwayFighter = "RunwayFighter";
inline constexpr std::string_view BusinessHelicopter = "BusinessHelicopter";
inline constexpr std::string_view Chinook = "Chinook";
inline constexpr std::string_view GroundedHelicopter = "GroundedHelicopter";
inline constexpr std::string_view PlaneDebris = "PlaneDebris";
inline constexpr std::string_view PlaneExplosion = "PlaneExplosion";
inline constexpr std::string_view PlaneExplosionWater = "PlaneExplosionWater";
inline constexpr std::string_view HeliDebris = "HeliDebris";      // burning pieces a helicopter's burst throws
inline constexpr std::string_view HeliShrapnel = "HeliShrapnel";  // what a broken helicopter tail becomes
inline constexpr std::string_view FighterFormation = "FighterFormation";  // three jets in a row, no behaviour
// Animator controllers: the formations' and the fly-by's crossings, the spawner's scene events.
inline constexpr std::string_view FormationPassWest = "FormationPassWest";
inline constexpr std::string_view FormationPassEast = "FormationPassEast";
inline constexpr std::string_view FighterFlyBy = "FighterFlyBy";
inline constexpr std::string_view AirTrafficEvents = "AirTrafficEvents";
}  // namespace air_names

// Every aircraft template with a Planemove.
inline constexpr std::array<std::string_view, 7> kAircraftTemplates{
    air_names::Airliner,   air_names::CargoPlane,  air_names::SmallPlane,   air_names::FighterJet,
    air_names::SurveyDrone,      air_names::RunwayPlane, air_names::RunwayFighter,
};

// Every helicopter template (ChopperMove).
inline constexpr std::array<std::string_view, 3> kHelicopterTemplates{
    air_names::BusinessHelicopter, air_names::Chinook, air_names::GroundedHelicopter};

// Registers the templates and controllers above. Each aircraft template is built once in a scratch
// game and checked: one that lacks a part the aircraft needs throws pf::ContentError naming the
// template and the field.
void register_air_traffic(pf::Game& game);

// Builds an aircraft template in a scratch game (no created calls run) and throws pf::ContentError
// naming the template and the first part its Planemove (or ChopperMove) lacks.
void check_aircraft_template(const pf::TemplateBuilder& build, std::string_view name);

}  // namespace content
