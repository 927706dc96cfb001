#pragma once
// Small builders for the head-up displays' elements, laid out against the 1280 x 720 reference canvas.
#include <string_view>

#include "platform/core/game.hpp"
#include "platform/core/math.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace content::hud {

// Puts `o` on the UI layer, anchored (and pivoted) at `anchor` (0..1 of its parent), offset and sized
// in canvas units.
pf::RectTransform* place(pf::Object& o, pf::Vec2 anchor, pf::Vec2 offset, pf::Vec2 size);

// A new element under `parent`, laid out by place().
pf::Object* element(pf::Game& game, std::string_view name, pf::Object* parent, pf::Vec2 anchor, pf::Vec2 offset,
                    pf::Vec2 size);

// A white, centred text filling `parent`, on an object named "<parent> Label".
pf::Text* label(pf::Game& game, pf::Object* parent, std::string_view text, int size);

}  // namespace content::hud
