/*
 * Switches the laptop between its shop page and its price page, driving both links from one flag
 * so that showing one hides the other.
 */
#include "menu/LaptopPages.hpp"

#include "menu/MenuLinks.hpp"
#include "platform/fields/fields.hpp"

namespace {
constexpr std::string_view kOwner = "LaptopPages";
}

void LaptopPages::describe(pf::TypeBuilder<LaptopPages>& t) {
    t.method("ShowShop", &LaptopPages::ShowShop).method("ShowPrices", &LaptopPages::ShowPrices);
    t.field("ShopPage", pf::field(&LaptopPages::ShopPage)).field("PricePage", pf::field(&LaptopPages::PricePage));
}

void LaptopPages::show(bool prices) {
    // A missing page link does not stop the other page from being switched.
    menu::show(ShopPage, !prices, kOwner, "ShopPage");
    menu::show(PricePage, prices, kOwner, "PricePage");
}
