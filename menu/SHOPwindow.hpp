#pragma once
// The laptop shop on "Laptop": holds cash, gold and the 29 stocks while the menu is open, sells packs
// for cash, exchanges gold for cash, hands out the loyalty gifts and rolls each shown balance toward
// its true value. Every change of a true balance is saved at once; the counters only animate the text.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "menu/ShopTables.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

namespace pf {
class Text;
}

class SHOPwindow : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;
    using TextLink = pf::Handle<pf::Text>;

    float HARDCASH2 = 0, HARDCASH1 = 0;                    // cash: true balance, shown value
    float GovernmentCredits2 = 0, GovernmentCredits1 = 0;  // gold: true balance, shown value
    bool Count = false;   // the gold counter is rolling
    bool Count2 = false;  // the cash counter is rolling
    float TempC = 0, TempG = 0;  // cash and gold of a pending shipment
    TextLink HARDCASHCreditsText, GovernmentCreditsText;
    ObjectLink ArrowHelp;
    ObjectLink LaptopCanvas;  // holds the stock texts, found by their names at set-up
    ObjectLink ControlTable;  // "HanggerTable", found at set-up

    static void describe(pf::TypeBuilder<SHOPwindow>& t);

    void on_create() override;
    void on_physics_step() override;

    void UpdateStats();
    void LoadCredits();
    void CheckBefore();
    void FreeCentreGunammo();
    void BankInvestments();
    void ShipmentGOVcreditsSmall();
    void BuyAirStrikeammo() { UpdateStats(); }
    // A buy of a shop row; a row without a buy operation does nothing.
    void buy(std::size_t row);
    void exchange(std::size_t row);

    float stock(std::string_view key) const;
    float price(std::size_t row) const { return prices_[row]; }
    const std::string& label(std::size_t row) const { return labels_[row]; }
    bool set_up() const { return set_up_; }

private:
    template <std::size_t Row>
    void buy_row() { buy(Row); }
    template <std::size_t Row>
    void exchange_row() { exchange(Row); }
    template <std::size_t... Rows>
    static void describe_buys(pf::TypeBuilder<SHOPwindow>& t, std::index_sequence<Rows...>);
    template <std::size_t... Rows>
    static void describe_exchanges(pf::TypeBuilder<SHOPwindow>& t, std::index_sequence<Rows...>);

    void add(std::size_t stock, float amount);
    void set_cash(float value);
    void set_gold(float value);
    void show_balances();
    void give_gift(const shop::GiftRow& gift, int count);

    std::array<float, shop::kStockCount> stocks_{};
    std::array<TextLink, shop::kStockCount> stock_texts_{};
    std::array<float, shop::kShopRowCount> prices_{};
    std::array<std::string, shop::kShopRowCount> labels_{};
    bool set_up_ = false;
};

template <std::size_t... Rows>
void SHOPwindow::describe_buys(pf::TypeBuilder<SHOPwindow>& t, std::index_sequence<Rows...>) {
    ((shop::kShop[Rows].buy.empty() ? void() : void(t.method(shop::kShop[Rows].buy, &SHOPwindow::buy_row<Rows>))), ...);
}
template <std::size_t... Rows>
void SHOPwindow::describe_exchanges(pf::TypeBuilder<SHOPwindow>& t, std::index_sequence<Rows...>) {
    (void(t.method(shop::kExchanges[Rows].operation, &SHOPwindow::exchange_row<Rows>)), ...);
}
