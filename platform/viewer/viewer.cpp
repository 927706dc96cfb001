/*
 * Connects the game to a real window: events go in as game input, and the game's state comes out
 * as a picture and sound. A frame runs poll_events(), then draw(), then show(), with the game's
 * own update left to the caller. sync_screen() keeps the window, Screen and Input in agreement
 * about size, and is called after opening, after events and before drawing. The code works with
 * two sizes, framebuffer pixels for drawing and window pixels for the game, linked by
 * pixel_ratio_. Sound is optional: when no device opens, everything else still runs.
 */
#include "platform/viewer/viewer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/input_field.hpp"

namespace pf::viewer {
namespace {

// Positional sounds fade with distance: full at the listener, half at this distance.
constexpr float kHalfVolumeDistance = 30.0f;

SoundKind sound_kind(ClipKind k) {
    switch (k) {
    case ClipKind::Explosion: return SoundKind::Explosion;
    case ClipKind::Gun: return SoundKind::Gun;
    case ClipKind::Engine: return SoundKind::Engine;
    case ClipKind::Alarm: return SoundKind::Alarm;
    case ClipKind::Voice: return SoundKind::Voice;
    case ClipKind::Music: return SoundKind::Music;
    case ClipKind::Ui: return SoundKind::Ui;
    case ClipKind::Effect: return SoundKind::Effect;
    }
    // Reached only by a value outside the listed kinds.
    return SoundKind::Effect;
}

// The three ranges are mapped by offset, so Key must list its letters, digits and function keys in
// unbroken order. Keys without a match give Key::None, which poll_events() drops.
Key key_of(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return Key::Control;
    default: return Key::None;
    }
}

}  // namespace

Viewer::~Viewer() { close(); }

bool Viewer::open(int width, int height, std::string& error) {
    if (open_) return true;
    // Keeps SDL from turning touches into mouse events and the reverse; otherwise one tap would
    // reach the game twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The window comes first, because the renderer and painter need its GL context.
    if (!window_.open("payload", width, height, error)) return false;
    if (!renderer_.init(error) || !painter_.init(error)) {
        window_.close();
        return false;
    }
    // Not a reason to fail: sync_sound() checks for an open device on each frame and returns early
    // without one.
    if (!sound_.open(sound_error_)) log_warning("Sound is off: " + sound_error_);
    Screen& screen = game_.system<Screen>();
    SDL_DisplayMode mode;
    // SDL reports a refresh rate of 0 when it does not know it, and 60 is used then.
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0)
        screen.set_native_resolution({mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 60});
    // Requests made up to now count as handled; sync_screen() reacts to later ones.
    resolution_version_ = screen.resolution_version();
    // Window pixels per framebuffer pixel (below 1 on high-DPI displays).
    int ww = 0, wh = 0, fw = 0, fh = 0;
    window_.size(ww, wh);
    window_.drawable_size(fw, fh);
    // Measured once here, since view_size() relies on it later when the window's own size may lag.
    // A window 1280 wide with a framebuffer of 2560 gives 0.5. It must be set before the
    // sync_screen() call below.
    pixel_ratio_ = fw > 0 && ww > 0 ? static_cast<float>(ww) / static_cast<float>(fw) : 1.0f;
    open_ = true;
    sync_screen();
    return true;
}

// The painter and renderer release their GL objects while the window is still there. A second call
// does nothing, so the destructor may follow an explicit close.
void Viewer::close() {
    if (!open_) return;
    sound_.close();
    painter_.shutdown();
    renderer_.shutdown();
    window_.close();
    open_ = false;
}

void Viewer::sync_screen() {
    Screen& screen = game_.system<Screen>();
    // A resolution request from the game: the window follows it.
    if (screen.resolution_version() != resolution_version_) {
        resolution_version_ = screen.resolution_version();
        const Resolution& r = screen.requested_resolution();
        window_.set_fullscreen(screen.fullscreen());
        // The size is applied only in windowed mode; in full screen the requested width and height
        // do not resize the window.
        if (!window_.fullscreen()) window_.resize(r.width, r.height);
    }
    int w = 0, h = 0;
    view_size(w, h);
    // Zero sizes are skipped so the game is not handed an empty screen, and an unchanged size is
    // not set again.
    if (w > 0 && h > 0 && (w != screen.width() || h != screen.height())) screen.set_size(w, h);
    Input& input = game_.system<Input>();
    if (w > 0 && h > 0 && input.screen_size() != Vec2(static_cast<float>(w), static_cast<float>(h)))
        input.set_screen_size(static_cast<float>(w), static_cast<float>(h));
}

void Viewer::view_size(int& w, int& h) const {
    // The framebuffer's size in window pixels. Without a window manager the window's reported size
    // can lag behind a full-screen switch while the framebuffer already has the new size: the picture
    // and the game's screen follow what is really drawn.
    int fw = 0, fh = 0;
    window_.drawable_size(fw, fh);
    w = static_cast<int>(std::lround(static_cast<float>(fw) * pixel_ratio_));
    h = static_cast<int>(std::lround(static_cast<float>(fh) * pixel_ratio_));
}

// SDL's finger ids are arbitrary 64-bit numbers, while the game gets small ones. With ids 1 and 3
// in use, a new finger gets 2. An id becomes free again when poll_events() handles the finger's
// release.
int Viewer::finger_id(std::int64_t finger) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    // Touch 0 is the mouse; fingers take the smallest free id from 1.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
    fingers_.emplace(finger, id);
    return id;
}

// Empties the whole event queue, even after a quit event, and returns false if there was one.
bool Viewer::poll_events() {
    bool running = true;
    Input& input = game_.system<Input>();
    int w = 0, h = 0;
    view_size(w, h);
    const float fh = static_cast<float>(h);
    auto* events = game_.find_system<EventSystem>();
    // Looked up once per call, so text in this batch goes to the field that had focus when the
    // call began.
    InputField* field = events ? events->focused_input() : nullptr;
    // Text entry follows the focused input field.
    if (field && !SDL_IsTextInputActive()) SDL_StartTextInput();
    // SDL sends text events only while text input is active, so it is switched off again once no
    // field has focus.
    if (!field && SDL_IsTextInputActive()) SDL_StopTextInput();

    auto mouse_button = [](Uint8 b, MouseButton& out) {
        if (b == SDL_BUTTON_LEFT) out = MouseButton::Left;
        else if (b == SDL_BUTTON_RIGHT) out = MouseButton::Right;
        else if (b == SDL_BUTTON_MIDDLE) out = MouseButton::Middle;
        else return false;
        return true;
    };
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        case SDL_QUIT: running = false; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            MouseButton b;
            // Events that SDL made up from a touch are skipped, as the finger cases below already
            // handle them.
            if (ev.button.which == SDL_TOUCH_MOUSEID || !mouse_button(ev.button.button, b)) break;
            // SDL counts y from the top and the game from the bottom: in a view 600 high, 10
            // becomes 590.
            input.push_mouse_button(b, ev.type == SDL_MOUSEBUTTONDOWN,
                                    {static_cast<float>(ev.button.x), fh - static_cast<float>(ev.button.y)});
            break;
        }
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
            input.push_mouse_move({static_cast<float>(ev.motion.x), fh - static_cast<float>(ev.motion.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions arrive as fractions of the window: 0.25 across a view of 1280 is
            // 320.
            const Vec2 p{ev.tfinger.x * static_cast<float>(w), (1.0f - ev.tfinger.y) * fh};
            const int id = finger_id(ev.tfinger.fingerId);
            if (ev.type == SDL_FINGERDOWN) {
                input.push_touch_down(id, p);
            } else if (ev.type == SDL_FINGERMOTION) {
                input.push_touch_move(id, p);
            } else {
                input.push_touch_up(id, p);
                // Forgotten after the release is pushed, which still needs the id.
                fingers_.erase(ev.tfinger.fingerId);
            }
            break;
        }
        case SDL_TEXTINPUT:
            if (field) field->type_text(ev.text.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode k = ev.key.keysym.sym;
            const bool down = ev.type == SDL_KEYDOWN;
            // Alt+Enter toggles full screen here; F11 goes to the game's input like any key and
            // toggles it after the frame (so that scripts can press it too).
            if (down && k == SDLK_RETURN && (ev.key.keysym.mod & KMOD_ALT)) {
                // Leaves the case before push_key(), so the game does not see this Enter press.
                window_.toggle_fullscreen();
                break;
            }
            // Backspace and Enter reach the focused field as keys, through the UI event system.
            if (field && down && k == SDLK_KP_ENTER) field->end_edit();
            // Drops the system's auto-repeat, so a held key counts as one press. Held characters
            // still repeat in a text field, because those arrive as text events.
            if (ev.key.repeat) break;
            const Key key = key_of(k);
            if (key != Key::None) input.push_key(key, down);
            break;
        }
        default: break;
        }
    }
    // A resize among these events reaches Screen and Input before the caller goes on.
    sync_screen();
    return running;
}

void Viewer::draw(float frame_seconds) {
    if (!open_) return;
    if (game_.system<Input>().key_pressed(Key::F11)) window_.toggle_fullscreen();
    // Runs after the F11 switch and before the plan is built, so the plan is made for the size the
    // window has now.
    sync_screen();
    Screen& screen = game_.system<Screen>();
    builder_.build(game_, screen.width(), screen.height(), plan_);
    int fw = 0, fh = 0;
    window_.drawable_size(fw, fh);
    // A new framebuffer size (a resize, full screen): the GL context takes it up before drawing, or
    // some drivers keep drawing into the old, smaller buffer.
    if (fw != drawn_w_ || fh != drawn_h_) {
        window_.refresh_context();
        drawn_w_ = fw;
        drawn_h_ = fh;
    }
    // The 3D view comes first and the UI is painted over it. Both get the framebuffer size, while
    // the plan was laid out in window pixels.
    renderer_.draw(plan_, fw, fh);
    painter_.draw(plan_, fw, fh, frame_seconds);
    sync_sound();
}

bool Viewer::screenshot(const std::string& path, std::string& error) {
    int fw = 0, fh = 0;
    window_.drawable_size(fw, fh);
    return write_framebuffer_png(path, fw, fh, error);
}

// draw() makes no swap itself; the finished frame is presented here.
void Viewer::show() { window_.swap(); }

void Viewer::sync_sound() {
    if (!sound_.is_open()) return;
    // Without an audio system the list stays empty, and passing it on at the end stops whatever
    // was still playing.
    voices_.clear();
    Audio* audio = game_.find_system<Audio>();
    if (audio) {
        std::vector<Voice> playing;
        audio->voices(playing);
        // Without a listener, sounds are heard from the origin with the default right-hand
        // direction.
        Vec3 ear{0.0f}, ear_right = kRight;
        if (AudioListener* l = audio->listener()) {
            ear = l->object().position();
            ear_right = l->object().right();
        }
        for (const Voice& v : playing) {
            // A skipped voice is missing from the list, so SoundOut drops it. If it becomes
            // audible again, it starts anew at the time the game gives.
            if (!v.clip || v.volume <= 0.0f || v.pitch <= 0.0f) continue;
            VoiceState s;
            s.id = v.id;
            s.kind = sound_kind(v.clip->kind);
            s.length = v.clip->length;
            s.time = v.time;
            s.loop = v.loop;
            const float blend = std::clamp(v.spatial_blend, 0.0f, 1.0f);
            const Vec3 to = v.position - ear;
            const float d = glm::length(to);
            // At distance 30 this is 0.5, at 90 it is 0.25.
            const float near = 1.0f / (1.0f + d / kHalfVolumeDistance);
            // The blend mixes flat and positional volume: with volume 0.8, distance 30 and blend
            // 0.5, the factor is 0.75 and the gain 0.6.
            s.gain = std::clamp(v.volume, 0.0f, 1.0f) * lerp(1.0f, near, blend);
            // Sounds directly to the right give 1, those straight ahead or behind give 0. A source
            // at the listener's own position has no direction, and dividing by its distance would
            // fail, so it plays in the centre.
            s.pan = d > 1e-3f ? blend * std::clamp(glm::dot(to / d, ear_right), -1.0f, 1.0f) : 0.0f;
            voices_.push_back(s);
        }
    }
    sound_.sync(voices_);
}

}  // namespace pf::viewer
