/*
 * Queues touch, mouse, key and scripted events and turns them, once a frame, into the touch list
 * and button states that the game reads. begin_frame() ages last frame's phases, releases holds
 * that are due, queues due script actions, moves the remaining holds and then applies the queue in
 * order. apply() can put an event off, and later events from the same source then wait with it, so
 * a press is visible for a frame before its release. Touch 0 doubles as the left mouse button. The
 * script parser at the end only builds actions; Input::script() schedules them.
 */
#include "platform/input/input.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/core/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"

namespace pf {

// ---------------------------------------------------------------- key names

namespace {
// Indexed by the numeric value of Key, so the names must stand in the enum's order. A key added to
// the enum needs its name at the same place here.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames{
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Space", "Enter", "Escape",
    "Backspace", "Tab", "Left", "Right", "Up", "Down", "Shift", "Control", "F1", "F2", "F3", "F4", "F5", "F6",
    "F7", "F8", "F9", "F10", "F11", "F12",
};

// The casts to unsigned char matter because std::tolower is undefined for negative char values.
bool iequal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}
}  // namespace

std::string_view key_name(Key k) {
    auto i = static_cast<std::size_t>(k);
    // Values past the table, Key::Count included, read as "None".
    return i < kKeyNames.size() ? kKeyNames[i] : "None";
}

Key key_from_name(std::string_view name) {
    // Starts past "None", which serves as the answer for an unknown name.
    for (std::size_t i = 1; i < kKeyNames.size(); ++i)
        if (iequal(kKeyNames[i], name)) return static_cast<Key>(i);
    return Key::None;
}

// ---------------------------------------------------------------- Input

Input::Input(Game& game) : game_(game) {}

// The pointer leads into touches_, so it holds only until a touch is added or dropped.
const Touch* Input::find_touch(int id) const {
    for (const Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

Touch* Input::touch_by_id(int id) {
    for (Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

bool Input::touch_over_ui(int id) const {
    const Touch* t = find_touch(id);
    return t && t->over_ui;
}

void Input::mark_over_ui(int id) {
    // The mark lasts as long as the touch does: begin_frame() resets phase and delta but not this
    // flag.
    if (Touch* t = touch_by_id(id)) t->over_ui = true;
}

Vec2 Input::screen_size() const {
    const Screen& s = game_.system<Screen>();
    return {static_cast<float>(s.width()), static_cast<float>(s.height())};
}

void Input::set_screen_size(float w, float h) {
    // A size below one pixel, infinite or NaN is ignored and the last size stays. Fractions are
    // rounded, so 1279.6 becomes 1280.
    if (w >= 1.0f && h >= 1.0f && std::isfinite(w) && std::isfinite(h))
        game_.system<Screen>().set_size(static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
}

// The push calls only queue. The touch list and button states change when begin_frame() applies
// the queue, in the order of the calls.
void Input::push_touch_down(int id, const Vec2& pos) { pending_.push_back({EvKind::Down, id, pos}); }
void Input::push_touch_move(int id, const Vec2& pos) { pending_.push_back({EvKind::Move, id, pos}); }
void Input::push_touch_up(int id, const Vec2& pos) { pending_.push_back({EvKind::Up, id, pos}); }
void Input::push_touch_cancel(int id) { pending_.push_back({EvKind::Cancel, id, {}}); }
void Input::push_mouse_button(MouseButton b, bool down, const Vec2& pos) {
    // The left button is touch 0; touch 0 drives the mouse state in turn.
    if (b == MouseButton::Left)
        pending_.push_back({down ? EvKind::Down : EvKind::Up, 0, pos});
    else
        pending_.push_back({down ? EvKind::MouseDown : EvKind::MouseUp, static_cast<int>(b), pos});
}
void Input::push_mouse_move(const Vec2& pos) { pending_.push_back({EvKind::MouseMove, 0, pos}); }
void Input::push_key(Key k, bool down) {
    // Neither value is a real key, and apply() uses the key as an index into keys_.
    if (k == Key::None || k == Key::Count) return;
    pending_.push_back({down ? EvKind::KeyDown : EvKind::KeyUp, 0, {}, k});
}

void Input::script(const InputAction& a) {
    // Kept in due order; equal times keep the order they were given in.
    auto due_before = [](const InputAction& x, const InputAction& y) {
        if ((x.frame >= 0) != (y.frame >= 0)) return false;  // frame-ordered and timed actions interleave as given
        return x.frame >= 0 ? x.frame < y.frame : x.time < y.time;
    };
    // Walks back from the end past actions due later. With times 1 and 3 queued, a new 2 goes
    // between them and a second 3 goes after the first. An action ordered by the other clock stops
    // the walk, so a timed action added after a frame action stays behind it.
    auto it = script_.end();
    while (it != script_.begin() && due_before(a, *(it - 1))) --it;
    script_.insert(it, a);
}

void Input::script(const std::vector<InputAction>& actions) {
    for (const InputAction& a : actions) script(a);
}

Vec2 Input::script_point(const Vec2& p) const {
    const Vec2 screen = screen_size();
    // Each axis scales on its own, so a point halfway across the script screen lands halfway
    // across the real one, whatever its shape.
    return {p.x * screen.x / kScriptScreen.x, p.y * screen.y / kScriptScreen.y};
}

void Input::queue_action(const InputAction& act) {
    InputAction a = act;
    // Converted when the action comes due, not when it is scripted, so the screen size of that
    // moment counts.
    if (a.on_script_screen) a.position = script_point(a.position);
    switch (a.kind) {
        case InputAction::Kind::TouchDown: pending_.push_back({EvKind::Down, a.touch, a.position}); break;
        case InputAction::Kind::TouchMove: pending_.push_back({EvKind::Move, a.touch, a.position}); break;
        case InputAction::Kind::TouchUp: pending_.push_back({EvKind::Up, a.touch, a.position}); break;
        case InputAction::Kind::TouchCancel: pending_.push_back({EvKind::Cancel, a.touch, a.position}); break;
        case InputAction::Kind::Tap:
            // The up is queued with the down but takes effect a frame later, since apply() puts
            // off the release of a touch that has just begun.
            pending_.push_back({EvKind::Down, a.touch, a.position});
            pending_.push_back({EvKind::Up, a.touch, a.position});
            break;
        case InputAction::Kind::TapObject: {
            // Having no locator counts as not finding the object. The failed tap is logged and
            // dropped, and the script goes on.
            std::optional<Vec2> p = locator_ ? locator_(a.target) : std::nullopt;
            if (!p) {
                log_error("Scripted tap: no UI object \"" + a.target + "\" to tap");
                break;
            }
            pending_.push_back({EvKind::Down, a.touch, *p});
            pending_.push_back({EvKind::Up, a.touch, *p});
            break;
        }
        case InputAction::Kind::TapWorld: {
            std::string why;
            std::optional<Vec2> p = locate_world(a.target, why);
            if (!p) {
                log_error("Scripted tap: \"" + a.target + "\" " + why);
                break;
            }
            pending_.push_back({EvKind::Down, a.touch, *p});
            pending_.push_back({EvKind::Up, a.touch, *p});
            break;
        }
        case InputAction::Kind::HoldWorld: {
            std::string why;
            // The offset is given in script screen pixels. On a screen twice as high as the
            // script's, 40 becomes 80.
            const float below = a.below * screen_size().y / kScriptScreen.y;
            std::optional<Vec2> p = locate_held_point(a.target, below, why);
            if (!p) {
                log_error("Scripted hold: \"" + a.target + "\" " + why);
                break;
            }
            // A new hold of a touch that is still held takes it over (its down moves the touch).
            std::erase_if(holds_, [&](const WorldHold& h) { return h.touch == a.touch; });
            pending_.push_back({EvKind::Down, a.touch, *p});
            // The end is counted from the moment the hold starts, on the unscaled clock: started
            // at 2.0 with a hold of 1.5, it ends at 3.5. The offset is stored already scaled.
            holds_.push_back({a.target, a.touch, game_.time().real_time + a.hold, *p, below});
            break;
        }
        case InputAction::Kind::Type:
            // Typing bypasses the event queue: the text goes straight to the sink, which answers
            // false when it has no use for it.
            if (!text_sink_ || !text_sink_(a.target)) log_error("Scripted typing: no field is being edited");
            break;
        case InputAction::Kind::KeyDown: push_key(a.key, true); break;
        case InputAction::Kind::KeyUp: push_key(a.key, false); break;
        case InputAction::Kind::KeyPress:
            push_key(a.key, true);
            push_key(a.key, false);
            break;
    }
}

// The strict search, for taps: the object needs a collider of its own and its point must be on
// screen.
std::optional<Vec2> Input::locate_world(std::string_view name, std::string& why) const {
    return project(name, false, why);
}

// The lenient search, for holds: a collider is optional, and a point off screen is moved to the
// screen's edge.
std::optional<Vec2> Input::locate_world_point(std::string_view name, std::string& why) const {
    return project(name, true, why);
}

std::optional<Vec2> Input::locate_held_point(std::string_view name, float below, std::string& why) const {
    std::optional<Vec2> p = locate_world_point(name, why);
    // y grows upward, so subtracting moves the finger down. It stops at the bottom edge: a point
    // at 30 with an offset of 50 gives 0.
    if (p) p->y = std::max(p->y - below, 0.0f);
    return p;
}

// On failure `why` is worded to follow the object's name in a log line, as in "Crate" is off
// screen.
std::optional<Vec2> Input::project(std::string_view name, bool hold, std::string& why) const {
    Object* o = game_.find(name);
    if (!o) {
        why = "is not in the scene";
        return std::nullopt;
    }
    const Collider* collider = o->get_component<Collider>();
    if (!collider && !hold) {
        why = "has no collider";
        return std::nullopt;
    }
    std::vector<Camera*> cameras;
    cameras_by_depth(game_, cameras);
    if (cameras.empty()) {
        why = "cannot be seen: no camera";
        return std::nullopt;
    }
    // The collider's centre is in the object's own space and has to be transformed. Without a
    // collider the object's position is the fallback, used when its children have none either.
    Vec3 at = collider ? o->transform_point(collider->center()) : o->position();
    if (!collider) {
        // A held object made of parts (a building): the middle of its parts' colliders.
        std::vector<Collider*> parts;
        o->get_components_in_children(parts);
        if (!parts.empty()) {
            at = Vec3(0.0f);
            // Each centre is transformed by the object its collider sits on, not by the parent.
            // Centres at x 2 and 6 average to 4.
            for (const Collider* c : parts) at += c->object().transform_point(c->center());
            at /= static_cast<float>(parts.size());
        }
    }
    // When there are several cameras, only the last in depth order is used for the projection.
    const Vec3 p = cameras.back()->world_to_screen_point(at);
    const Vec2 screen = screen_size();
    // The right and top edges are exclusive: on a screen 800 wide, x = 799.5 is on it and 800 is
    // not.
    if (p.z > 0.0f && p.x >= 0.0f && p.y >= 0.0f && p.x < screen.x && p.y < screen.y) return Vec2(p.x, p.y);
    if (!hold) {
        why = "is off screen";
        return std::nullopt;
    }
    // A held finger off screen stays on the screen's edge toward the object, as a player drags toward
    // what the view has lost (behind the camera the projection is mirrored).
    const Vec2 centre = screen * 0.5f;
    Vec2 d = (Vec2(p.x, p.y) - centre) * (p.z > 0.0f ? 1.0f : -1.0f);
    // A point behind the camera can project exactly onto the centre, which gives no direction.
    // Down is used instead, because a zero vector would make k infinite and the result NaN.
    if (d == Vec2(0.0f)) d = {0.0f, -1.0f};
    const Vec2 half = centre - Vec2(1.0f);
    // Scales d until it first meets a border one pixel inside the screen. On 800x600 a point at
    // (1200, 300) in front of the camera gives d = (800, 0), half = (399, 299) and k = 399 / 800,
    // so the finger sits at (799, 300). An axis without movement sets no limit, hence INFINITY.
    const float k = std::min(std::abs(d.x) > 0.0f ? half.x / std::abs(d.x) : INFINITY,
                             std::abs(d.y) > 0.0f ? half.y / std::abs(d.y) : INFINITY);
    return centre + d * k;
}

// False means "not yet": begin_frame() keeps the event for the next frame. An event that has
// nothing to act on returns true and is thereby dropped.
bool Input::apply(const Event& e) {
    auto mouse_follow = [this](const Touch& t) {
        if (t.id == 0) mouse_pos_ = t.position;
    };
    switch (e.kind) {
        case EvKind::Down: {
            if (Touch* t = touch_by_id(e.id); t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
                // A second down of a held touch moves it.
                return apply({EvKind::Move, e.id, e.pos});
            }
            if (touch_by_id(e.id)) return false;  // ended this frame: the new touch begins next frame
            touches_.push_back({e.id, e.pos, Vec2(0.0f), TouchPhase::Began, false});
            mouse_follow(touches_.back());
            // Touch 0 is mirrored into the left mouse button here and on its release, so code
            // reading the mouse sees the primary touch.
            if (e.id == 0) {
                mouse_[0].held = true;
                mouse_[0].pressed = true;
            }
            return true;
        }
        case EvKind::Move: {
            Touch* t = touch_by_id(e.id);
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
                // With no touch 0 on the list the move only carries the pointer along. A touch 0
                // that ended this frame is left where it ended.
                if (e.id == 0 && !t) mouse_pos_ = e.pos;
                return true;
            }
            // Adds up over the frame: moves from 10 to 14 and on to 19 leave a delta of 9.
            // begin_frame() sets it back to zero.
            t->delta += e.pos - t->position;
            t->position = e.pos;
            // A touch in its first frame stays Began even if it moves, so the game does not miss
            // the start.
            if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            mouse_follow(*t);
            return true;
        }
        case EvKind::Up:
        case EvKind::Cancel: {
            Touch* t = touch_by_id(e.id);
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
            if (t->phase == TouchPhase::Began) return false;  // Began holds for one whole frame
            // A cancel pushed by push_touch_cancel() carries no real position, so the touch stays
            // at its last point.
            if (e.kind == EvKind::Up) {
                t->delta += e.pos - t->position;
                t->position = e.pos;
            }
            t->phase = e.kind == EvKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            mouse_follow(*t);
            if (e.id == 0) {
                mouse_[0].held = false;
                mouse_[0].released = true;
            }
            return true;
        }
        case EvKind::MouseDown:
        case EvKind::MouseUp: {
            ButtonState& b = mouse_[static_cast<std::size_t>(e.id)];
            const bool down = e.kind == EvKind::MouseDown;
            // A button already in the wanted state is left alone, so a repeated down does not
            // raise pressed again.
            if (down == b.held) return true;
            if (!down && b.pressed) return false;  // pressed this frame: release next frame
            b.held = down;
            (down ? b.pressed : b.released) = true;
            mouse_pos_ = e.pos;
            return true;
        }
        case EvKind::MouseMove:
            // While touch 0 exists the mouse drags it, and the pointer follows through the touch.
            if (!touch_by_id(0)) mouse_pos_ = e.pos;
            else return apply({EvKind::Move, 0, e.pos});
            return true;
        case EvKind::KeyDown:
        case EvKind::KeyUp: {
            ButtonState& k = keys_[static_cast<std::size_t>(e.key)];
            const bool down = e.kind == EvKind::KeyDown;
            if (down == k.held) return true;
            // Pressed in this same frame, so the release waits and the game gets one frame with
            // the key held.
            if (!down && k.pressed) return false;
            k.held = down;
            (down ? k.pressed : k.released) = true;
            return true;
        }
    }
    return true;
}

void Input::begin_frame() {
    // 1. Last frame's phases move on.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        // A touch that began last frame becomes Stationary too. A move applied later in this call
        // turns it to Moved.
        t.phase = TouchPhase::Stationary;
        t.delta = Vec2(0.0f);
    }
    // pressed and released last one frame; held stays until an opposite event.
    for (ButtonState& b : mouse_) b.pressed = b.released = false;
    for (ButtonState& k : keys_) k.pressed = k.released = false;

    // 2. Holds that are due let go first, so that a hold starting in the frame an earlier one ends
    // begins its own touch (next frame) instead of being ended by the earlier one's release.
    release_due_holds();

    // Scripted actions that are due join the host's events. Their times run on the unscaled clock,
    // so a script goes on while the game is paused or slowed.
    const Time& time = game_.time();
    while (!script_.empty()) {
        const InputAction& a = script_.front();
        // The small tolerance absorbs rounding in a clock that sums frame times: ten steps of 0.1
        // add up to slightly less than 1.0, yet an action at 1.0 should run then.
        const bool due =
            a.frame >= 0 ? static_cast<std::uint64_t>(a.frame) <= time.frame : a.time <= time.real_time + 1e-9;
        // Only the front is tested, so an action that is not due holds back those queued behind
        // it.
        if (!due) break;
        // Copied before the pop, because `a` refers to the element being removed.
        InputAction act = a;
        script_.pop_front();
        queue_action(act);
    }

    // Runs after the script actions, so the move of a hold started just now lands behind its own
    // down in the queue.
    follow_holds();

    // 3. Apply events in order. Once one must wait for the next frame (a release in the frame of its
    // press), every later event of the same touch, button or key waits with it.
    std::vector<Event> later;
    // Names what an event acts on as a group and an id. Mouse movement shares {0, 0} with touch 0,
    // because apply() may turn it into a move of that touch and it must not overtake a waiting
    // release.
    auto source = [](const Event& e) -> std::pair<int, int> {
        switch (e.kind) {
            case EvKind::Down:
            case EvKind::Move:
            case EvKind::Up:
            case EvKind::Cancel: return {0, e.id};
            case EvKind::MouseMove: return {0, 0};
            case EvKind::MouseDown:
            case EvKind::MouseUp: return {1, e.id};
            case EvKind::KeyDown:
            case EvKind::KeyUp: return {2, static_cast<int>(e.key)};
        }
        return {3, 0};
    };
    // Take down, up, down of touch 5 queued together. The first down begins the touch; the up is
    // put off, which blocks {0, 5}, so the second down waits too. Next frame the up ends the
    // touch, but the down is put off since the ended touch is still listed. In the third frame
    // that touch is gone and the new one begins. Other sources are not delayed meanwhile.
    std::vector<std::pair<int, int>> blocked;
    std::vector<Event> events;
    // Leaves pending_ empty, so the loop never runs over a list that is being added to.
    events.swap(pending_);
    for (const Event& e : events) {
        auto src = source(e);
        if (std::find(blocked.begin(), blocked.end(), src) != blocked.end() || !apply(e)) {
            if (std::find(blocked.begin(), blocked.end(), src) == blocked.end()) blocked.push_back(src);
            later.push_back(e);
        }
    }
    // Events pushed while applying (none today) come after the held-back ones.
    later.insert(later.end(), pending_.begin(), pending_.end());
    pending_.swap(later);
}

void Input::release_due_holds() {
    const double now = game_.time().real_time;
    std::erase_if(holds_, [&](const WorldHold& h) {
        if (now < h.until - 1e-9) return false;
        // Lets go at the last followed point without looking the object up again, so the release
        // works even if the object is gone.
        pending_.push_back({EvKind::Up, h.touch, h.last});
        return true;
    });
}

void Input::follow_holds() {
    for (auto it = holds_.begin(); it != holds_.end(); ++it) {
        std::string why;
        // When the object can no longer be located, the finger rests at its last point until the
        // hold runs out.
        if (std::optional<Vec2> p = locate_held_point(it->target, it->below, why)) it->last = *p;
        // Pushed each frame even if the point is the same, so after its first frame a hold reads
        // as Moved, with zero delta over a still object.
        pending_.push_back({EvKind::Move, it->touch, it->last});
    }
}

// ---------------------------------------------------------------- scripts

namespace {
// The words are views into the line, not copies. They must not outlive its text, and rest_after()
// in the parser relies on their addresses.
std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> w;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        std::size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
        // Trailing blanks leave i and j both at the end, and no empty word is added.
        if (j > i) w.push_back(line.substr(i, j - i));
        i = j;
    }
    return w;
}

bool to_double(std::string_view s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole word has to be a finite number: "1.5" passes, "1.5s", "inf" and "nan" do not.
    // `out` may have been written even when this returns false.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool to_int(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Refuses trailing characters, as in "7x", and values that do not fit an int.
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

// All or nothing: actions gather in `parsed` and reach `out` only when the whole text is good.
// Returns the message for the first bad line, or nullopt on success.
std::optional<std::string> parse_input_script(std::string_view text, std::vector<InputAction>& out) {
    std::vector<InputAction> parsed;
    std::size_t line_no = 0;
    std::size_t pos = 0;
    // The last line sets pos to size + 1, which ends the loop. Text ending in a newline gives one
    // more, empty line, which is skipped.
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++line_no;
        // A comment may start anywhere in a line, so an object name or typed text cannot contain
        // '#'.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto w = split_words(line);
        if (w.empty()) continue;
        const std::string where = "input script line " + std::to_string(line_no) + ": ";
        InputAction a;
        if (!to_double(w[0], a.time) || a.time < 0.0) return where + "expected a time in seconds, got \"" + std::string(w[0]) + "\"";
        if (w.size() < 2) return where + "an action is missing after the time";
        const std::string_view act = w[1];
        // Shared by the actions that take a point. "2.5 tap 400 300 1" makes five words: time 2.5,
        // position (400, 300) on the script screen and touch 1. Without the fifth word the touch
        // id keeps its default.
        auto point = [&](InputAction::Kind kind) -> std::optional<std::string> {
            a.kind = kind;
            if (w.size() != 4 && w.size() != 5) return where + std::string(act) + " takes <x> <y> [touch id]";
            double x = 0.0, y = 0.0;
            if (!to_double(w[2], x) || !to_double(w[3], y)) return where + "bad coordinates";
            a.position = Vec2(static_cast<float>(x), static_cast<float>(y));
            a.on_script_screen = true;
            if (w.size() == 5 && (!to_int(w[4], a.touch) || a.touch < 0)) return where + "bad touch id \"" + std::string(w[4]) + "\"";
            return std::nullopt;
        };
        // The rest of the line after one of its words, trimmed.
        auto rest_after = [&](std::string_view word) {
            // `word` must be a view into `line`, since its offset comes from the two addresses.
            // For "3 tap-ui  Start Button" the rest after the action is "Start Button", inner
            // space kept.
            std::string_view rest = line.substr(static_cast<std::size_t>(word.data() - line.data()) + word.size());
            while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
            while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.remove_suffix(1);
            return rest;
        };
        std::optional<std::string> err;
        if (act == "down") err = point(InputAction::Kind::TouchDown);
        else if (act == "move") err = point(InputAction::Kind::TouchMove);
        else if (act == "up") err = point(InputAction::Kind::TouchUp);
        else if (act == "tap") err = point(InputAction::Kind::Tap);
        else if (act == "tap-ui" || act == "tap-world" || act == "type") {
            a.kind = act == "tap-ui" ? InputAction::Kind::TapObject
                                     : (act == "tap-world" ? InputAction::Kind::TapWorld : InputAction::Kind::Type);
            // The name or text is the rest of the line (names may hold spaces).
            const std::string_view rest = rest_after(act);
            if (rest.empty()) return where + std::string(act) + (act == "type" ? " takes a text" : " takes an object name");
            a.target = std::string(rest);
        } else if (act == "hold-world") {
            a.kind = InputAction::Kind::HoldWorld;
            // "1 hold-world 2 Red Barn" starts at 1 second and holds "Red Barn" for 2 seconds. The
            // name begins after the duration, so it may contain spaces.
            if (w.size() < 4 || !to_double(w[2], a.hold) || a.hold <= 0.0)
                return where + "hold-world takes <seconds held> <object name>";
            a.target = std::string(rest_after(w[2]));
            if (a.target.empty()) return where + "hold-world takes <seconds held> <object name>";
        } else if (act == "hold-world-below") {
            a.kind = InputAction::Kind::HoldWorld;
            const std::string usage = "hold-world-below takes <seconds held> <pixels> <object name>";
            double below = 0.0;
            // Two numbers come before the name: "5 hold-world-below 2 40 Crate" holds for 2
            // seconds, 40 script pixels below the object. An offset of 0 is allowed, a duration of
            // 0 is not.
            if (w.size() < 5 || !to_double(w[2], a.hold) || a.hold <= 0.0 || !to_double(w[3], below) || below < 0.0)
                return where + usage;
            a.below = static_cast<float>(below);
            a.target = std::string(rest_after(w[3]));
            if (a.target.empty()) return where + usage;
        } else if (act == "key" || act == "keydown" || act == "keyup") {
            a.kind = act == "key" ? InputAction::Kind::KeyPress
                                  : (act == "keydown" ? InputAction::Kind::KeyDown : InputAction::Kind::KeyUp);
            if (w.size() != 3) return where + std::string(act) + " takes one key name";
            a.key = key_from_name(w[2]);
            // Case does not matter, so "space" finds Space. None stands for no match, so writing
            // "None" as the key is refused as well.
            if (a.key == Key::None) return where + "unknown key \"" + std::string(w[2]) + "\"";
        } else {
            return where + "unknown action \"" + std::string(act) + "\"";
        }
        if (err) return err;
        parsed.push_back(std::move(a));
    }
    out.insert(out.end(), parsed.begin(), parsed.end());
    return std::nullopt;
}

}  // namespace pf
