/*
 * Redraws the warehouse display from the saved stocks. CheckAmmoLevels drives it all: resolve
 * finds the display objects on the first call, the stocks are read from the preference store, and
 * the warehouse:: helpers turn them into numbers of objects to show. The surplus piles come last
 * because they depend on the sum of four separate counts. Nothing here watches the store, so code
 * that changes a stock has to call CheckAmmoLevels again for it to show.
 */
#include "menu/WAREHOUSEcontrol.hpp"

#include <array>
#include <string>

#include "contract/PrefKeys.hpp"
#include "menu/AmmoBoxControl.hpp"
#include "menu/WarehouseTables.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/core/numfmt.hpp"
#include "platform/fields/fields.hpp"

namespace {
// Paired by index with the stock array in CheckAmmoLevels: entry 1, NUKE2ktone, is shown by
// typeNuke2ktonesammo. Reordering one list means reordering the other.
constexpr std::array<std::string_view, 6> kSingles{"MotherOfallBombs", "NUKE2ktone", "NUKE15ktone",
                                                   "NUKE1Mtone", "NUKE100Mtone", "typeSpaceLazer"};
}

void WAREHOUSEcontrol::describe(pf::TypeBuilder<WAREHOUSEcontrol>& t) {
    using T = WAREHOUSEcontrol;
    t.method("CheckAmmoLevels", &T::CheckAmmoLevels);
    t.field("SupplySurplus", pf::field(&T::SupplySurplus));
}

std::vector<WAREHOUSEcontrol::ObjectLink> WAREHOUSEcontrol::numbered(std::string_view first, std::string_view prefix,
                                                                     int from, int to) const {
    std::vector<ObjectLink> out;
    // For rows whose first object carries no digit: "AirStrike" is taken here, then the loop adds
    // "AirStrike2" to "AirStrike4".
    if (!first.empty())
        if (pf::Object* o = object().find_descendant(first)) out.emplace_back(o);
    // Names that are not found are left out, not kept as empty slots, so an index is a place among
    // the objects found. If number 2 of 1 to 3 is absent, index 1 holds number 3.
    for (int i = from; i <= to; ++i)
        if (pf::Object* o = object().find_descendant(std::string(prefix) + std::to_string(i))) out.emplace_back(o);
    return out;
}

void WAREHOUSEcontrol::resolve() {
    if (resolved_) return;
    // The search is done once, whatever it finds; objects added below this one later are not
    // picked up.
    resolved_ = true;
    gatling_ = numbered("", "CenterGunBOX", 1, 8);
    cannon_ = numbered("", "ValcenBOX", 1, 5);
    tnt_ = numbered("", "TNTBOX", 1, 6);
    bunker_ = numbered("", "BUNKERBusterBOX", 1, 6);
    phosphorus_ = numbered("", "typeWhitephosphorus", 1, 4);
    napalm_ = numbered("", "typeNapar", 1, 4);
    fuel_ = numbered("", "typeFuelbomb", 1, 4);
    air_strike_ = numbered("AirStrike", "AirStrike", 2, 4);
    guided_ = numbered("typeMissileStrikeUserGuided", "typeMissileStrikeUserGuided", 2, 4);
    toxic_ = numbered("", "typeToxic", 1, 7);
    for (std::size_t i = 0; i < kSingles.size(); ++i) singles_[i] = object().find_descendant(kSingles[i]);
    // A list filled through the field takes precedence. Otherwise the numbering must have no gaps,
    // as the search stops at the first miss: with piles 1, 2 and 4 in the scene, only 1 and 2 are
    // used.
    if (SupplySurplus.empty())
        for (int i = 1;; ++i) {
            pf::Object* o = object().find_descendant("SupplySurplus" + std::to_string(i));
            if (!o) break;
            SupplySurplus.emplace_back(o);
        }
}

void WAREHOUSEcontrol::show_first(const std::vector<ObjectLink>& objects, std::size_t k) {
    // Visits the whole list and not just the first k, so that a stock that has fallen also hides
    // what it showed before. A k beyond the size shows everything, and 0 hides everything.
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (pf::Object* o = objects[i].get()) o->set_active(i < k);
}

void WAREHOUSEcontrol::show_boxes_of_seven(const std::vector<ObjectLink>& boxes, float stock, bool has_sixth) {
    const warehouse::BoxFill fill = warehouse::boxes_of_seven(stock, has_sixth);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        pf::Object* box = boxes[i].get();
        if (!box) continue;
        // Handled ahead of the general rule: this box follows fill.sixth alone and never reaches
        // the shell code below.
        if (i == warehouse::kShellBoxes) {  // the bombs' shell-less sixth box
            box->set_active(fill.sixth);
            continue;
        }
        box->set_active(i < fill.boxes);
        if (i >= fill.boxes) continue;
        if (auto* shells = box->get_component<AmmoBoxControl>()) {
            // Boxes before the last shown one are full. With fill.boxes at 3 and fill.last_shells
            // at 4, boxes 0 and 1 get their own MaxNumberInBox, box 2 gets 4 and the others are
            // hidden. CheckBox takes no argument, so the number is stored before the call.
            shells->Shellnumber = i + 1 == fill.boxes ? fill.last_shells : shells->MaxNumberInBox;
            shells->CheckBox();
        }
    }
}

void WAREHOUSEcontrol::CheckAmmoLevels() {
    // Has to run before any drawing, since the object lists are empty until then.
    resolve();
    const pf::PrefStore& store = prefs();
    typeBombTNTammo = prefs::read(store, keys::typeBombTNTammo);
    typeBombbunkerbusterammo = prefs::read(store, keys::typeBombbunkerbusterammo);
    typeBombMotherOfallBombsammo = prefs::read(store, keys::typeBombMotherOfallBombsammo);
    typeNuke2ktonesammo = prefs::read(store, keys::typeNuke2ktonesammo);
    typeNuke15ktonesammo = prefs::read(store, keys::typeNuke15ktonesammo);
    typeNuke1megatonesammo = prefs::read(store, keys::typeNuke1megatonesammo);
    typeNuke100megatonesammo = prefs::read(store, keys::typeNuke100megatonesammo);
    typeFuelbombammo = prefs::read(store, keys::typeFuelbombammo);
    typeToxicammo = prefs::read(store, keys::typeToxicammo);
    typeNaparmammo = prefs::read(store, keys::typeNaparmammo);
    typeWhitephosphorusammo = prefs::read(store, keys::typeWhitephosphorusammo);
    typeSpaceLazerammo = prefs::read(store, keys::typeSpaceLazerammo);
    AirStrikeammo = prefs::read(store, keys::AirStrikeammo);
    typeMissileStrikeUserGuidedammo = prefs::read(store, keys::typeMissileStrikeUserGuidedammo);
    // Gunammo goes into the log line below but drives no display object here.
    Gunammo = prefs::read(store, keys::Gunammo);
    CentreGunammo = prefs::read(store, keys::CentreGunammo);
    ValcenGunammo = prefs::read(store, keys::ValcenGunammo);

    using pf::format_number;
    pf::log_info("GUN " + format_number(Gunammo) + "   GAT " + format_number(CentreGunammo) + "   VALC " +
                 format_number(ValcenGunammo) + "   TNT " + format_number(typeBombTNTammo) + "   BUNKER " +
                 format_number(typeBombbunkerbusterammo) + "   MOAB " + format_number(typeBombMotherOfallBombsammo) +
                 "   NUKE2k " + format_number(typeNuke2ktonesammo));

    show_first(gatling_, warehouse::shown_by(warehouse::kGatlingBoxes, CentreGunammo));
    // The cannon passes false because its row has five boxes; the two bomb rows look up six.
    show_boxes_of_seven(cannon_, ValcenGunammo, false);
    show_boxes_of_seven(tnt_, typeBombTNTammo, true);
    show_boxes_of_seven(bunker_, typeBombbunkerbusterammo, true);
    show_first(phosphorus_, warehouse::shown_by(warehouse::kRowOfFour, typeWhitephosphorusammo));
    show_first(napalm_, warehouse::shown_by(warehouse::kRowOfFour, typeNaparmammo));
    show_first(fuel_, warehouse::shown_by(warehouse::kRowOfFour, typeFuelbombammo));
    show_first(air_strike_, warehouse::shown_by(warehouse::kRowOfFour, AirStrikeammo));
    show_first(guided_, warehouse::shown_by(warehouse::kRowOfFour, typeMissileStrikeUserGuidedammo));
    show_first(toxic_, warehouse::shown_by(warehouse::kToxic, typeToxicammo));

    const std::array<float, 6> singles{typeBombMotherOfallBombsammo, typeNuke2ktonesammo, typeNuke15ktonesammo,
                                       typeNuke1megatonesammo, typeNuke100megatonesammo, typeSpaceLazerammo};
    // Shown or hidden only, with no quantity: a stock of 1 looks the same as a stock of 9, and
    // zero hides the item.
    for (std::size_t i = 0; i < kSingles.size(); ++i)
        if (pf::Object* o = singles_[i].get()) o->set_active(singles[i] > 0);

    // Each old count goes in and the result replaces it, so the counts carry over between redraws
    // and must not be reset beforehand.
    SurpusCountCentreGunammo = warehouse::surplus_count(warehouse::kGatlingSurplus, CentreGunammo, SurpusCountCentreGunammo);
    SurpusCountValcenGunammo = warehouse::surplus_count(warehouse::kCannonSurplus, ValcenGunammo, SurpusCountValcenGunammo);
    SurpusCountBombTNTammo = warehouse::bomb_surplus_count(typeBombTNTammo, SurpusCountBombTNTammo);
    SurpusCountBombBUNKERBusterammo = warehouse::bomb_surplus_count(typeBombbunkerbusterammo, SurpusCountBombBUNKERBusterammo);
    SurpusCountTotal =
        SurpusCountCentreGunammo + SurpusCountValcenGunammo + SurpusCountBombTNTammo + SurpusCountBombBUNKERBusterammo;
    // Gives one unit to each pile in order: a total of 3 with five piles shows the first three,
    // and a total of 7 shows all five with the rest unused.
    float left = SurpusCountTotal;
    for (const ObjectLink& link : SupplySurplus) {
        pf::Object* pile = link.get();
        const bool on = left >= 1;
        // The unit is spent even if the link is empty, so the later piles keep their places: with
        // a total of 2 and the first link empty, only the second pile shows.
        if (on) left -= 1;
        if (pile) pile->set_active(on);
    }
}
