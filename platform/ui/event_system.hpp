#pragma once
// Routes touches to the UI. At the start of each frame, right after the input system has updated its
// touches: a touch that begins on an interactable UI element (topmost by canvas sorting layer and
// order, then drawing order) goes to that element and is marked as over the UI, so the game's world
// rays skip it (Input::touch_over_ui). A button clicks when its touch ends inside it.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/game.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/selectable.hpp"

namespace pf {

class Input;

// One drawn UI element, in drawing order (first drawn first).
struct UiDrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Rect rect;  // screen pixels, origin bottom-left
};

class EventSystem : public System {
public:
    explicit EventSystem(Game& game);

    // The topmost element at a screen point that can take a touch, or null.
    Selectable* hit_test(const Vec2& screen_point) const;
    // Every active, enabled text and image under an enabled canvas, in drawing order.
    void draw_list(std::vector<UiDrawItem>& out) const;
    // The screen centre of a UI object found by name (active objects only), for scripted taps.
    std::optional<Vec2> locate(std::string_view object_name) const;

    InputField* focused_input() const { return focused_.get(); }
    void set_focus(InputField* field);  // ends the edit of the previous field

    void begin_frame() override;
    void scene_unloading() override;

private:
    struct Press {
        int touch = 0;
        Handle<Selectable> target;
    };
    Game& game_;
    Input& input_;
    std::vector<Press> presses_;
    std::vector<Touch> touches_now_;  // begin_frame(): the input's touches as the frame began
    Handle<InputField> focused_;
};

// Registers the UI component types by name for content data.
void register_ui_types();

}  // namespace pf
