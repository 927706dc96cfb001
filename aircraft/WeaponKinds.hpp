#pragma once
// The fourteen weapon kinds of the weapons bay, numbered 1 to 14 (BomberWeaponControl.BombSelect):
// each with its arming operation, kind flag, stock field (LevelPointControl) and preference key, the
// template a drop creates and how it leaves the bomber, its reload time and the total it counts to;
// the four parachute loads; and the largest nuke's template by bomber type.
#include <array>
#include <string_view>

#include "aircraft/BomberWeaponControl.hpp"
#include "contract/PrefKeys.hpp"
#include "level/LevelPointControl.hpp"

namespace weapons {

// How a drop leaves the bomber.
enum class Release {
    Plain,       // from the bomb bay, upright, thrown with a small random velocity
    NoseDown,    // from the bomb bay, turned 90 degrees about x, no velocity
    ByBomberType,  // the largest nuke: its template and release come from kLargestNuke
    AimedTouch,  // a missile: launched by the guns' controller at the next aimed touch
    Satellite,   // the space laser: fired from the satellite by its own buttons
};

// When a drop switches to the side view.
enum class SideView { None, BeforeRelease, AfterRelease };

struct WeaponKind {
    int number;
    std::string_view arming;  // name of the arming operation
    bool BomberWeaponControl::*flag;
    float LevelPointControl::*stock;
    float LevelPointControl::*stock_when_empty;  // drawn on while `stock` is 0 (kind 10 only), or null
    const prefs::FloatKey* key;                  // preference key of `stock`
    pf::TemplateRef BomberWeaponControl::*bomb;  // the template a drop creates, or null (see Release)
    Release release;
    SideView side_view;
    float reload;  // game seconds the next drop is locked
    float LevelPointControl::*total;
    pf::Handle<pf::Object> BomberWeaponControl::*info;
};

inline constexpr int kWeaponKindCount = 14;

using BWC = BomberWeaponControl;
using LPC = LevelPointControl;

inline const std::array<WeaponKind, kWeaponKindCount> kWeaponKinds{{
    {1, "ARMbombTNT", &BWC::typeBombTNT, &LPC::typeBombTNTammo, nullptr, &keys::typeBombTNTammo, &BWC::BombTNT,
     Release::Plain, SideView::None, 0.1f, &LPC::TOTALbombs, &BWC::BombTNTinfo},
    {2, "ARMbombBunkerBuster", &BWC::typeBombbunkerbuster, &LPC::typeBombbunkerbusterammo, nullptr,
     &keys::typeBombbunkerbusterammo, &BWC::BombBunkerBuster, Release::Plain, SideView::None, 0.1f, &LPC::TOTALbombs,
     &BWC::BombBunkerBusterinfo},
    {3, "ARMmotherofallbombs", &BWC::typeBombMotherOfallBombs, &LPC::typeBombMotherOfallBombsammo, nullptr,
     &keys::typeBombMotherOfallBombsammo, &BWC::BombMotherOfallBombs, Release::NoseDown, SideView::AfterRelease, 2.0f,
     &LPC::TOTALbombs, &BWC::BombMotherOfallBombsinfo},
    {4, "ARMnuke2kt", &BWC::typeNuke2ktones, &LPC::typeNuke2ktonesammo, nullptr, &keys::typeNuke2ktonesammo,
     &BWC::Nuke2ktones, Release::Plain, SideView::None, 2.0f, &LPC::TOTALNukes, &BWC::Nuke2ktonesinfo},
    {5, "ARMnuke15kt", &BWC::typeNuke15ktones, &LPC::typeNuke15ktonesammo, nullptr, &keys::typeNuke15ktonesammo,
     &BWC::Nuke15ktones, Release::Plain, SideView::BeforeRelease, 3.0f, &LPC::TOTALNukes, &BWC::Nuke15ktonesinfo},
    {6, "ARMFuelBomb", &BWC::typeFuelbomb, &LPC::typeFuelbombammo, nullptr, &keys::typeFuelbombammo, &BWC::Fuelbomb,
     Release::Plain, SideView::None, 0.5f, &LPC::TOTALSpecialweapons, &BWC::Fuelbombinfo},
    {7, "ARMToxicSpill", &BWC::typeToxic, &LPC::typeToxicammo, nullptr, &keys::typeToxicammo, &BWC::Toxic,
     Release::Plain, SideView::None, 0.5f, &LPC::TOTALSpecialweapons, &BWC::Toxicinfo},
    {8, "ARMNaparm", &BWC::typeNaparm, &LPC::typeNaparmammo, nullptr, &keys::typeNaparmammo, &BWC::Naparm,
     Release::Plain, SideView::None, 0.5f, &LPC::TOTALSpecialweapons, &BWC::Naparminfo},
    {9, "ARMWhitephosphorus", &BWC::typeWhitephosphorus, &LPC::typeWhitephosphorusammo, nullptr,
     &keys::typeWhitephosphorusammo, &BWC::Whitephosphorus, Release::Plain, SideView::None, 0.5f,
     &LPC::TOTALSpecialweapons, &BWC::Whitephosphorusinfo},
    {10, "ARMmisslie", &BWC::typeMissileStrike1, &LPC::AirStrikeammo, &LPC::AirStrikeammoTemp, &keys::AirStrikeammo,
     nullptr, Release::AimedTouch, SideView::None, 2.0f, &LPC::TOTALmisslies, &BWC::MissileStrike1info},
    {11, "ARMmisslieGuided", &BWC::typeMissileStrikeUserGuided, &LPC::typeMissileStrikeUserGuidedammo, nullptr,
     &keys::typeMissileStrikeUserGuidedammo, nullptr, Release::AimedTouch, SideView::None, 2.0f, &LPC::TOTALmisslies,
     &BWC::MissileStrikeUserGuidedinfo},
    {12, "ARMnuke1mt", &BWC::typeNuke1megatones, &LPC::typeNuke1megatonesammo, nullptr,
     &keys::typeNuke1megatonesammo, &BWC::Nuke1megatones, Release::NoseDown, SideView::AfterRelease, 5.0f,
     &LPC::TOTALNukes, &BWC::Nuke1megatonesinfo},
    {13, "ARMnuke100mt", &BWC::typeNuke100megatones, &LPC::typeNuke100megatonesammo, nullptr,
     &keys::typeNuke100megatonesammo, nullptr, Release::ByBomberType, SideView::BeforeRelease, 10.0f,
     &LPC::TOTALNukes, &BWC::Nuke100megatonesinfo},
    {14, "ARMSpaceWeapon", &BWC::typeSpaceLazer, &LPC::typeSpaceLazerammo, nullptr, &keys::typeSpaceLazerammo,
     &BWC::SpaceLazer, Release::Satellite, SideView::AfterRelease, 4.0f, &LPC::TOTALSpecialweapons,
     &BWC::typeSpaceLazerinfo},
}};

// The kind of a number, or null outside 1..14.
inline const WeaponKind* weapon_kind(int number) {
    return number >= 1 && number <= kWeaponKindCount ? &kWeaponKinds[static_cast<std::size_t>(number - 1)] : nullptr;
}

// DropBomb tests the droppable kinds in this order (only one flag is ever set).
inline constexpr std::array<int, 11> kDropOrder{1, 2, 3, 4, 5, 12, 13, 6, 7, 8, 9};

// The largest nuke by bomber type ("BOMBER#TYPE" as prefs::bomber_type reads it, so an unknown type
// flies as the B52 and its drop always creates a weapon).
struct LargestNuke {
    std::string_view bomber_type;
    pf::TemplateRef BomberWeaponControl::*bomb;
    Release release;  // Plain or NoseDown
};
inline const std::array<LargestNuke, 3> kLargestNuke{{
    {flag::B52, &BWC::Nuke100megatones, Release::Plain},
    {flag::B29SF, &BWC::Nuke100megatones, Release::Plain},
    {flag::Tu_95, &BWC::Nuke100tsarbomb, Release::NoseDown},
}};

// The parachute loads (BomberWeaponControl.ParaNumber 1..4); all draw on LevelPointControl.MarinePT.
struct ParachuteLoad {
    int number;
    pf::TemplateRef BomberWeaponControl::*load;
    std::string BomberWeaponControl::*picture;  // the load button's picture
    pf::Vec3 offset;                            // from the bomb bay, plus (0, 0, c)
    float c_min, c_max;                         // the drawn c
    float tilt_x;                               // rotation about x, degrees
    bool turn_y;                                // also an integer turn of -55..-36 degrees about y
};
inline const std::array<ParachuteLoad, 4> kParachuteLoads{{
    {1, &BWC::Marine, &BWC::ParatrooperChangeGUN, {0.0f, 0.1f, 0.0f}, -0.5f, 1.2f, 90.0f, false},
    {2, &BWC::Medic, &BWC::ParatrooperChangeMEDIC, {0.0f, 0.1f, 0.0f}, -0.5f, 1.2f, 90.0f, false},
    {3, &BWC::Engineer, &BWC::ParatrooperChangeSPANNER, {0.0f, 0.1f, 0.0f}, -0.5f, 1.2f, 90.0f, false},
    {4, &BWC::Cargo, &BWC::ParatrooperChangeCARGO, {0.0f, 0.9f, 0.0f}, 0.0f, 3.5f, 102.0f, true},
}};

inline const ParachuteLoad* parachute_load(int number) {
    return number >= 1 && number <= 4 ? &kParachuteLoads[static_cast<std::size_t>(number - 1)] : nullptr;
}

}  // namespace weapons
