#pragma once
// The laptop's two pages, the shop and the price list, switched by the tab buttons on its screen. The
// price page starts hidden, so its headings read the shop's tables only after the shop's set-up.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

class LaptopPages : public pf::Component {
public:
    pf::Handle<pf::Object> ShopPage, PricePage;

    static void describe(pf::TypeBuilder<LaptopPages>& t);
    void ShowShop() { show(false); }
    void ShowPrices() { show(true); }

private:
    void show(bool prices);
};
