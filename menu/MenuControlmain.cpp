/*
 * Runs the mission menu from opening to level load. At start it restores the stored page and
 * clears the launch options; afterwards the registered methods answer the menu's actions. Choosing
 * a page goes through select, which keeps the flags, the page objects and the stored location and
 * page number in step. LaunchMission then writes the options and ammunition to the store and
 * schedules MissionStart, which picks the scene from the page flags. The links are optional: a
 * missing one skips its own step and the rest goes on.
 */
#include "menu/MenuControlmain.hpp"

#include <string>

#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "menu/MenuLinks.hpp"
#include "menu/MenuRankControl.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/game.hpp"
#include "platform/core/random.hpp"
#include "platform/fields/fields.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"

namespace {
constexpr std::string_view kOwner = "MenuControlmain";
constexpr std::string_view kNoName = ": Enter Name On Laptop";

// Gives N for a name that is not listed. The callers index with the result unchecked, so each
// file, crest and non-empty badge named in a table row must also be in its name array.
template <std::size_t N>
std::size_t index_of(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return i;
    return N;
}
}  // namespace

void MenuControlmain::describe(pf::TypeBuilder<MenuControlmain>& t) {
    using T = MenuControlmain;
    t.method("Checkfilepage", &T::Checkfilepage)
        .method("SelectRandomMissionName", &T::SelectRandomMissionName)
        .method("PlayerNameUpdate", &T::PlayerNameUpdate)
        .method("Addfuel", &T::Addfuel)
        .method("MaintananceCheck", &T::MaintananceCheck)
        .method("WeaponsCheck", &T::WeaponsCheck)
        .method("LaunchMission", &T::LaunchMission)
        .method("MissionStart", &T::MissionStart)
        .method("SideMenu", &T::SideMenu)
        .method("Introselect", &T::Introselect)
        .method("Area1select", &T::Area1select)
        .method("Area2select", &T::Area2select)
        .method("SubMission1select", &T::SubMission1select)
        .method("SubMission2select", &T::SubMission2select)
        .method("SubMission3select", &T::SubMission3select)
        .method("Area3select", &T::Area3select)
        .method("Area4select", &T::Area4select);
    t.field("TickforGo", pf::field(&T::TickforGo))
        .field("TickforExFuel", pf::field(&T::TickforExFuel))
        .field("TickforMantanance", pf::field(&T::TickforMantanance))
        .field("TickforWeapons", pf::field(&T::TickforWeapons))
        .field("ApprovedLogo", pf::field(&T::ApprovedLogo))
        .field("NoExtraFuel", pf::field(&T::NoExtraFuel))
        .field("Loadscreen", pf::field(&T::Loadscreen))
        .field("BankBox", pf::field(&T::BankBox))
        .field("MainCan", pf::field(&T::MainCan))
        .field("PlaneSelect", pf::field(&T::PlaneSelect))
        .field("Rankings", pf::field(&T::Rankings))
        .field("AnimSideMenu", pf::field(&T::AnimSideMenu))
        .field("MissionName", pf::field(&T::MissionName))
        .field("MissionSpecialistName", pf::field(&T::MissionSpecialistName))
        .field("MissionLocation", pf::field(&T::MissionLocation))
        .field("CodeWords", pf::field(&T::CodeWords));
    // The per-page links take their names from the tables.
    for (std::size_t i = 0; i < menu::kFileObjects.size(); ++i)
        t.field(menu::kFileObjects[i], [i](T& c, const pf::FieldValue& v, std::string& e) {
            // Slot i belongs to row i of the name table; select finds its objects by that index.
            return pf::read_value(v, c.files[i], e);
        });
    for (std::size_t i = 0; i < menu::kPages.size(); ++i)
        t.field(menu::kPages[i].glow, [i](T& c, const pf::FieldValue& v, std::string& e) {
            return pf::read_value(v, c.glows[i], e);
        });
    for (std::size_t i = 0; i < menu::kCrests.size(); ++i)
        t.field(menu::kCrests[i], [i](T& c, const pf::FieldValue& v, std::string& e) {
            return pf::read_value(v, c.crests[i], e);
        });
    for (std::size_t i = 0; i < menu::kBadges.size(); ++i)
        t.field(menu::kBadges[i], [i](T& c, const pf::FieldValue& v, std::string& e) {
            return pf::read_value(v, c.badges[i], e);
        });
}

namespace {
// The page flags in page order.
constexpr std::array<bool MenuControlmain::*, menu::kPageCount> kFlags{
    &MenuControlmain::INTRO,       &MenuControlmain::Area1,       &MenuControlmain::Area2,
    &MenuControlmain::SubMission1, &MenuControlmain::SubMission2, &MenuControlmain::SubMission3,
    &MenuControlmain::Area3,       &MenuControlmain::Area4,
};
}  // namespace

// Depends on kFlags being in the order of menu::Page, since the enum value is the index.
bool& MenuControlmain::page_flag(menu::Page p) { return this->*kFlags[static_cast<std::size_t>(p)]; }

const menu::PageRow* MenuControlmain::selected_page() const {
    for (const menu::PageRow& row : menu::kPages)
        if (this->*kFlags[static_cast<std::size_t>(row.page)]) return &row;
    return nullptr;
}

void MenuControlmain::on_start() {
    FILEselectNo = prefs::read(prefs(), keys::FILEselectNo);
    Checkfilepage();
    // The ticks share one link name, so several missing ones give a single log entry.
    for (const auto* tick : {&TickforGo, &TickforMantanance, &TickforExFuel, &TickforWeapons, &NoExtraFuel})
        menu::show(*tick, false, kOwner, "a tick");
    // The options start cleared, as their ticks do.
    ExtraONoff = MantananceONoff = WeaponsOnoff = false;
    SelectRandomMissionName();
    menu::show(Loadscreen, false, kOwner, "Loadscreen");
    game().set_time_scale(1.0);
}

void MenuControlmain::Checkfilepage() {
    for (const menu::CodewordRow& row : menu::kCodewords) {
        if (row.badge.empty()) continue;
        const std::size_t b = index_of(menu::kBadges, row.badge);
        menu::show(badges[b], codeword_solved(row, prefs::read(prefs(), *row.key)), kOwner, row.badge);
    }
    if (auto page = menu::page_to_reopen(FILEselectNo)) select(*page);
    // This runs after select, so the label ends with LocationString and not with the text select
    // put there.
    if (pf::Text* t = MissionLocation.get()) t->text = LocationString;
}

void MenuControlmain::select(menu::Page p) {
    const menu::PageRow& row = menu::page_row(p);
    const menu::CodewordRow& code = menu::codeword_row(p);
    menu::show(CodeWords, false, kOwner, "CodeWords");
    // All crests go off first because only the solved page's crest may remain; intro and training
    // share CodeCrest1.
    for (std::size_t i = 0; i < crests.size(); ++i) menu::show(crests[i], false, kOwner, menu::kCrests[i]);
    if (codeword_solved(code, prefs::read(prefs(), *code.key)))
        menu::show(crests[index_of(menu::kCrests, code.crest)], true, kOwner, code.crest);

    LocationString = std::string(row.level->location);
    // Two texts exist for a location: the label gets the page's shown text, the store gets the
    // level's own.
    if (pf::Text* t = MissionLocation.get()) t->text = std::string(row.shown);
    prefs::write(prefs(), keys::WARLOCATION, LocationString);

    // Setting each flag from one comparison leaves exactly one true, which selected_page relies
    // on.
    for (const menu::PageRow& other : menu::kPages) page_flag(other.page) = other.page == p;

    FILEselectNo = static_cast<float>(row.level->file_page);
    prefs::write(prefs(), keys::FILEselectNo, FILEselectNo);

    // The file to show is left out of the hiding loop, so going from intro to training, which
    // share AREA1file, never switches it off.
    const std::size_t shown_file = index_of(menu::kFileObjects, row.file);
    for (std::size_t i = 0; i < files.size(); ++i)
        if (i != shown_file) menu::show(files[i], false, kOwner, menu::kFileObjects[i]);
    for (std::size_t i = 0; i < glows.size(); ++i)
        if (i != static_cast<std::size_t>(p)) menu::show(glows[i], false, kOwner, menu::kPages[i].glow);
    menu::show(files[shown_file], true, kOwner, row.file);
    menu::show(glows[static_cast<std::size_t>(p)], true, kOwner, row.glow);
}

void MenuControlmain::SelectRandomMissionName() {
    // The upper bound is exclusive: 48 names give 0 to 47, all valid indexes.
    MissionNumber = random().range(0, static_cast<int>(menu::kMissionNames.size()));
    if (pf::Text* t = MissionName.get()) t->text = std::string(menu::kMissionNames[static_cast<std::size_t>(MissionNumber)]);
    PlayerNameUpdate();
}

void MenuControlmain::PlayerNameUpdate() {
    std::string title;
    if (pf::Object* r = Rankings.get())
        if (auto* rank = r->get_component<MenuRankControl>()) title = rank->RANKMAIN;
    const std::string name = prefs::read(prefs(), keys::Player_name);
    // With the title ACE, the name Kim gives "ACE: Kim" and an empty name gives "ACE: Enter Name
    // On Laptop". The name comes from the player, so it is written as plain text and markup in it
    // is not interpreted.
    menu::set_plain_text(MissionSpecialistName.get(), name.empty() ? title + std::string(kNoName) : title + ": " + name);
}

// Changes the option and its tick together; nothing is stored until LaunchMission, so leaving the
// menu earlier drops the choice.
void MenuControlmain::toggle(bool& option, const ObjectLink& tick, std::string_view tick_name) {
    option = !option;
    menu::show(tick, option, kOwner, tick_name);
}

void MenuControlmain::Addfuel() { toggle(ExtraONoff, TickforExFuel, "TickforExFuel"); }
void MenuControlmain::MaintananceCheck() { toggle(MantananceONoff, TickforMantanance, "TickforMantanance"); }
void MenuControlmain::WeaponsCheck() { toggle(WeaponsOnoff, TickforWeapons, "TickforWeapons"); }

void MenuControlmain::SideMenu() {
    SideMonoff = !SideMonoff;
    menu::set_bool(AnimSideMenu.get(), param::INOUT, SideMonoff);
}

void MenuControlmain::LaunchMission() {
    // One launch per menu visit: a second stamp tap before the load would top the stocks up again
    // and count the launch twice.
    if (launching_) return;
    launching_ = true;
    // BankBox may be absent, so it is tested here and not passed to menu::show, which would log a
    // missing link.
    if (pf::Object* bank = BankBox.get()) bank->set_active(false);
    pf::PrefStore& store = prefs();
    prefs::write(store, keys::ExtraONoff, ExtraONoff ? flag::ExtraFuel : flag::NoExtraFuel);
    prefs::write(store, keys::MantananceONoff, MantananceONoff ? flag::MantinanceDone : flag::NoMantinance);
    float tnt = prefs::read(store, keys::typeBombTNTammo);
    // The local tnt has to follow the write, as the weapons step below tests it again. With that
    // option on, 2 becomes 4 and then 7, 3 becomes 6, and 5 stays 5; without it, 2 ends at 4.
    if (tnt <= kTntFloor) {
        tnt += kTntTopUp;
        prefs::write(store, keys::typeBombTNTammo, tnt);
    }
    if (WeaponsOnoff) {
        const float gatling = prefs::read(store, keys::CentreGunammo);
        // 130 rounds become 230, while 131 are left alone.
        if (gatling <= kGatlingFloor) prefs::write(store, keys::CentreGunammo, gatling + kGatlingTopUp);
        if (tnt <= kWeaponsTntFloor) prefs::write(store, keys::typeBombTNTammo, tnt + kWeaponsTntTopUp);
    }
    menu::show(ApprovedLogo, true, kOwner, "ApprovedLogo");
    menu::show(TickforGo, true, kOwner, "TickforGo");
    if (pf::Canvas* c = MainCan.get()) {
        // The launch canvas goes on top ("Smoke10" is sorting layer 9 in the project's settings).
        c->sorting_layer = std::string(ui::Smoke10);
        c->sorting_order = kLaunchCanvasOrder;
    }
    // The approval marks are set before this delayed call, so they are in place when the loading
    // begins.
    invoke(&MenuControlmain::MissionStart, kLaunchDelay);
}

void MenuControlmain::load(std::string_view scene_name) {
    menu::show(Loadscreen, true, kOwner, "Loadscreen");
    game().load_scene(scene_name);
}

void MenuControlmain::MissionStart() {
    menu::play(PlaneSelect, anim::PlaneSelectOut, kOwner, "PlaneSelect");
    const menu::PageRow* page = selected_page();
    if (!page) return;
    pf::PrefStore& store = prefs();
    const bool intro_played = prefs::read(store, keys::INTROPLAYED) == flag::INTROPLAYED;
    // Until the intro has been played, each launch goes to it whatever page is open: with Area3
    // open, the intro level loads and Area3's launch counter is not raised.
    if (page->page == menu::Page::Intro || !intro_played) {
        load(scene::IntroLevel);
        // Marked as played at launch, not when the level is finished.
        prefs::write(store, keys::INTROPLAYED, flag::INTROPLAYED);
        return;
    }
    // A null launch_counter marks a level whose launches are not counted.
    if (const prefs::IntKey* counter = page->level->launch_counter)
        prefs::write(store, *counter, prefs::read(store, *counter) + 1);
    load(page->level->name);
}
