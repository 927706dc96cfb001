#include "platform/host/key_bindings.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/ui/event_system.hpp"

namespace pf {

KeyBinding* KeyBindings::slot(Key key) {
    for (KeyBinding& b : bindings_)
        if (b.key == key) return &b;
    return nullptr;
}

const KeyBinding* KeyBindings::find(Key key) const {
    for (const KeyBinding& b : bindings_)
        if (b.key == key) return &b;
    return nullptr;
}

bool KeyBindings::bind_touch_zone(Key key, const Vec2& fraction) {
    if (key == Key::None || key == Key::Count) return false;
    KeyBinding* b = slot(key);
    if (!b) {
        bindings_.push_back({});
        b = &bindings_.back();
        b->touch_id = next_touch_++;
    }
    b->key = key;
    b->kind = KeyBinding::Kind::TouchZone;
    b->zone = {clamp01(fraction.x), clamp01(fraction.y)};
    b->button.clear();
    return true;
}

bool KeyBindings::bind_button(Key key, std::string_view object_name) {
    if (key == Key::None || key == Key::Count) return false;
    KeyBinding* b = slot(key);
    if (!b) {
        bindings_.push_back({});
        b = &bindings_.back();
        b->touch_id = next_touch_++;
    }
    b->key = key;
    b->kind = KeyBinding::Kind::Button;
    b->button = std::string(object_name);
    return true;
}

void KeyBindings::unbind(Key key) {
    std::erase_if(bindings_, [key](const KeyBinding& b) { return b.key == key; });
}

void KeyBindings::clear() { bindings_.clear(); }

void KeyBindings::frame(double) {
    if (bindings_.empty() && held_.empty()) return;
    Input& input = game_.system<Input>();
    const Vec2 screen = input.screen_size();
    for (const KeyBinding& b : bindings_) {
        if (b.kind == KeyBinding::Kind::TouchZone) {
            const Vec2 p{b.zone.x * screen.x, b.zone.y * screen.y};
            const bool holding = std::find(held_.begin(), held_.end(), b.touch_id) != held_.end();
            if (input.key_held(b.key) && !holding) {
                input.push_touch_down(b.touch_id, p);
                held_.push_back(b.touch_id);
            } else if (!input.key_held(b.key) && holding) {
                input.push_touch_up(b.touch_id, p);
                std::erase(held_, b.touch_id);
            }
        } else if (input.key_pressed(b.key)) {
            auto* events = game_.find_system<EventSystem>();
            const std::optional<Vec2> at = events ? events->locate(b.button) : std::nullopt;
            if (!at) {
                log_once("key-button:" + b.button, "Key " + std::string(key_name(b.key)) + ": no UI object named \"" +
                                                       b.button + "\" to tap");
                continue;
            }
            input.push_touch_down(b.touch_id, *at);
            input.push_touch_up(b.touch_id, *at);
        }
    }
    // Zone touches whose binding went away are let go.
    for (auto it = held_.begin(); it != held_.end();) {
        const bool bound = std::any_of(bindings_.begin(), bindings_.end(), [&](const KeyBinding& b) {
            return b.touch_id == *it && b.kind == KeyBinding::Kind::TouchZone;
        });
        if (!bound) {
            input.push_touch_cancel(*it);
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
}

void KeyBindings::scene_unloading() {
    if (held_.empty()) return;
    Input& input = game_.system<Input>();
    for (int id : held_) input.push_touch_cancel(id);
    held_.clear();
}

}  // namespace pf
