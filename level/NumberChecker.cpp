/*
 * Colours a weapon's dot by whether the number shown in this object's own text is above zero.
 * Enabling picks the dot and runs the check at once; CheckData is also registered by name, so it
 * can be run again when the text changes.
 */
#include "level/NumberChecker.hpp"

#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/core/numfmt.hpp"
#include "platform/fields/fields.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

void NumberChecker::describe(pf::TypeBuilder<NumberChecker>& t) {
    t.method("CheckData", &NumberChecker::CheckData);
    t.field("AAGUNS", pf::field(&NumberChecker::AAGUNS)).field("BOMBS", pf::field(&NumberChecker::BOMBS));
}

void NumberChecker::on_enable() {
    // With both flags set the BOMBS dot wins, as it is assigned last; with neither, WeaponDot
    // keeps its earlier value.
    if (AAGUNS) WeaponDot = find(obj::REDarmA);
    if (BOMBS) WeaponDot = find(obj::REDarmB);
    CheckData();
}

void NumberChecker::CheckData() {
    pf::Object* dot = WeaponDot.get();
    if (!dot || !dot->active()) return;
    const auto* text = object().get_component<pf::Text>();
    if (!text) {
        missing("text on \"" + object().name() + "\"");
        return;
    }
    AmmoText = text->text;
    if (AmmoText.empty()) return;  // nothing shown yet (before the first channel pass)
    const auto value = pf::parse_number(AmmoText);
    if (!value) {
        pf::log_once("NumberChecker: not a number",
                     "NumberChecker on \"" + object().name() + "\": \"" + AmmoText +
                         "\" is not a number; the dot is left as it is");
        return;
    }
    AmmoCount = static_cast<float>(*value);
    auto* image = dot->get_component<pf::Image>();
    if (!image) {
        missing("image of the dot \"" + dot->name() + "\"");
        return;
    }
    // "3" gives kStockLeft; "0" or a negative number gives kStockEmpty.
    image->color = AmmoCount > 0 ? kStockLeft : kStockEmpty;
}
