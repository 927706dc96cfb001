#pragma once
// The four parachute loads the bomber drops ("Marine", "Medic", "Engineer", "Cargo"): a canopy that
// collapses on the ground or shrinks away, the lower chute on a breakable joint, the trooper (or the
// crate) with its landing animation, and the rag-doll root and burnt parts a trooper leaves. Each load
// is built lying along its own z axis: dropped turned 90 degrees about x it hangs upright, that axis
// pointing down.
#include <string_view>

namespace pf {
class Game;
}  // namespace pf

namespace content {

namespace parachute_names {
inline constexpr std::string_view Canopy = "Parashoottop";
inline constexpr std::string_view LowerChute = "Parashootbottom";
inline constexpr std::string_view MainBody = "MainBody";
inline constexpr std::string_view HipBone = "HipBone";
inline constexpr std::string_view OnFire = "OnFire";
inline constexpr std::string_view Body = "Body";
inline constexpr std::string_view Leg = "Leg";
inline constexpr std::string_view Leg2 = "Leg2";
// The canopy's and the trooper's animator controllers.
inline constexpr std::string_view CanopyController = "ParachuteCanopy";
inline constexpr std::string_view TrooperController = "ParachuteTrooper";
}  // namespace parachute_names

// Registers the four load templates (named as the weapons bay links them) and their animations.
void register_parachute_templates(pf::Game& game);

}  // namespace content
