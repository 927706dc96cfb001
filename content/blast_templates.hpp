#pragma once
// The blast settings of every explosion template, the effect objects a blast creates by resource name,
// and the pooled splats and debris of a level.
#include <array>
#include <string_view>

#include "platform/render/color.hpp"

namespace pf {
class Game;
class Object;
}  // namespace pf

namespace content {

// The small fireball that replaces vehicles and gas barrels a nuclear blast wipes out (no blast of its own).
inline constexpr std::string_view SmallFireball = "SmallFireball";

// Pooled by the level's ObjectPool.
inline constexpr std::string_view NukeBloodSplat = "NukeBloodSplat";
inline constexpr std::string_view BloodSplat = "BloodSplat";
inline constexpr std::string_view RoofDebris = "RoofDebris";
inline constexpr std::string_view WindowDebris = "WindowDebris";

// The scorch mark explosions leave (ScorchADD), a dark disc on the ground.
inline constexpr std::string_view ScorchMark = "ScorchMark";

// How an explosion template looks: the size and colour of its fireball and the seconds it lives;
// bigger bombs also throw a burning bit and a second fireball.
struct ExplosionLook {
    float size;
    pf::Color colour;
    std::string_view material;
    double lifetime;
    bool second_blast;
};
// Adds the explosion's look to its object: a white flash, an orange ball that grows and then hides,
// smoke after it, embers (effects on only), a scorch mark and a fire left burning.
void add_explosion_look(pf::Game& game, pf::Object& explosion, const ExplosionLook& look);

// Gives the explosion object built for the named explosion template its DetonatorForce with that
// explosion's settings. False (and nothing added) for a name without a blast row.
bool add_blast(pf::Object& explosion, std::string_view template_name);

// Registers the effects above and the blast's resource effects ("FIRElargeAfterMath", "GlassShrapnel",
// "FIREsmall", "FireBit1", "CrowdPop", "CrowdPopNL"), and what people and animals leave ("BloodSplats(Chicken)",
// "BloodSplats(V2)", "ToxicPop", "ToxicSpill", "CatchFire", "BloodSplatHTS", "BloodSplatHTB", "EATEN").
void register_blast_templates(pf::Game& game);

// Adds the level's ObjectPool, with the four pooled templates above, to "LevelControl".
void add_level_pool(pf::Object& level_control);

}  // namespace content
