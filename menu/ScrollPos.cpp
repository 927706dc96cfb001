/*
 * Keeps one of three markers lit to match a scroll bar. on_physics_step reads the bar and picks
 * the band its value falls in, while the button methods set the bar and light the marker at once.
 * Both paths end in mark, which switches the other two markers off.
 */
#include "menu/ScrollPos.hpp"

#include "platform/core/game.hpp"
#include "platform/fields/fields.hpp"
#include "platform/ui/scrollbar.hpp"

namespace {
struct Band {
    float lo, hi;
};
// The marker bands of the scroll value, left to right.
constexpr Band kBands[3] = {{0.0f, 0.25f}, {0.26f, 0.7f}, {0.71f, 1.0f}};
// Each jump lies inside the band of the same index, so the next physics step confirms the button's
// marker.
constexpr float kJumps[3] = {0.0f, 0.5f, 1.0f};
}  // namespace

void ScrollPos::describe(pf::TypeBuilder<ScrollPos>& t) {
    using T = ScrollPos;
    t.method("Left", &T::Left).method("Center", &T::Center).method("Right", &T::Right);
    t.field("InfoScroll", pf::field(&T::InfoScroll))
        .field("Selml", pf::field(&T::Selml))
        .field("Selmc", pf::field(&T::Selmc))
        .field("Selmr", pf::field(&T::Selmr));
}

void ScrollPos::mark(int which) {
    const pf::Handle<pf::Object>* markers[3] = {&Selml, &Selmc, &Selmr};
    for (int i = 0; i < 3; ++i)
        if (pf::Object* o = markers[i]->get()) o->set_active(i == which);
}

void ScrollPos::on_physics_step() {
    const pf::Scrollbar* bar = InfoScroll.get();
    if (!bar) return;
    const float v = bar->value();
    // A value such as 0.255 matches no band, so the last marker stays lit.
    for (int i = 0; i < 3; ++i)
        if (v >= kBands[i].lo && v <= kBands[i].hi) mark(i);
}

void ScrollPos::Left() {
    if (pf::Scrollbar* bar = InfoScroll.get()) bar->set_value(kJumps[0]);
    mark(0);
}
void ScrollPos::Center() {
    if (pf::Scrollbar* bar = InfoScroll.get()) bar->set_value(kJumps[1]);
    mark(1);
}
void ScrollPos::Right() {
    if (pf::Scrollbar* bar = InfoScroll.get()) bar->set_value(kJumps[2]);
    mark(2);
}
