/*
 * Draws a gold box either as one full mesh or as a number of separate bars. The drawing calls run
 * collect() first, since they may come before the box's own set-up; it gathers the bars once and
 * leaves the box looking full.
 */
#include "menu/GoldBoxControl.hpp"

#include "contract/PrefKeys.hpp"
#include "platform/core/log.hpp"
#include "platform/core/numfmt.hpp"
#include "platform/fields/fields.hpp"

namespace {
constexpr std::string_view kBoxName = "GOLDBOX";
constexpr std::string_view kMeshName = "GoldBunchMESH";
constexpr float kFullBox = 100;  // bars from which the first box shows full when the vault opens

void set_on(const pf::Handle<pf::Object>& link, bool on) {
    if (pf::Object* o = link.get()) o->set_active(on);
}

// Depth first, the object itself first: the hierarchy order.
void gather(pf::Object& o, std::vector<pf::Handle<pf::Object>>& bars) {
    // A skipped object still has its children walked, so bars below a nested box or mesh are
    // found.
    if (o.name() != kBoxName && o.name() != kMeshName) bars.emplace_back(&o);
    for (pf::Object* c : o.children()) gather(*c, bars);
}
}  // namespace

void GoldBoxControl::describe(pf::TypeBuilder<GoldBoxControl>& t) {
    using T = GoldBoxControl;
    t.method("CheckGold", &T::CheckGold).method("CheckFirstBox", &T::CheckFirstBox).method("DisableAll", &T::DisableAll);
    t.field("GoldTotalMesh", pf::field(&T::GoldTotalMesh))
        .field("LeftOverGold", pf::field(&T::LeftOverGold))
        .field("MaxNumberInBox", pf::field(&T::MaxNumberInBox));
}

void GoldBoxControl::collect() {
    // A second run would hide the bars again and undo what CheckGold had already drawn.
    if (collected_) return;
    collected_ = true;
    MaxNumberInBox = 1;
    if (!GoldTotalMesh.get()) GoldTotalMesh = object().find_descendant(kMeshName);
    set_on(GoldTotalMesh, true);
    Goldbars.clear();
    gather(object(), Goldbars);
    for (const ObjectLink& bar : Goldbars) set_on(bar, false);
}

// With LeftOverGold 3, bars 1, 2 and 3 are shown, the count stops at 4, and the remaining bars are
// hidden. The full mesh goes off with the first bar shown; at 0 no bar shows and the mesh stays as
// it was.
void GoldBoxControl::CheckGold() {
    collect();
    MaxNumberInBox = 1;
    for (const ObjectLink& bar : Goldbars) {
        const bool on = MaxNumberInBox <= LeftOverGold;
        set_on(bar, on);
        if (on) {
            set_on(GoldTotalMesh, false);
            MaxNumberInBox += 1;
        }
    }
}

void GoldBoxControl::show_full() {
    collect();
    set_on(GoldTotalMesh, true);
    for (const ObjectLink& bar : Goldbars) set_on(bar, false);
}

void GoldBoxControl::CheckFirstBox() {
    const float gold = prefs::read(prefs(), keys::GovernmentCredits2);
    pf::log_info("GOLD AMMOUNT " + pf::format_number(gold));
    // Below 100 the box is left as it is.
    if (gold >= kFullBox) show_full();
}

void GoldBoxControl::DisableAll() {
    collect();
    set_on(GoldTotalMesh, false);
}
