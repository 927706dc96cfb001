#pragma once
// A game with a canvas built in code, for UI tests: elements are added with their layout.
#include <string>

#include "platform/core/game.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/ui.hpp"

namespace testutil {

class UiScene {
public:
    UiScene() {
        pf::register_ui_types();
        input().set_screen_size(1280.0f, 720.0f);
        canvas_obj = game.create_object("Canvas");
        canvas = canvas_obj->add_component<pf::Canvas>();
        canvas->reference_resolution = {1280.0f, 720.0f};
        canvas_obj->add_component<pf::RectTransform>();
    }
    pf::Input& input() { return game.system<pf::Input>(); }
    pf::EventSystem& events() { return game.system<pf::EventSystem>(); }

    // An element under `parent` (the canvas when null), centred at (x, y) canvas units with size (w, h).
    pf::Object* element(const std::string& name, float x, float y, float w, float h, pf::Object* parent = nullptr) {
        pf::Object* o = game.create_object(name, parent ? parent : canvas_obj);
        auto* rt = o->add_component<pf::RectTransform>();
        rt->anchor_min = rt->anchor_max = {0.0f, 0.0f};
        rt->pivot = {0.5f, 0.5f};
        rt->anchored_position = {x, y};
        rt->size_delta = {w, h};
        return o;
    }

    pf::Game game;
    pf::Object* canvas_obj = nullptr;
    pf::Canvas* canvas = nullptr;
};

}  // namespace testutil
