#pragma once
// A heading of the laptop's price page: when enabled it shows the label and the price line of the shop
// row its item flag names, as the shop on "Laptop" set them up (the page opens after the shop's set-up).
#include <array>

#include "menu/ShopTables.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

namespace pf {
class Text;
}

class HeadingPriceGrab : public pf::Component {
public:
    // One flag an item, in the order of shop::kHeadings (TNTbombs, BunkerBuster, ... Valcons); when
    // several are set the last one wins.
    std::array<bool, shop::kHeadings.size()> Items{};
    pf::Handle<pf::Text> ItemHeading;  // its own text, taken when enabled
    pf::Handle<pf::Text> ItemSubtext;  // the price line
    pf::Handle<pf::Object> LaptopControl;  // "Laptop", found when enabled

    static void describe(pf::TypeBuilder<HeadingPriceGrab>& t);
    void on_enable() override;
};
