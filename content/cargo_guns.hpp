#pragma once
// The cargo aircraft's gun position with both spare guns: the aimed gun (CargoPlanAA) with its air
// strike's marker, missile and jet and its button, and the straight gun (CargoPlanAAFIRE) with its
// casings. No level places it yet; a cargo aircraft's template or a scene may.
#include <string_view>

namespace pf {
class Game;
}  // namespace pf

namespace content {

namespace cargo_gun_names {
inline constexpr std::string_view CargoGuns = "CargoGuns";
inline constexpr std::string_view CargoGunAimed = "CargoGunAimed";
inline constexpr std::string_view CargoGunStraight = "CargoGunStraight";
inline constexpr std::string_view ShellCasePos = "ShellCasePos";
inline constexpr std::string_view StrikeDropPoint = "StrikeDropPoint";
inline constexpr std::string_view CargoStrikeButton = "CargoStrikeButton";
// What the guns create.
inline constexpr std::string_view CargoRound = "CargoRound";
inline constexpr std::string_view CargoShell = "CargoShell";
inline constexpr std::string_view StrikeMarker = "StrikeMarker";
inline constexpr std::string_view StrikeMissile = "StrikeMissile";
inline constexpr std::string_view StrikeJet = "StrikeJet";
}  // namespace cargo_gun_names

void register_cargo_gun_templates(pf::Game& game);

}  // namespace content
