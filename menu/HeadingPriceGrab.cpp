/*
 * Fills a price heading and its subtext from the shop component on the laptop object. The flags
 * read through describe choose the row, and on_enable copies that row's label and price, so the
 * texts are refreshed at each enabling and not in between.
 */
#include "menu/HeadingPriceGrab.hpp"

#include <string>

#include "contract/SceneContract.hpp"
#include "menu/SHOPwindow.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/fields/fields.hpp"
#include "platform/ui/text.hpp"

void HeadingPriceGrab::describe(pf::TypeBuilder<HeadingPriceGrab>& t) {
    for (std::size_t i = 0; i < shop::kHeadings.size(); ++i)
        t.field(shop::kHeadings[i].flag, [i](HeadingPriceGrab& c, const pf::FieldValue& v, std::string& err) {
            // i is captured by value because the reader is called after the loop has moved on.
            return pf::read_value(v, c.Items[i], err);
        });
    t.field("ItemSubtext", pf::field(&HeadingPriceGrab::ItemSubtext));
}

void HeadingPriceGrab::on_enable() {
    LaptopControl = find(obj::Laptop);
    ItemHeading = object().get_component<pf::Text>();
    pf::Object* laptop = LaptopControl.get();
    const SHOPwindow* shop = laptop ? laptop->get_component<SHOPwindow>() : nullptr;
    if (!shop || !shop->set_up()) {
        pf::log_once("HeadingPriceGrab:Laptop", "HeadingPriceGrab: no set-up shop on \"Laptop\"; the heading keeps its text");
        return;
    }
    for (std::size_t i = 0; i < shop::kHeadings.size(); ++i) {
        if (!Items[i]) continue;
        // Items is indexed by heading but the shop by row, so the index is translated first.
        const std::size_t row = shop::kHeadings[i].row;
        if (pf::Text* h = ItemHeading.get()) {
            h->rich_text = true;
            h->text = shop->label(row);
        }
        if (pf::Text* s = ItemSubtext.get()) {
            s->rich_text = true;
            s->text = shop::price_line(shop->price(row));
        }
    }
}
