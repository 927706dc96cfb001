#pragma once
// Keyboard play on desktop: keys that stand in for touches, so that the game's touch controls work
// from a keyboard (and from scripted key presses) without knowing about keys.
//
//  - A key bound to a touch zone holds a touch at a point of the screen for as long as the key is
//    held: down when the key goes down, up when it comes up. The point is given in fractions of the
//    screen (0..1, origin bottom-left), so it follows the window size. Example: the left steering
//    arrow at (0.08, 0.25). Each zone key holds a touch of its own, unless it is given a touch id:
//    touch 0 is the primary pointer (what the game reads as the mouse), for controls that follow
//    only the primary pointer. Zone keys that share a touch id hold it while any of them is held,
//    at the point of the one pressed last.
//  - A key bound to UI objects taps the centre of the first of them that is there (active) when the
//    key is pressed (down, then up the next frame), as a finger would: the UI event system takes the
//    touch and clicks the button. A list serves a control that each view shows as its own button.
//    When none of them is there, the key's action does not exist in the current view: the key does
//    nothing, silently.
//
// The game fills the table (zones and button names are its own):
//   auto& keys = game.system<pf::KeyBindings>();
//   keys.bind_touch_zone(pf::Key::Left, {0.08f, 0.25f}, 0);
//   keys.bind_button(pf::Key::Space, "DropButton");
//   keys.bind_buttons(pf::Key::M, {"MainFromSide", "MainFromTop"});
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
    Vec2 zone{0.5f};                   // TouchZone: fraction of the screen
    std::vector<std::string> buttons;  // Button: the UI objects' names, tried in order
    int touch_id = 0;                  // the touch a zone key holds
    // TouchZone: above 0, zone.x is given on a screen of this aspect (width / height) and keeps its
    // place from the screen's centre in units of the screen's height, so the touch points the same way
    // from a camera at any window shape (on a narrower screen it may lie beyond the edge); 0: plain
    // fractions of the screen.
    float view_aspect = 0.0f;
};

class KeyBindings : public System {
public:
    // Touch ids of key touches start here, clear of the mouse (0) and of real fingers.
    static constexpr int kFirstTouchId = 100;

    explicit KeyBindings(Game& game) : game_(game) {}

    static constexpr int kOwnTouch = -1;

    // A key bound twice keeps its last binding. Key::None, a negative touch id other than kOwnTouch
    // and an empty button list are refused (false).
    bool bind_touch_zone(Key key, const Vec2& screen_fraction, int touch_id = kOwnTouch, float view_aspect = 0.0f);
    bool bind_button(Key key, std::string_view object_name);
    bool bind_buttons(Key key, std::vector<std::string> object_names);
    void unbind(Key key);
    void clear();
    const std::vector<KeyBinding>& bindings() const { return bindings_; }
    const KeyBinding* find(Key key) const;

    void frame(double dt) override;
    void scene_unloading() override;  // lets go of held zone touches

private:
    struct Held {
        int touch_id;
        Vec2 at;
    };
    KeyBinding& slot(Key key);
    void tap(const KeyBinding& b);
    Game& game_;
    std::vector<KeyBinding> bindings_;
    std::vector<Held> held_;            // touches held by zone keys, where they are
    std::vector<Key> zone_presses_;     // zone keys in the order they went down, still held
    int next_touch_ = kFirstTouchId;
};

}  // namespace pf
