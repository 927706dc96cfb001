#pragma once
// The hit table of gun rounds: what a round's material hit does, by the physic material of the hit
// collider and, for hit-point targets on "Metal", by the target's kind and the round's calibre.
#include <array>
#include <string_view>

#include "contract/SceneContract.hpp"

class Typeofhit;

namespace rounds {

enum class Calibre { Small, Medium, Big };

// The round tags by calibre.
inline constexpr std::array<std::string_view, 3> kCalibreTags{tag::AAsmall, tag::AAmedium, tag::AAbig};

// Which decal list a hit draws from.
enum class Decals {
    None,
    Metal,        // the round's metalHitEffect
    Sand,         // the round's sandHitEffect
    LastRoof,     // the round's roofHitEffect (the last roof's list)
    Roof,         // the hit roof's own list, which becomes the round's roofHitEffect
    Target,       // the hit-point target's DecalsType
    TargetBig,    // ... its DecalsTypeL1
    TargetLight,  // ... its DecalsTypeL2
};

// Damage to a hit-point target.
enum class Damage {
    None,
    Light,      // TakeDamage
    ByRoundTag  // "AAsmall" TakeDamage, "AAmedium" TakeMediumDamage, "AAbig" TakeMajorDamage
};

// A physic material's hit. `target` rows apply only when the hit object carries that component
// (Typeofhit for "Metal": the next table decides; RoofControl for "Roof").
enum class Needs { Nothing, Typeofhit, RoofControl, NoTypeofhit };
struct MaterialHit {
    std::string_view material;
    Needs needs;
    Decals decals;
    bool scanner_off;  // the scanner object is switched off
};
inline constexpr std::array<MaterialHit, 7> kMaterialHits{{
    {material::Metal, Needs::Typeofhit, Decals::None, false},  // by kTargetHits
    {material::Metal, Needs::NoTypeofhit, Decals::Metal, false},
    {material::Metalsoft, Needs::Nothing, Decals::Metal, false},
    {material::Sand, Needs::Nothing, Decals::Sand, false},
    {material::Roof, Needs::RoofControl, Decals::Roof, true},
    {material::Crash, Needs::Nothing, Decals::Metal, true},
    {material::Glass, Needs::Nothing, Decals::LastRoof, true},
}};

// A hit-point target on "Metal": the first row whose kind flag and calibre match decides.
enum class Kind { Any, GarBarrle, BoxWood, PlainObject, TankMilitary, WindowHit };
enum class When { AnyCalibre, Small, Medium, Big };
struct TargetHit {
    Kind kind;
    When calibre;
    bool needs_light_decals;  // the target has a DecalsTypeL2 list
    Decals decals;
    Damage damage;
};
inline constexpr std::array<TargetHit, 8> kTargetHits{{
    {Kind::GarBarrle, When::AnyCalibre, false, Decals::Target, Damage::ByRoundTag},
    {Kind::BoxWood, When::AnyCalibre, false, Decals::Target, Damage::ByRoundTag},
    {Kind::PlainObject, When::AnyCalibre, false, Decals::Target, Damage::Light},
    {Kind::TankMilitary, When::Small, true, Decals::TargetLight, Damage::None},
    {Kind::Any, When::Medium, false, Decals::Target, Damage::None},
    {Kind::Any, When::Big, false, Decals::TargetBig, Damage::None},
    {Kind::WindowHit, When::AnyCalibre, false, Decals::Target, Damage::None},
    {Kind::Any, When::AnyCalibre, false, Decals::None, Damage::None},
}};

}  // namespace rounds
