#pragma once
// The game in a window: owns the window, the GL renderer, the UI painter and the sound output, and
// connects them to a Game: window events become input, each frame is built from the presentation
// models and drawn, playing voices are heard, and the game's resolution requests reach the window.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/game.hpp"
#include "platform/viewer/frame_builder.hpp"
#include "platform/viewer/frame_plan.hpp"
#include "platform/viewer/gl_renderer.hpp"
#include "platform/viewer/sound.hpp"
#include "platform/viewer/ui_painter.hpp"
#include "platform/viewer/window.hpp"

namespace pf::viewer {

class Viewer {
public:
    explicit Viewer(Game& game) : game_(game) {}
    ~Viewer();
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;

    // Opens the window (and the sound, when a device exists); false with a message on failure.
    bool open(int width, int height, std::string& error);
    void close();

    // Hands the window's events to the game; false once the window was closed.
    bool poll_events();
    // Builds and draws the current state of the game, and brings the sound up to date. Call after
    // a frame was stepped; show() puts it on screen.
    void draw(float frame_seconds);
    // Writes what draw() drew as a PNG (before show()).
    bool screenshot(const std::string& path, std::string& error);
    void show();

    bool sound_open() const { return sound_.is_open(); }
    const std::string& sound_error() const { return sound_error_; }
    const FramePlan& plan() const { return plan_; }

private:
    void sync_screen();
    void view_size(int& w, int& h) const;
    void sync_sound();
    int finger_id(std::int64_t finger);

    Game& game_;
    Window window_;
    GlRenderer renderer_;
    UiPainter painter_;
    SoundOut sound_;
    std::string sound_error_;
    FrameBuilder builder_;
    FramePlan plan_;
    std::vector<VoiceState> voices_;
    std::uint64_t resolution_version_ = 0;
    std::unordered_map<std::int64_t, int> fingers_;  // SDL finger -> touch id
    float pixel_ratio_ = 1.0f;
    int drawn_w_ = 0, drawn_h_ = 0;  // the framebuffer size last drawn at
    bool open_ = false;
};

}  // namespace pf::viewer
