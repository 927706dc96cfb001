#pragma once
// Touches, mouse and keys, per frame. The host (window or headless runner) pushes events between
// frames, and a script can queue timed actions; both are applied at the start of the next frame, in
// order. Phases advance once per frame: a touch is Began for exactly one frame, then Stationary or
// Moved, then Ended (or Canceled) for one frame, then gone. A press and a release in the same frame
// are spread over two frames, so no tap is lost.
//
// The mouse's left button is touch 0: mouse events become touch 0, and touch 0 drives the mouse state,
// so code that reads "the primary pointer" works on desktop, on touch screens and from scripts.
// Positions are in pixels, origin bottom-left.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game.hpp"
#include "platform/core/math.hpp"

namespace pf {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    Vec2 position{0.0f};
    Vec2 delta{0.0f};  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
    bool over_ui = false;  // began on an interactable UI element: world rays skip it
};

enum class MouseButton { Left, Right, Middle };

// Keys for desktop play.
enum class Key : std::uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Enter, Escape, Backspace, Tab, Left, Right, Up, Down, Shift, Control,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
std::string_view key_name(Key k);
Key key_from_name(std::string_view name);  // "A", "Space", "Left", "F1" ... (case-insensitive); None if unknown

// One scripted action, due at a time on the unscaled clock (seconds of frames since the game started,
// which run on while the game is paused or slowed), or, when frame >= 0, at the start of that frame
// number. Positions are screen pixels; those of input-script text refer to a 1920 x 1080 screen and
// are scaled to the screen's size (on_script_screen), so a script touches the same place of the view
// at any window size.
struct InputAction {
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, Tap, TapObject, TapWorld, HoldWorld, Type, KeyDown, KeyUp, KeyPress };
    Kind kind = Kind::Tap;
    double time = 0.0;
    std::int64_t frame = -1;
    int touch = 0;
    Vec2 position{0.0f};
    bool on_script_screen = false;  // the position is on the 1920 x 1080 script screen
    std::string target;  // TapObject: the UI object's name; TapWorld, HoldWorld: the scene object's; Type: the text
    double hold = 0.0;   // HoldWorld: seconds the touch is held (on the unscaled clock)
    float below = 0.0f;  // HoldWorld: pixels of the script screen the touch keeps below the object
    Key key = Key::None;
};

// Input scripts as text, one action a line ('#' starts a comment); seconds on the unscaled clock,
// positions in pixels of a 1920 x 1080 screen:
//   <seconds> down <x> <y> [touch id]     touch down
//   <seconds> move <x> <y> [touch id]
//   <seconds> up <x> <y> [touch id]
//   <seconds> tap <x> <y> [touch id]      down, and up the next frame
//   <seconds> tap-ui <object name>        tap at the centre of a UI object
//   <seconds> tap-world <object name>     tap where the centre of a scene object's collider is on
//                                         screen (through the camera drawn on top; an error when it
//                                         is off screen)
//   <seconds> hold-world <held> <name>    touch down where a scene object is on screen (its collider's
//                                         centre, else the middle of its parts' colliders, else its
//                                         position, through the camera drawn on top)
//                                         and follow it there every frame for <held> seconds, then let
//                                         go; off screen the touch keeps to the screen's edge toward it,
//                                         and once it leaves the scene where it last was (an error when
//                                         it is not in the scene at first)
//   <seconds> hold-world-below <held> <pixels> <name>
//                                         the same with the touch <pixels> below the object (not
//                                         below the screen's bottom edge): a finger kept under what it
//                                         aims at, for the guns that aim above the touch
//   <seconds> type <text>                 types the rest of the line into the field being edited,
//                                         then ends the edit as Enter would
//   <seconds> key <Key>                   press and release; keydown / keyup <Key> hold
// Returns an error naming the line, or nothing when every line is good (actions appended to `out`).
std::optional<std::string> parse_input_script(std::string_view text, std::vector<InputAction>& out);

class Input : public System {
public:
    explicit Input(Game& game);

    // ---- this frame's state
    int touch_count() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* find_touch(int id) const;
    bool touch_over_ui(int id) const;
    void mark_over_ui(int id);  // the event system takes the touch

    bool mouse_held(MouseButton b = MouseButton::Left) const { return mouse_[idx(b)].held; }
    bool mouse_pressed(MouseButton b = MouseButton::Left) const { return mouse_[idx(b)].pressed; }
    bool mouse_released(MouseButton b = MouseButton::Left) const { return mouse_[idx(b)].released; }
    Vec2 mouse_position() const { return mouse_pos_; }
    // The primary pointer (touch 0 / left mouse button) is held and its press began over the UI.
    bool pointer_over_ui() const { return touch_over_ui(0); }

    bool key_held(Key k) const { return keys_[static_cast<std::size_t>(k)].held; }
    bool key_pressed(Key k) const { return keys_[static_cast<std::size_t>(k)].pressed; }
    bool key_released(Key k) const { return keys_[static_cast<std::size_t>(k)].released; }

    // The screen size in pixels that positions refer to: the game's Screen (pf::Screen), which the
    // host keeps current. set_screen_size sets the Screen's size.
    Vec2 screen_size() const;
    void set_screen_size(float w, float h);

    // ---- host events (applied at the start of the next frame)
    void push_touch_down(int id, const Vec2& pos);
    void push_touch_move(int id, const Vec2& pos);
    void push_touch_up(int id, const Vec2& pos);
    void push_touch_cancel(int id);
    void push_mouse_button(MouseButton b, bool down, const Vec2& pos);
    void push_mouse_move(const Vec2& pos);
    void push_key(Key k, bool down);

    // ---- scripted input
    void script(const InputAction& action);
    void script(const std::vector<InputAction>& actions);
    bool script_done() const { return script_.empty() && holds_.empty(); }
    void clear_script() {
        script_.clear();
        holds_.clear();
    }
    // Finds the screen point of a UI object for TapObject (set by the UI event system).
    using UiLocator = std::function<std::optional<Vec2>(std::string_view object_name)>;
    void set_ui_locator(UiLocator locator) { locator_ = std::move(locator); }
    // Where a scripted Type goes (set by the UI event system: the field being edited, whose edit the
    // text then ends); false when no field is being edited.
    using TextSink = std::function<bool(std::string_view utf8)>;
    void set_text_sink(TextSink sink) { text_sink_ = std::move(sink); }
    // The screen point of a scene object's collider centre for TapWorld, or the reason it has none.
    std::optional<Vec2> locate_world(std::string_view object_name, std::string& why) const;
    // The same for HoldWorld: an object without a collider of its own is located by the middle of its
    // parts' colliders (or its position), and one off screen on the screen's edge toward it.
    std::optional<Vec2> locate_world_point(std::string_view object_name, std::string& why) const;
    // Where a HoldWorld's touch goes: `below` screen pixels under that point, not under the bottom edge.
    std::optional<Vec2> locate_held_point(std::string_view object_name, float below, std::string& why) const;

    void begin_frame() override;

private:
    enum class EvKind { Down, Move, Up, Cancel, MouseDown, MouseUp, MouseMove, KeyDown, KeyUp };
    struct Event {
        EvKind kind;
        int id = 0;  // touch id, or mouse button index
        Vec2 pos{0.0f};
        Key key = Key::None;
    };
    struct ButtonState {
        bool held = false, pressed = false, released = false;
    };
    static std::size_t idx(MouseButton b) { return static_cast<std::size_t>(b); }
    // Scripted positions are given on a screen of this size.
    static constexpr Vec2 kScriptScreen{1920.0f, 1080.0f};
    Vec2 script_point(const Vec2& p) const;
    void queue_action(const InputAction& a);
    bool apply(const Event& e);  // false: must wait for the next frame
    std::optional<Vec2> project(std::string_view object_name, bool hold, std::string& why) const;
    void follow_holds();  // moves the touches HoldWorld holds onto their objects
    void release_due_holds();  // lets go of the touches whose hold time is over
    struct WorldHold {
        std::string target;
        int touch = 0;
        double until = 0.0;  // unscaled clock
        Vec2 last{0.0f};
        float below = 0.0f;  // screen pixels under the object
    };
    std::vector<WorldHold> holds_;
    Touch* touch_by_id(int id);

    Game& game_;
    std::vector<Touch> touches_;
    ButtonState mouse_[3];
    Vec2 mouse_pos_{0.0f};
    ButtonState keys_[static_cast<std::size_t>(Key::Count)];
    std::vector<Event> pending_;
    std::deque<InputAction> script_;  // ordered by due time / frame
    UiLocator locator_;
    TextSink text_sink_;
};

}  // namespace pf
