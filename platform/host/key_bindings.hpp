#pragma once
// Keyboard play on desktop: keys that stand in for touches, so that the game's touch controls work
// from a keyboard (and from scripted key presses) without knowing about keys.
//
//  - A key bound to a touch zone holds a touch at a point of the screen for as long as the key is
//    held: down when the key goes down, up when it comes up. The point is given in fractions of the
//    screen (0..1, origin bottom-left), so it follows the window size. Example: the left steering
//    arrow at (0.08, 0.25).
//  - A key bound to a UI object taps that object's centre when the key is pressed (down, then up the
//    next frame), as a finger would: the UI event system takes the touch and clicks the button.
//
// The game fills the table (zones and button names are its own):
//   auto& keys = game.system<pf::KeyBindings>();
//   keys.bind_touch_zone(pf::Key::Left, {0.08f, 0.25f});
//   keys.bind_button(pf::Key::Space, "DropButton");
// Key events are read after the frame's per-frame calls; the touches they make are applied at the
// start of the next frame.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game.hpp"
#include "platform/input/input.hpp"

namespace pf {

struct KeyBinding {
    enum class Kind { TouchZone, Button };
    Key key = Key::None;
    Kind kind = Kind::TouchZone;
    Vec2 zone{0.5f};      // TouchZone: fraction of the screen
    std::string button;   // Button: the UI object's name
    int touch_id = 0;     // the touch a zone key holds
};

class KeyBindings : public System {
public:
    // Touch ids of key touches start here, clear of the mouse (0) and of real fingers.
    static constexpr int kFirstTouchId = 100;

    explicit KeyBindings(Game& game) : game_(game) {}

    // A key bound twice keeps its last binding. Key::None is refused (false).
    bool bind_touch_zone(Key key, const Vec2& screen_fraction);
    bool bind_button(Key key, std::string_view object_name);
    void unbind(Key key);
    void clear();
    const std::vector<KeyBinding>& bindings() const { return bindings_; }
    const KeyBinding* find(Key key) const;

    void frame(double dt) override;
    void scene_unloading() override;  // lets go of held zone touches

private:
    KeyBinding* slot(Key key);
    Game& game_;
    std::vector<KeyBinding> bindings_;
    std::vector<int> held_;  // touch ids held by zone keys
    int next_touch_ = kFirstTouchId;
};

}  // namespace pf
