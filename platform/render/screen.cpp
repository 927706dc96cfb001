/*
 * Stores the display settings behind checks: a refused call leaves every field as it was, and an
 * accepted request changes the current size at once, before any window reports its own.
 */
#include "platform/render/screen.hpp"

#include <string>

#include "platform/core/log.hpp"

namespace pf {

void Screen::set_native_resolution(const Resolution& r) {
    if (r.width < 1 || r.height < 1 || r.refresh_rate < 1) {
        log_error("Bad display resolution " + std::to_string(r.width) + " x " + std::to_string(r.height));
        return;
    }
    native_ = r;
}

bool Screen::set_resolution(int width, int height, bool fullscreen, int refresh_rate) {
    if (width < 1 || height < 1 || refresh_rate < 0) {
        log_error("Refused screen resolution " + std::to_string(width) + " x " + std::to_string(height) +
                  " at " + std::to_string(refresh_rate) + " Hz");
        return false;
    }
    // A rate of 0 takes the native rate as it stands now: on a 144 Hz display, 1280 x 720 at 0 is
    // stored as 144.
    requested_ = {width, height, refresh_rate > 0 ? refresh_rate : native_.refresh_rate};
    fullscreen_ = fullscreen;
    width_ = width;
    height_ = height;
    ++version_;
    return true;
}

void Screen::set_size(int width, int height) {
    if (width < 1 || height < 1) return;
    width_ = width;
    height_ = height;
}

}  // namespace pf
