#pragma once
// The people, crowds and animals of the maps, built in code: "Civilian", "Farmer", "Soldier",
// "StingerSoldier", "Chicken", "Pig" (NPCcontrol, seven ragdoll parts, the body animator, a shadow, the
// carried load), "Crowd" (Crowdcontrol, eight crowd meshes), "Flamingo" and "Bird" (FlamingoDie), the
// loose body parts a gory death throws, and the fixed volume that kills people below the falls
// ("FallsKillVolume", SheepKIA).
#include <string_view>

namespace pf {
class Game;
}  // namespace pf

namespace content {

inline constexpr std::string_view Civilian = "Civilian";
inline constexpr std::string_view Farmer = "Farmer";
inline constexpr std::string_view Soldier = "Soldier";
inline constexpr std::string_view StingerSoldier = "StingerSoldier";
inline constexpr std::string_view Chicken = "Chicken";
inline constexpr std::string_view Pig = "Pig";
inline constexpr std::string_view Crowd = "Crowd";
inline constexpr std::string_view Flamingo = "Flamingo";
inline constexpr std::string_view Bird = "Bird";
inline constexpr std::string_view BodyPartArm = "BodyPartArm";
inline constexpr std::string_view BodyPartLeg = "BodyPartLeg";

// Registers the templates above with their animator controllers, meshes, materials and clips.
void register_people_templates(pf::Game& game);

}  // namespace content
