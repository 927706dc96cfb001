/*
 * Runs the laptop shop on two layers of state: stocks and true balances kept in the preference
 * store, and shown balances that chase the true ones. on_create loads both, tops up one stock and
 * may give a gift; after that, button operations change stocks through add and balances through
 * set_cash and set_gold. add touches memory only, so a stock change is followed by UpdateStats,
 * which saves and shows the stocks. Balance changes set Count or Count2 instead, and
 * on_physics_step then moves the shown numbers.
 */
#include "menu/SHOPwindow.hpp"

#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "menu/MenuLinks.hpp"
#include "menu/WAREHOUSEcontrol.hpp"
#include "platform/core/game.hpp"
#include "platform/fields/fields.hpp"
#include "platform/ui/text.hpp"

namespace {
constexpr std::string_view kOwner = "SHOPwindow";
constexpr std::string_view kWarehouse = obj::HanggerTable;
constexpr float kFreeGatling = 20;  // rounds in a free ammunition box

void show_number(const pf::Handle<pf::Text>& link, double value) {
    if (pf::Text* t = link.get()) menu::set_plain_text(t, shop::plain_number(value));
}
}  // namespace

void SHOPwindow::describe(pf::TypeBuilder<SHOPwindow>& t) {
    using T = SHOPwindow;
    t.method("UpdateStats", &T::UpdateStats)
        .method("LoadCredits", &T::LoadCredits)
        .method("CheckBefore", &T::CheckBefore)
        .method("FreeCentreGunammo", &T::FreeCentreGunammo)
        .method("BankInvestments", &T::BankInvestments)
        .method("ShipmentGOVcreditsSmall", &T::ShipmentGOVcreditsSmall)
        .method("BuyAirStrikeammo", &T::BuyAirStrikeammo);
    // Each table row with a buy name gets its own instance of buy_row, so a button needs no
    // argument to pick its row. Rows with an empty name are left out.
    describe_buys(t, std::make_index_sequence<shop::kShopRowCount>{});
    describe_exchanges(t, std::make_index_sequence<shop::kExchanges.size()>{});
    t.field("HARDCASHCreditsText", pf::field(&T::HARDCASHCreditsText))
        .field("GovernmentCreditsText", pf::field(&T::GovernmentCreditsText))
        .field("ArrowHelp", pf::field(&T::ArrowHelp))
        .field("LaptopCanvas", pf::field(&T::LaptopCanvas));
}

void SHOPwindow::on_create() {
    ControlTable = find(kWarehouse);
    menu::show(ArrowHelp, false, kOwner, "ArrowHelp");
    // Stocks without a text name, or whose text is not found, keep a null link, which show_number
    // skips.
    if (pf::Object* canvas = LaptopCanvas.get())
        for (std::size_t i = 0; i < shop::kStockCount; ++i)
            if (!shop::kStocks[i].text.empty())
                if (pf::Object* o = canvas->find_descendant(shop::kStocks[i].text)) stock_texts_[i] = o->get_component<pf::Text>();

    // The stocks must be read before UpdateStats runs, because it writes the whole array back and
    // would otherwise save zeros over the stored stocks.
    pf::PrefStore& store = prefs();
    for (std::size_t i = 0; i < shop::kStockCount; ++i) stocks_[i] = prefs::read(store, *shop::kStocks[i].key);
    UpdateStats();
    LoadCredits();

    // The bomber is read once here, so a change of bomber shows in the labels only at the next
    // set-up.
    const std::string bomber = prefs::read(store, keys::BOMBER_TYPE);
    for (std::size_t row = 0; row < shop::kShopRowCount; ++row) {
        prices_[row] = shop::kShop[row].price;
        labels_[row] = std::string(shop::shop_label(row, bomber));
    }

    // A stock of 49 becomes 108 and an empty one 59, while 50 is left alone.
    const std::size_t gun = shop::stock_index(keys::Gunammo.name);
    if (stocks_[gun] <= shop::kGunammoLow) {
        add(gun, shop::kGunammoTopUp);
        UpdateStats();
    }

    // LoadCredits has to come first, since the gift is added to the true balances it reads. A
    // count without a gift row leaves the stored count unchanged here.
    const int count = prefs::read(store, keys::LoyaltyCount);
    if (const shop::GiftRow* gift = shop::gift_for(count)) give_gift(*gift, count);
    set_up_ = true;
}

// Adds the gift's stocks and balances, then stores count + 1 so that the same count is not read
// again at the next set-up. LoadCredits has already shown the old balances, so the counters roll
// up by the gift.
void SHOPwindow::give_gift(const shop::GiftRow& gift, int count) {
    for (const shop::StockAdd& a : gift.stocks) {
        if (!a.key) break;
        add(shop::stock_index(a.key->name), a.amount);
    }
    set_gold(GovernmentCredits2 + gift.gold);
    set_cash(HARDCASH2 + gift.cash);
    prefs::write(prefs(), keys::LoyaltyCount, count + 1);
    UpdateStats();
    Count = true;
    Count2 = true;
    if (gift.help_arrow) menu::show(ArrowHelp, true, kOwner, "ArrowHelp");
}

// An unknown key arrives as kStockCount from stock_index and is ignored here.
void SHOPwindow::add(std::size_t stock, float amount) {
    if (stock < shop::kStockCount) stocks_[stock] += amount;
}

float SHOPwindow::stock(std::string_view key) const {
    const std::size_t i = shop::stock_index(key);
    return i < shop::kStockCount ? stocks_[i] : 0.0f;
}

void SHOPwindow::set_cash(float value) {
    HARDCASH2 = value;
    prefs::write(prefs(), keys::HARDCASH2, value);
}

void SHOPwindow::set_gold(float value) {
    GovernmentCredits2 = value;
    prefs::write(prefs(), keys::GovernmentCredits2, value);
}

// Stocks without a text are still saved. The warehouse check comes last, when the store already
// holds the new amounts.
void SHOPwindow::UpdateStats() {
    pf::PrefStore& store = prefs();
    for (std::size_t i = 0; i < shop::kStockCount; ++i) {
        show_number(stock_texts_[i], stocks_[i]);
        prefs::write(store, *shop::kStocks[i].key, stocks_[i]);
    }
    pf::Object* table = ControlTable.get();
    if (auto* warehouse = table ? table->get_component<WAREHOUSEcontrol>() : nullptr) warehouse->CheckAmmoLevels();
}

// Sets shown and true values equal, so a roll in progress jumps straight to its end.
void SHOPwindow::LoadCredits() {
    pf::PrefStore& store = prefs();
    HARDCASH2 = HARDCASH1 = prefs::read(store, keys::HARDCASH2);
    GovernmentCredits2 = GovernmentCredits1 = prefs::read(store, keys::GovernmentCredits2);
    show_balances();
}

void SHOPwindow::show_balances() {
    show_number(HARDCASHCreditsText, HARDCASH1);
    show_number(GovernmentCreditsText, GovernmentCredits1);
}

void SHOPwindow::CheckBefore() {
    Count = true;
    Count2 = true;
    UpdateStats();
}

void SHOPwindow::FreeCentreGunammo() {
    add(shop::stock_index(keys::CentreGunammo.name), kFreeGatling);
    UpdateStats();
}

// With 3 captured banks this adds 150 cash; only the cash counter is started because gold does not
// change.
void SHOPwindow::BankInvestments() {
    const float banks = prefs::read(prefs(), keys::TypeBANKcountbuilding);
    set_cash(HARDCASH2 + banks * shop::kBankEarning);
    Count2 = true;
}

// TempG and TempC have to be set before the call, which leaves them as they are.
void SHOPwindow::ShipmentGOVcreditsSmall() {
    set_gold(GovernmentCredits2 + TempG);
    set_cash(HARDCASH2 + TempC);
    Count = true;
    Count2 = true;
}

// Cash equal to the price is enough: with 500 cash, a TNT pack at 500 adds 8 bombs and leaves 0.
// Too little cash changes neither stock nor balance.
void SHOPwindow::buy(std::size_t row) {
    if (row >= shop::kShopRowCount || !shop::kShop[row].stock) return;
    const shop::ShopRow& r = shop::kShop[row];
    if (HARDCASH2 >= prices_[row]) {
        Count2 = true;
        add(shop::stock_index(r.stock->name), r.pack);
        set_cash(HARDCASH2 - prices_[row]);
    }
    UpdateStats();
}

void SHOPwindow::exchange(std::size_t row) {
    if (row >= shop::kExchanges.size()) return;
    const shop::ExchangeRow& r = shop::kExchanges[row];
    Count = true;
    Count2 = true;
    // The threshold and the gold taken are separate columns of the table. Sell3Gold with exactly 3
    // gold leaves 0 and adds 139 cash.
    if (GovernmentCredits2 >= r.needs) {
        set_gold(GovernmentCredits2 - r.gold);
        set_cash(HARDCASH2 + r.cash);
    }
}

// The true value is written back too, because roll_step raises a negative one to 0 and that result
// must be saved.
void SHOPwindow::on_physics_step() {
    pf::PrefStore& store = prefs();
    if (Count) {
        const shop::Roll r = shop::roll_step(GovernmentCredits1, GovernmentCredits2);
        GovernmentCredits1 = static_cast<float>(r.shown);
        GovernmentCredits2 = static_cast<float>(r.truth);
        Count = r.running;
        show_number(GovernmentCreditsText, GovernmentCredits1);
        prefs::write(store, keys::GovernmentCredits2, GovernmentCredits2);
    }
    if (Count2) {
        const shop::Roll r = shop::roll_step(HARDCASH1, HARDCASH2);
        HARDCASH1 = static_cast<float>(r.shown);
        HARDCASH2 = static_cast<float>(r.truth);
        Count2 = r.running;
        show_number(HARDCASHCreditsText, HARDCASH1);
        prefs::write(store, keys::HARDCASH2, HARDCASH2);
    }
}
