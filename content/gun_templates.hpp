#pragma once
// The rounds of the bomber's three guns and what their hits leave: one grey-box template per gun and
// ammunition type (a small fast body with continuous collision, its calibre tag, life and vehicle
// contact, and the scanner child), the ground dust, water splash, big metal hit, wood splinter and
// glass shard effects, the "DustHitCar" effect, and the bullet-hole decals. Effects switch themselves off after a moment, so
// the round pool uses them again.
#include <array>
#include <string_view>

namespace pf {
class Game;
}  // namespace pf

namespace content {

namespace gun_names {
// Rounds.
inline constexpr std::string_view projectileGatling = "projectileGatling";
inline constexpr std::string_view projectileGatlingT1 = "projectileGatlingT1";
inline constexpr std::string_view projectileGatlingT2 = "projectileGatlingT2";
inline constexpr std::string_view projectileGatlingT3 = "projectileGatlingT3";
inline constexpr std::array<std::string_view, 2> projectileAA{"projectileAA", "projectileAAtracer"};
inline constexpr std::string_view projectileAAT1 = "projectileAAT1";
inline constexpr std::string_view projectileAAT2 = "projectileAAT2";
inline constexpr std::string_view projectileAAT3 = "projectileAAT3";
inline constexpr std::string_view projectileAAhidden = "projectileAAhidden";
inline constexpr std::string_view projectileValcan = "projectileValcan";
inline constexpr std::string_view projectileValcanT1 = "projectileValcanT1";
inline constexpr std::string_view projectileValcanT2 = "projectileValcanT2";
inline constexpr std::string_view projectileValcanT3 = "projectileValcanT3";
// The scanner child of every round.
inline constexpr std::string_view Scanner = "Scanner";
// Effects and decals.
inline constexpr std::string_view DustHitGround = "DustHitGround";
inline constexpr std::string_view WaterSplashSmall = "WaterSplashSmall";
inline constexpr std::string_view MetalHitBig = "MetalHitBig";
inline constexpr std::string_view WoodHitSplinters = "WoodHitSplinters";
inline constexpr std::string_view GlassHitShards = "GlassHitShards";
inline constexpr std::string_view BulletHoleMetal = "BulletHoleMetal";
inline constexpr std::string_view BulletHoleSand = "BulletHoleSand";
inline constexpr std::string_view BulletHoleRoof = "BulletHoleRoof";
// Sounds.
inline constexpr std::string_view TyreHitClip = "TyreHit";
inline constexpr std::string_view PartHitClip = "PartHit";
}  // namespace gun_names

// Rounds leave the muzzle at projectileSpeed (divided per gun) and live at most this long.
inline constexpr float kRoundLife = 2.0f;
// The layers a round's scan sees: everything but the aiming spots, the touch zones and the sweep.
inline constexpr std::array<std::string_view, 6> kScanLayers{"Default", "Water", "TREE", "ADDforce", "NPC", "ADFHum"};

// Registers the round, effect and decal templates and the rounds' sounds.
void register_gun_templates(pf::Game& game);

}  // namespace content
