/*
 * Spreads the stored gold over the vault's box objects: full boxes first, then one part-filled
 * box, with the rest hidden. The component's start and the registered CheckGoldBoxes run the same
 * pass, which collects the boxes once, reads the amount, then fills a single box or walks the
 * list. What a box shows inside is left to its GoldBoxControl.
 */
#include "menu/GoldWarehouseControl.hpp"

#include <string_view>

#include "contract/PrefKeys.hpp"
#include "menu/GoldBoxControl.hpp"
#include "menu/WarehouseTables.hpp"
#include "platform/fields/fields.hpp"

namespace {
constexpr std::string_view kBarName = "GoldBAR";
constexpr std::string_view kMeshName = "GoldBunchMESH";
constexpr std::string_view kVaultName = "Volt";

// Parents come before their children, and an excluded name drops only that object: its children
// are still visited.
void gather(pf::Object& o, std::vector<pf::Handle<pf::Object>>& boxes) {
    if (o.name() != kBarName && o.name() != kMeshName && o.name() != kVaultName) boxes.emplace_back(&o);
    for (pf::Object* c : o.children()) gather(*c, boxes);
}

GoldBoxControl* box_of(const pf::Handle<pf::Object>& link) {
    pf::Object* o = link.get();
    return o ? o->get_component<GoldBoxControl>() : nullptr;
}
}  // namespace

void GoldWarehouseControl::describe(pf::TypeBuilder<GoldWarehouseControl>& t) {
    using T = GoldWarehouseControl;
    t.method("CheckGoldBoxes", &T::CheckGoldBoxes);
    t.field("FirstBox", pf::field(&T::FirstBox));
}

void GoldWarehouseControl::collect() {
    if (collected_) return;
    collected_ = true;
    GoldBoxs.clear();
    gather(object(), GoldBoxs);
    if (!FirstBox.get() && !GoldBoxs.empty()) FirstBox = GoldBoxs.front();
}

void GoldWarehouseControl::CheckGoldBoxes() {
    collect();
    GoldAmount = prefs::read(prefs(), keys::GovernmentCredits2);
    Over100 = GoldAmount > warehouse::kBarsPerBox;
    if (!Over100) {
        // Hiding comes first because FirstBox can be in the list; in the other order it would be
        // hidden again.
        for (const ObjectLink& box : GoldBoxs)
            if (pf::Object* o = box.get()) o->set_active(false);
        if (pf::Object* first = FirstBox.get()) first->set_active(true);
        if (GoldBoxControl* first = box_of(FirstBox)) {
            first->LeftOverGold = GoldAmount;
            first->CheckGold();
            if (GoldAmount <= 0) first->DisableAll();  // no gold: an empty box
        }
        return;
    }
    // More gold than the boxes hold fills them all.
    float left = GoldAmount;
    // With a hundred bars a box, 250 bars fill two boxes, put 50 in the third and hide the others,
    // while exactly 100 take the branch above. An empty link is passed over without using up gold.
    for (const ObjectLink& link : GoldBoxs) {
        pf::Object* o = link.get();
        if (!o) continue;
        GoldBoxControl* box = o->get_component<GoldBoxControl>();
        if (left >= warehouse::kBarsPerBox) {
            o->set_active(true);
            if (box) box->show_full();
            left -= warehouse::kBarsPerBox;
        } else if (left > 0) {
            o->set_active(true);
            if (box) {
                box->LeftOverGold = left;
                box->CheckGold();
            }
            left = 0;
        } else {
            o->set_active(false);
        }
    }
    // Zero unless the boxes ran out: 350 bars over three boxes leave 50.
    GoldAmountLeftOvers = left;
}
