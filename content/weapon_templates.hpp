#pragma once
// The weapons the bomber drops, one grey-box template per weapon kind (told apart by shape and
// colour), the drone and the four parachute loads, and the explosion objects the weapons create.
// An explosion object lives a few seconds and disappears; the blast it does comes with its
// DetonatorForce settings. The largest nuke's explosion carries its ending (HugeNukeAnimation).
#include <array>
#include <string_view>

namespace pf {
class Game;
}  // namespace pf

namespace content {

namespace weapon_names {
// Weapons (the template names the weapons bay links).
inline constexpr std::string_view BombTNT = "BombTNT";
inline constexpr std::string_view BombBunkerBuster = "BombBunkerBuster";
inline constexpr std::string_view BombMotherOfallBombs = "BombMotherOfallBombs";
inline constexpr std::string_view Nuke2ktones = "Nuke2ktones";
inline constexpr std::string_view Nuke15ktones = "Nuke15ktones";
inline constexpr std::string_view Fuelbomb = "Fuelbomb";
inline constexpr std::string_view Toxic = "Toxic";
inline constexpr std::string_view Naparm = "Naparm";
inline constexpr std::string_view Whitephosphorus = "Whitephosphorus";
inline constexpr std::string_view Missile = "Missile";                // the air-strike missile
inline constexpr std::string_view Missile2guided = "Missile2guided";  // the player-guided missile
inline constexpr std::string_view Nuke1megatones = "Nuke1megatones";
inline constexpr std::string_view Nuke100megatones = "Nuke100megatones";
inline constexpr std::string_view Nuke100tsarbomb = "Nuke100tsarbomb";
inline constexpr std::string_view SpaceLazer = "SpaceLazer";
inline constexpr std::string_view Drone = "Drone";
inline constexpr std::string_view Marine = "Marine";
inline constexpr std::string_view Medic = "Medic";
inline constexpr std::string_view Engineer = "Engineer";
inline constexpr std::string_view Cargo = "Cargo";

// Explosions.
inline constexpr std::string_view BombTNTground = "BombTNTground";
inline constexpr std::string_view BombTNTwater = "BombTNTwater";
inline constexpr std::string_view BombV2 = "BombV2";  // the missiles' and drone's stronger payloads
inline constexpr std::string_view BombV3 = "BombV3";
inline constexpr std::string_view ExplosionBunkerBuster = "ExplosionBunkerBuster";
inline constexpr std::string_view ExplosionMOAB = "ExplosionMOAB";
inline constexpr std::string_view ExplosionNuke2kt = "ExplosionNuke2kt";
inline constexpr std::string_view ExplosionNuke15kt = "ExplosionNuke15kt";
inline constexpr std::string_view ExplosionNuke1Mt = "ExplosionNuke1Mt";
inline constexpr std::string_view ExplosionNuke100Mt = "ExplosionNuke100Mt";
inline constexpr std::string_view ExplosionFuelbomb = "ExplosionFuelbomb";
inline constexpr std::string_view ExplosionToxic = "ExplosionToxic";
inline constexpr std::string_view ExplosionNaparm = "ExplosionNaparm";
inline constexpr std::string_view ExplosionWhitephosphorus = "ExplosionWhitephosphorus";
inline constexpr std::string_view ExplosionSpaceLazer = "ExplosionSpaceLazer";

// Parts of the largest nuke's explosion (children of its object).
inline constexpr std::string_view CameraNuke = "CameraNuke";
inline constexpr std::string_view CameraNukeFar = "CameraNukeFar";
inline constexpr std::string_view CloseNuke = "CloseNuke";
inline constexpr std::string_view FarNuke = "FarNuke";
inline constexpr std::string_view DustStorm = "DustStorm";

// Sounds.
inline constexpr std::string_view NukeAlarm = "NukeAlarm";
inline constexpr std::array<std::string_view, 2> kAftermathClips{"NukeAftermath1", "NukeAftermath2"};
}  // namespace weapon_names

// Registers the weapon, load and explosion templates and their sounds.
void register_weapon_templates(pf::Game& game);

}  // namespace content
