/*
 * Creates canvas elements and sets their rectangles: place() does the layout, element() adds a new
 * object to it, and label() stretches such an element over its parent.
 */
#include "content/hud_parts.hpp"

#include <string>

#include "contract/SceneContract.hpp"

namespace content::hud {

pf::RectTransform* place(pf::Object& o, pf::Vec2 anchor, pf::Vec2 offset, pf::Vec2 size) {
    o.set_layer(layer::UI);
    auto* rt = o.add_component<pf::RectTransform>();
    rt->anchor_min = anchor;
    rt->anchor_max = anchor;
    // With the pivot on the anchor, offsets run between matching points: anchor {1, 1} with offset
    // {-10, -10} puts the top right corner 10 units inside the parent's.
    rt->pivot = anchor;
    rt->anchored_position = offset;
    rt->size_delta = size;
    return rt;
}

pf::Object* element(pf::Game& game, std::string_view name, pf::Object* parent, pf::Vec2 anchor, pf::Vec2 offset,
                    pf::Vec2 size) {
    pf::Object* o = game.create_object(name, parent);
    place(*o, anchor, offset, size);
    return o;
}

pf::Text* label(pf::Game& game, pf::Object* parent, std::string_view text, int size) {
    pf::Object* o = element(game, std::string(parent->name()) + " Label", parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* rt = o->get_component<pf::RectTransform>();
    // Spreading the anchors makes the zero size mean "no larger than the parent".
    rt->anchor_min = {0.0f, 0.0f};
    rt->anchor_max = {1.0f, 1.0f};
    auto* t = o->add_component<pf::Text>();
    t->text = std::string(text);
    t->font_size = size;
    t->color = pf::Vec4(1.0f);
    t->alignment = pf::TextAlign::MiddleCenter;
    return t;
}

}  // namespace content::hud
