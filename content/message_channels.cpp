#include "content/message_channels.hpp"

#include "contract/SceneContract.hpp"
#include "level/DronePopuptext.hpp"
#include "level/TextPopUp.hpp"
#include "platform/core/game.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace content {

namespace {

// Where a message text sits on its canvas (fractions of it, offsets in its units), and how it reads:
// the big channel above the middle of the view, the small one below it clear of the weapon row, the
// tiny one with the crate picture at the top left, under the level's counters.
struct TextPlace {
    std::string_view name;
    pf::Handle<pf::Object> TextPopUp::*link;
    pf::Vec2 anchor;  // also the pivot
    pf::Vec2 offset;
    pf::Vec2 size;
    int font_size;
    pf::TextAlign align;
};
// The second copy of each two-text channel sits just beside its main text.
const TextPlace kTexts[] = {
    {"TextPopUpSmall", &TextPopUp::TextPopUpSmall, {0.5f, 0.34f}, {0, 0}, {700, 40}, 22, pf::TextAlign::MiddleCenter},
    {"TextPopUpSmallside", &TextPopUp::TextPopUpSmallside, {0.5f, 0.34f}, {2, -2}, {700, 40}, 22,
     pf::TextAlign::MiddleCenter},
    {"TextPopUpBig", &TextPopUp::TextPopUpBig, {0.5f, 0.7f}, {0, 0}, {800, 60}, 40, pf::TextAlign::MiddleCenter},
    {"TextPopUpBigside", &TextPopUp::TextPopUpBigside, {0.5f, 0.7f}, {3, -3}, {800, 60}, 40,
     pf::TextAlign::MiddleCenter},
    {"TextPopUpTini", &TextPopUp::TextPopUpTini, {0.22f, 0.82f}, {24, 0}, {360, 30}, 16, pf::TextAlign::MiddleLeft},
};

// Gives a linked object the layout and the UI text a message text needs (kept when it has them).
pf::Text* as_message_text(pf::Object& o, const TextPlace& p) {
    if (!o.get_component<pf::RectTransform>()) {
        auto* rt = o.add_component<pf::RectTransform>();
        rt->anchor_min = rt->anchor_max = rt->pivot = p.anchor;
        rt->anchored_position = p.offset;
        rt->size_delta = p.size;
    }
    pf::Text* t = o.get_component<pf::Text>();
    if (!t) {
        t = o.add_component<pf::Text>();
        t->font_size = p.font_size;
        t->alignment = p.align;
        t->color = pf::Vec4(1.0f);
        t->set_alpha(0.0f);
    }
    t->rich_text = false;  // messages show as typed
    return t;
}

// The canvas for texts the scene has not placed yet, made on first need.
pf::Object* message_canvas(pf::Game& game, pf::Object*& canvas) {
    if (!canvas) {
        canvas = game.create_object(kMessageCanvas);
        auto* c = canvas->add_component<pf::Canvas>();
        c->sorting_order = 1;  // over the head-up display
        c->scale_mode = pf::Canvas::ScaleMode::ShorterSide;
    }
    return canvas;
}

}  // namespace

void build_message_channels(pf::Game& game) {
    pf::Object* plane = game.find(obj::BOMBERPLANE);
    if (!plane) plane = game.create_object(obj::BOMBERPLANE);
    auto* popup = plane->get_component<TextPopUp>();
    if (!popup) popup = plane->add_component<TextPopUp>();

    pf::Object* canvas = nullptr;
    for (const TextPlace& p : kTexts) {
        pf::Handle<pf::Object>& link = popup->*p.link;
        if (!link) link = game.create_object(p.name, message_canvas(game, canvas));
        as_message_text(*link, p);
    }
    if (!popup->BOXpicUpIcon) popup->BOXpicUpIcon = game.create_object("BOXpicUpIcon", message_canvas(game, canvas));
    pf::Object& icon = *popup->BOXpicUpIcon;
    if (!icon.get_component<pf::RectTransform>()) {
        auto* rt = icon.add_component<pf::RectTransform>();
        rt->anchor_min = rt->anchor_max = rt->pivot = {0.22f, 0.82f};
        rt->anchored_position = {-20, 0};
        rt->size_delta = {40, 40};
    }
    if (!icon.get_component<pf::Image>()) icon.add_component<pf::Image>();
    // The crate pictures are named like the fields that hold them.
    for (const auto& p : TextPopUp::picture_fields())
        if ((popup->*p.picture).empty()) popup->*p.picture = std::string(p.field);

    // The drone view's line text.
    pf::Object* drone_canvas = game.create_object(kDroneCanvas);
    auto* drone_c = drone_canvas->add_component<pf::Canvas>();
    drone_c->sorting_order = 1;
    drone_c->scale_mode = pf::Canvas::ScaleMode::ShorterSide;
    pf::Object* drone = game.create_object(obj::Text_drone, drone_canvas);
    pf::Text* drone_text = as_message_text(
        *drone, {obj::Text_drone, nullptr, {0.5f, 0.85f}, {0, 0}, {600, 40}, 18, pf::TextAlign::UpperCenter});
    drone_text->color = pf::Vec4(0.3f, 1.0f, 0.3f, 1.0f);
    drone->add_component<DronePopuptext>();
}

}  // namespace content
