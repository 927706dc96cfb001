#pragma once
// Explosion templates with their blast settings, the effect objects a blast creates by resource name,
// and the pooled splats and debris of a level.
#include <array>
#include <string_view>

namespace pf {
class Game;
class Object;
}

namespace content {

// Explosions: a TNT bomb and the four nuclear yields.
inline constexpr std::string_view ExplosionTNT = "ExplosionTNT";
inline constexpr std::string_view ExplosionNuke2kt = "ExplosionNuke2kt";
inline constexpr std::string_view ExplosionNuke15kt = "ExplosionNuke15kt";
inline constexpr std::string_view ExplosionNuke1Mt = "ExplosionNuke1Mt";
inline constexpr std::string_view ExplosionNuke100Mt = "ExplosionNuke100Mt";
// The small fireball that replaces vehicles and gas barrels a nuclear blast wipes out (no blast of its own).
inline constexpr std::string_view SmallFireball = "SmallFireball";

// Pooled by the level's ObjectPool.
inline constexpr std::string_view NukeBloodSplat = "NukeBloodSplat";
inline constexpr std::string_view BloodSplat = "BloodSplat";
inline constexpr std::string_view RoofDebris = "RoofDebris";
inline constexpr std::string_view WindowDebris = "WindowDebris";

inline constexpr std::array<std::string_view, 5> kExplosions{ExplosionTNT, ExplosionNuke2kt, ExplosionNuke15kt,
                                                             ExplosionNuke1Mt, ExplosionNuke100Mt};

// Registers the templates above and the blast's resource effects ("FIRElargeAfterMath",
// "GlassShrapnel", "FIREsmall", "FireBit1", "CrowdPop", "CrowdPopNL").
void register_blast_templates(pf::Game& game);

// Adds the level's ObjectPool, with the four pooled templates above, to "LevelControl".
void add_level_pool(pf::Object& level_control);

}  // namespace content
