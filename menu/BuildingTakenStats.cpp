/*
 * Folds the last flight's damage into a stored running total and pays a shipment once that total
 * reaches the goal. Set-up does the sums and leaves the shown count at the old total; the physics
 * steps raise it to the new one, and the first of them makes the payment. Bank earnings take their
 * own path, started from set-up by a stored trigger. Both payments go through the object that
 * shop() finds.
 */
#include "menu/BuildingTakenStats.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "contract/PrefKeys.hpp"
#include "menu/MenuLinks.hpp"
#include "menu/SHOPwindow.hpp"
#include "menu/ShopTables.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/core/numfmt.hpp"
#include "platform/core/random.hpp"
#include "platform/core/saturate.hpp"
#include "platform/fields/fields.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace {
constexpr std::string_view kOwner = "BuildingTakenStats";
constexpr std::string_view kOf = "<i> of </i>";

// A NaN or infinity from the store counts as 0; otherwise it would spread through the sums and be
// written back.
double finite_or_zero(double v) { return std::isfinite(v) ? v : 0.0; }

void set_fill(const pf::Handle<pf::Image>& bar, double fill) {
    if (pf::Image* i = bar.get()) i->fill_amount = static_cast<float>(fill);
}

// An integer draw lo .. end - 1 with the end held inside int (a huge goal must not wrap it).
int draw(pf::Random& random, int lo, std::int64_t end) {
    return random.range(lo, static_cast<int>(std::clamp<std::int64_t>(end, lo, std::numeric_limits<int>::max())));
}
}  // namespace

void BuildingTakenStats::describe(pf::TypeBuilder<BuildingTakenStats>& t) {
    using T = BuildingTakenStats;
    t.method("ShowBankText", &T::ShowBankText);
    t.field("TextNoDistructionCost", pf::field(&T::TextNoDistructionCost))
        .field("DistructionPecBar", pf::field(&T::DistructionPecBar))
        .field("DistructionPecBarGREEN", pf::field(&T::DistructionPecBarGREEN))
        .field("BankBlock", pf::field(&T::BankBlock))
        .field("TextPopUp", pf::field(&T::TextPopUp))
        .field("ShippingRewardBox", pf::field(&T::ShippingRewardBox))
        .field("AmmountText", pf::field(&T::AmmountText))
        .field("ShopWindow", pf::field(&T::ShopWindow))
        .field("Laptop", pf::field(&T::Laptop));
}

void BuildingTakenStats::on_create() {
    if (pf::Text* t = popup_text()) t->text.clear();
    menu::show(ShippingRewardBox, false, kOwner, "ShippingRewardBox");
}

// The bars and DPcount take the old total before the new damage is added, which leaves the
// count-up a distance to cover. With a stored total of 120000, damage of 30000 and a goal of
// 500000, the bars start at 0.24 and the count runs from 120000 to 150000, where the green bar
// reaches 0.3.
void BuildingTakenStats::on_start() {
    pf::PrefStore& store = prefs();
    DistructionPoints = finite_or_zero(prefs::read(store, keys::DIS_DIS));
    DistructionPointsGoal = finite_or_zero(prefs::read(store, keys::DISGOAL_DISGOAL));
    // A goal that was never set (or is not a goal at all) is the first one.
    if (DistructionPointsGoal <= 0) DistructionPointsGoal = kDefaultGoal;
    DistructionPointsTotal = finite_or_zero(prefs::read(store, keys::DIS_DISTOTAL));

    DisPercent = static_cast<float>(DistructionPointsTotal / DistructionPointsGoal);
    set_fill(DistructionPecBar, DisPercent);
    set_fill(DistructionPecBarGREEN, DisPercent);
    DPcount = DistructionPointsTotal;

    DistructionPointsTotal += DistructionPoints;
    prefs::write(store, keys::DIS_DISTOTAL, static_cast<float>(DistructionPointsTotal));
    show_total();

    TypeBANKcountbuilding = prefs::read(store, keys::TypeBANKcountbuilding);
    if (TypeBANKcountbuilding > 0 && prefs::read(store, keys::BankTrigger) == flag::TRIGGER_TRIGGER) {
        menu::show(BankBlock, true, kOwner, "BankBlock");
        ShowBankText();
        // Cleared in the same pass that pays, so the next set-up pays nothing unless the trigger
        // is set again.
        prefs::write(store, keys::BankTrigger, std::string(flag::NONE));
    } else {
        menu::show(BankBlock, false, kOwner, "BankBlock");
    }

    // This damage is already in the stored total; left here, it would be added again at the next
    // set-up.
    prefs::write(store, keys::DIS_DIS, 0.0f);
    // Held at the goal in memory only, so the count and the green bar end exactly full; equality
    // is enough for the payment test.
    if (DistructionPointsTotal > DistructionPointsGoal) DistructionPointsTotal = DistructionPointsGoal;
}

void BuildingTakenStats::show_total() {
    if (pf::Text* t = TextNoDistructionCost.get()) {
        t->rich_text = true;
        t->text = shop::plain_number(DPcount) + std::string(kOf) + shop::plain_number(DistructionPointsGoal);
    }
}

void BuildingTakenStats::on_physics_step() {
    if (counting) {
        Addamout = shop::count_step(DistructionPointsTotal, DPcount, kCountDivisor);
        if (DPcount < DistructionPointsTotal) {
            // The shown total stops at the total (a fractional total would be passed by part of a step).
            DPcount = std::min(DPcount + static_cast<double>(Addamout), DistructionPointsTotal);
            show_total();
            set_fill(DistructionPecBarGREEN, DPcount / DistructionPointsGoal);
        }
    }
    if (counting2) {
        counting2 = false;
        if (DistructionPointsTotal >= DistructionPointsGoal) pay_shipment();
    }
}

// At the first goal of 500000, x is 100, so cash is drawn from 1700 to 2699 and gold from 41 to
// 75. The stored total restarts at 0, dropping any surplus, and the stored goal becomes 520000;
// the members keep their values, so the panel still counts up to the goal just reached.
void BuildingTakenStats::pay_shipment() {
    pf::PrefStore& store = prefs();
    prefs::write(store, keys::DIS_DISTOTAL, 0.0f);
    const std::int64_t x = pf::to_int64_clamped(DistructionPointsGoal) / kShipmentDivisor;
    pf::log_info("EXTRA CASH: " + pf::format_number(x));
    prefs::write(store, keys::DISGOAL_DISGOAL, static_cast<float>(DistructionPointsGoal + kGoalRise));
    const int cash = draw(random(), kCashLow, pf::saturating_add<std::int64_t>(x, kCashSpan));
    const int gold = draw(random(), kGoldLow, pf::saturating_add<std::int64_t>(x / 10, kGoldSpan));
    if (SHOPwindow* s = shop()) {
        s->TempC = static_cast<float>(cash);
        s->TempG = static_cast<float>(gold);
        s->ShipmentGOVcreditsSmall();
    }
    menu::show(ShippingRewardBox, true, kOwner, "ShippingRewardBox");
    menu::set_plain_text(AmmountText.get(), "CASH " + pf::format_number(cash) + "  /  GOLD: " + pf::format_number(gold));
}

// ShowText is false while a message is being typed; a call then neither pays nor starts a second
// message that would mix its letters into the first.
void BuildingTakenStats::ShowBankText() {
    if (!ShowText) return;
    const float banks = TypeBANKcountbuilding;
    const std::string message = "Bank Count" + shop::plain_number(banks) + "  EARNINGS = " +
                                shop::plain_number(static_cast<double>(banks) * shop::kBankEarning);
    if (SHOPwindow* s = shop()) s->BankInvestments();
    start_routine(Showtext(message, kMessageDelay, kLetterPause));
}

// The message is taken by value because the routine outlives its caller, and the text is looked up
// again after each wait because the popup may be gone by then. Thirty letters take about 1.5 s to
// type; with the values passed here the full text then stands for 3 s (1 + 2) before it fades.
pf::Routine BuildingTakenStats::Showtext(std::string message1, double delay, double letterPause) {
    ShowText = false;
    if (pf::Text* t = popup_text()) {
        t->text.clear();
        t->set_alpha(0.0f);
        t->cross_fade_alpha(kMessageAlpha, kFadeIn, false);
    }
    for (const std::string& letter : menu::letters(message1)) {
        if (pf::Text* t = popup_text()) t->text += letter;
        co_await pf::wait(letterPause);
    }
    ShowText = true;
    co_await pf::wait(delay);
    co_await pf::wait(kMessageHold);
    if (pf::Text* t = popup_text()) t->cross_fade_alpha(0.0f, kFadeOut, false);
    co_await pf::wait(kAfterFade);
}

SHOPwindow* BuildingTakenStats::shop() const {
    for (const ObjectLink* link : {&ShopWindow, &Laptop})
        if (pf::Object* o = link->get())
            if (auto* s = o->get_component<SHOPwindow>()) return s;
    pf::log_once("BuildingTakenStats:ShopWindow", "BuildingTakenStats: ShopWindow has no shop; its payment is skipped");
    return nullptr;
}

pf::Text* BuildingTakenStats::popup_text() const {
    pf::Object* o = TextPopUp.get();
    return o ? o->get_component<pf::Text>() : nullptr;
}
