#pragma once
// The menu's controller: the mission files (one page per location), the codeword badges and crests,
// the drawn mission name and the title line, the three launch options, and the launch itself, which
// passes everything to the level through the store and the scene name.
#include <array>
#include <string>

#include "menu/MenuTables.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

namespace pf {
class Animator;
class Canvas;
class Text;
}  // namespace pf

class MenuControlmain : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;
    using TextLink = pf::Handle<pf::Text>;

    static constexpr float kTntFloor = 2.0f;       // TNT at or below this gets kTntTopUp at launch
    static constexpr float kTntTopUp = 2.0f;
    static constexpr float kGatlingFloor = 130.0f;  // with the weapons option: gatling at or below this
    static constexpr float kGatlingTopUp = 100.0f;  // gets this many rounds
    static constexpr float kWeaponsTntFloor = 4.0f;     // and TNT (after the first top-up) at or below this
    static constexpr float kWeaponsTntTopUp = 3.0f; // gets this many more
    static constexpr double kLaunchDelay = 0.05;    // launch to scene load
    static constexpr int kLaunchCanvasOrder = 30;

    float FILEselectNo = 0.0f;   // open page 1..7 (0 when never saved)
    std::string LocationString;  // location text of the open page, as written to "WARLOCATION"
    // Page flags: exactly one is set once a page has been selected.
    bool INTRO = false, Area1 = false, Area2 = false, SubMission1 = false, SubMission2 = false,
         SubMission3 = false, Area3 = false, Area4 = false;
    bool ExtraONoff = false, MantananceONoff = false, WeaponsOnoff = false;  // launch options
    bool SideMonoff = false;                                                 // the side menu is open
    int MissionNumber = 0;                                                   // drawn mission name 0..47

    ObjectLink TickforGo, TickforExFuel, TickforMantanance, TickforWeapons;
    ObjectLink ApprovedLogo, NoExtraFuel, Loadscreen;
    ObjectLink BankBox;  // may be absent
    pf::Handle<pf::Canvas> MainCan;
    ObjectLink PlaneSelect;  // the bomber display (animated)
    ObjectLink Rankings;     // carries MenuRankControl
    pf::Handle<pf::Animator> AnimSideMenu;
    TextLink MissionName, MissionSpecialistName, MissionLocation;
    ObjectLink CodeWords;
    // By the tables' rows: kFileObjects, the pages' glows, kCrests, kBadges.
    std::array<ObjectLink, menu::kFileObjects.size()> files;
    std::array<ObjectLink, menu::kPageCount> glows;
    std::array<ObjectLink, menu::kCrests.size()> crests;
    std::array<ObjectLink, menu::kBadges.size()> badges;

    static void describe(pf::TypeBuilder<MenuControlmain>& t);

    void on_start() override;  // menu start

    void Checkfilepage();
    void SelectRandomMissionName();
    void PlayerNameUpdate();
    void Addfuel();
    void MaintananceCheck();
    void WeaponsCheck();
    void LaunchMission();
    void MissionStart();
    void SideMenu();
    void Introselect() { select(menu::Page::Intro); }
    void Area1select() { select(menu::Page::Training); }
    void Area2select() { select(menu::Page::Area2); }
    void SubMission1select() { select(menu::Page::SubMission1); }
    void SubMission2select() { select(menu::Page::SubMission2); }
    void SubMission3select() { select(menu::Page::SubMission3); }
    void Area3select() { select(menu::Page::Area3); }
    void Area4select() { select(menu::Page::Area4); }

    // The selected page (the first flag set in launch order), or none.
    const menu::PageRow* selected_page() const;
    bool& page_flag(menu::Page p);
    // The launch has run its first step and the scene load is on its way.
    bool launching() const { return launching_; }

private:
    void select(menu::Page p);
    void toggle(bool& option, const ObjectLink& tick, std::string_view tick_name);
    void load(std::string_view scene_name);
    bool launching_ = false;
};
