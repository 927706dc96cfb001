/*
 * Turns key state into touch events for Input. A table holds at most one binding per key, and
 * frame() compares the touches that the held zone keys ask for with the touches already down, then
 * pushes only the differences. Button keys skip that comparison and push a down and an up
 * together. Unbinding changes the table alone; the next frame() lifts a touch whose key has gone.
 */
#include "platform/host/key_bindings.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"
#include "platform/ui/event_system.hpp"

namespace pf {

// Adding an entry can move the others in memory, so a pointer from find() must not be kept across
// a bind call.
KeyBinding& KeyBindings::slot(Key key) {
    for (KeyBinding& b : bindings_)
        if (b.key == key) return b;
    bindings_.push_back({});
    bindings_.back().key = key;
    return bindings_.back();
}

const KeyBinding* KeyBindings::find(Key key) const {
    for (const KeyBinding& b : bindings_)
        if (b.key == key) return &b;
    return nullptr;
}

// Both refusals come before slot(), so a refused call leaves an earlier binding of the key as it
// was.
bool KeyBindings::bind_touch_zone(Key key, const Vec2& fraction, int touch_id, float view_aspect) {
    if (key == Key::None || key == Key::Count) return false;
    if (touch_id < 0 && touch_id != kOwnTouch) return false;
    KeyBinding& b = slot(key);
    b.kind = KeyBinding::Kind::TouchZone;
    b.zone = {clamp01(fraction.x), clamp01(fraction.y)};
    b.view_aspect = view_aspect > 0.0f && std::isfinite(view_aspect) ? view_aspect : 0.0f;
    b.buttons.clear();
    // Binding again draws a new id, so if the key is held at that moment, frame() presses the new
    // touch and lifts the old one.
    b.touch_id = touch_id == kOwnTouch ? next_touch_++ : touch_id;
    return true;
}

bool KeyBindings::bind_button(Key key, std::string_view object_name) {
    return bind_buttons(key, {std::string(object_name)});
}

bool KeyBindings::bind_buttons(Key key, std::vector<std::string> object_names) {
    if (key == Key::None || key == Key::Count || object_names.empty()) return false;
    KeyBinding& b = slot(key);
    b.kind = KeyBinding::Kind::Button;
    b.buttons = std::move(object_names);
    b.touch_id = next_touch_++;
    return true;
}

void KeyBindings::unbind(Key key) {
    std::erase_if(bindings_, [key](const KeyBinding& b) { return b.key == key; });
}

void KeyBindings::clear() { bindings_.clear(); }

void KeyBindings::tap(const KeyBinding& b) {
    auto* events = game_.find_system<EventSystem>();
    for (const std::string& name : b.buttons) {
        if (const std::optional<Vec2> at = events ? events->locate(name) : std::nullopt) {
            Input& input = game_.system<Input>();
            // Both events are queued at once; Input keeps the up back until the frame after the
            // down.
            input.push_touch_down(b.touch_id, *at);
            input.push_touch_up(b.touch_id, *at);
            return;
        }
    }
    // None of them is shown: the key's action does not exist in the current view, so it does nothing.
}

void KeyBindings::frame(double) {
    // An empty table is not enough to stop here: after clear() the touches in held_ still have to
    // be lifted.
    if (bindings_.empty() && held_.empty()) return;
    Input& input = game_.system<Input>();
    const Vec2 screen = input.screen_size();

    // Zone keys: the order they went down in, so a shared touch sits where the last one points.
    std::erase_if(zone_presses_, [&](Key k) {
        const KeyBinding* b = find(k);
        return !b || b->kind != KeyBinding::Kind::TouchZone || !input.key_held(k);
    });
    for (const KeyBinding& b : bindings_) {
        if (b.kind == KeyBinding::Kind::Button) {
            if (input.key_pressed(b.key)) tap(b);
        } else if (input.key_held(b.key) &&
                   std::find(zone_presses_.begin(), zone_presses_.end(), b.key) == zone_presses_.end()) {
            zone_presses_.push_back(b.key);
        }
    }
    // Where each held touch should be: at the last pressed key of its id.
    std::vector<Held> wanted;
    for (Key k : zone_presses_) {
        const KeyBinding* b = find(k);
        // With view_aspect 1.5 and zone.x 0.1, a 2000x1000 screen gives 1000 - 0.4 * 1.5 * 1000 =
        // 400, and a 1000x1000 screen gives -100, beyond the left edge.
        const float x = b->view_aspect > 0.0f ? screen.x * 0.5f + (b->zone.x - 0.5f) * b->view_aspect * screen.y
                                               : b->zone.x * screen.x;
        const Vec2 p{x, b->zone.y * screen.y};
        auto it = std::find_if(wanted.begin(), wanted.end(), [&](const Held& h) { return h.touch_id == b->touch_id; });
        if (it == wanted.end()) wanted.push_back({b->touch_id, p});
        else it->at = p;
    }
    for (const Held& w : wanted) {
        auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.touch_id == w.touch_id; });
        if (it == held_.end()) {
            input.push_touch_down(w.touch_id, w.at);
            held_.push_back(w);
        } else if (it->at != w.at) {
            // The point changes when the window is resized or when another key sharing the touch
            // takes over.
            input.push_touch_move(w.touch_id, w.at);
            it->at = w.at;
        }
    }
    for (auto it = held_.begin(); it != held_.end();) {
        const bool still = std::any_of(wanted.begin(), wanted.end(), [&](const Held& w) { return w.touch_id == it->touch_id; });
        if (still) {
            ++it;
            continue;
        }
        input.push_touch_up(it->touch_id, it->at);
        it = held_.erase(it);
    }
}

void KeyBindings::scene_unloading() {
    if (held_.empty()) return;
    Input& input = game_.system<Input>();
    // zone_presses_ is emptied too, so a bound key that stays down counts as a new press in the
    // next frame() and gets its touch back.
    for (const Held& h : held_) input.push_touch_cancel(h.touch_id);
    held_.clear();
    zone_presses_.clear();
}

}  // namespace pf
