#pragma once
// Screen and display settings of the game. Headless runs use a 1920 x 1080 display; the viewer sets
// the real display size (set_native_resolution) and follows the requested resolution, reporting the
// size it got (set_size).
#include <cstdint>

#include "platform/core/game.hpp"

namespace pf {

struct Resolution {
    int width = 1920;
    int height = 1080;
    int refresh_rate = 60;  // Hz
    friend bool operator==(const Resolution&, const Resolution&) = default;
};

class Screen : public System {
public:
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;

    explicit Screen(Game&) {}

    // The current size of the game's screen in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    bool fullscreen() const { return fullscreen_; }

    // The display's own (native) resolution.
    const Resolution& native_resolution() const { return native_; }
    void set_native_resolution(const Resolution& r);  // viewer and tests; bad sizes are refused

    // A resolution request from the game. Headless, it takes effect at once; with a window the viewer
    // applies it and reports the result through set_size. refresh_rate 0: the display's own. Sizes
    // below 1 (or a negative refresh rate) are an
    // error: logged, nothing changes. Returns whether it was taken.
    bool set_resolution(int width, int height, bool fullscreen, int refresh_rate = 0);
    const Resolution& requested_resolution() const { return requested_; }
    std::uint64_t resolution_version() const { return version_; }  // bumped by every request

    // The viewer reports the window's actual size (ignored when not positive).
    void set_size(int width, int height);

    // Frames per second the host loop aims for; -1: the platform default.
    int target_frame_rate() const { return target_frame_rate_; }
    void set_target_frame_rate(int fps) { target_frame_rate_ = fps > 0 ? fps : -1; }

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    bool fullscreen_ = false;
    Resolution native_{};
    Resolution requested_{};
    std::uint64_t version_ = 0;
    int target_frame_rate_ = -1;
};

}  // namespace pf
