#pragma once
// What the window tests share: a screenshot read back as pixels, colour checks, and the conditions
// for running a window at all.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ui/rect_transform.hpp"

namespace testing_app {

struct Rgb {
    float r, g, b;
};

// A PNG file as RGB pixels.
class Png {
public:
    explicit Png(const std::string& path) { data_ = stbi_load(path.c_str(), &w_, &h_, &n_, 3); }
    ~Png() { stbi_image_free(data_); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;
    bool ok() const { return data_ != nullptr; }
    int width() const { return w_; }
    int height() const { return h_; }
    // Pixel at screen coordinates of the game (origin bottom-left).
    Rgb at(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x), 0, w_ - 1);
        const int py = std::clamp(h_ - 1 - static_cast<int>(y), 0, h_ - 1);
        const unsigned char* p = data_ + (static_cast<std::size_t>(py) * w_ + px) * 3;
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
    // Pixels in a screen rectangle that satisfy `pred`.
    template <class P>
    int count(const pf::Rect& r, P pred) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
                if (pred(at(static_cast<float>(x), static_cast<float>(y)))) ++n;
        return n;
    }
    // The share of pixels in a screen rectangle that satisfy `pred`.
    template <class P>
    double share(const pf::Rect& r, P pred) const {
        const long all = static_cast<long>(std::max(0, static_cast<int>(r.y + r.h) - static_cast<int>(r.y))) *
                         std::max(0, static_cast<int>(r.x + r.w) - static_cast<int>(r.x));
        return all ? static_cast<double>(count(r, pred)) / static_cast<double>(all) : 0.0;
    }

private:
    unsigned char* data_ = nullptr;
    int w_ = 0, h_ = 0, n_ = 0;
};

// The shot `--screenshot <dir>/<stem>.png --screenshot-every N` wrote of `frame`.
inline std::unique_ptr<Png> frame_shot(const std::filesystem::path& dir, const char* stem, int frame) {
    char name[64];
    std::snprintf(name, sizeof name, "%s-%06d.png", stem, frame);
    return std::make_unique<Png>((dir / name).string());
}

// Bright fire: flames and fireballs (the HUD's yellows have more green, the roofs' terracotta less red).
inline bool bright_fire(const Rgb& c) { return c.r > 0.9f && c.g > 0.4f && c.g < 0.78f && c.b < 0.3f; }

inline bool near(const Rgb& c, float r, float g, float b, float tol) {
    return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
}
// The enemy guns' tracers: a rose red of their own, bright, with more blue than the warning lights,
// the roofs' terracotta or a lit red shirt have, and less than magenta; the bomber's tracers are warm
// white.
inline bool enemy_tracer_red(const Rgb& c) { return c.r > 0.9f && c.g < 0.3f && c.b > 0.36f && c.b < 0.56f; }
inline std::string show(const Rgb& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Whether an X display is there to open the window on. In CI its absence is a failure: xvfb-run
// was not found when the build was configured.
inline bool have_display() {
    if (std::getenv("DISPLAY")) return true;
    const char* ci = std::getenv("CI");
    if (ci && std::string(ci) == "true")
        ADD_FAILURE() << "no X display: xvfb-run was not found when the build was configured (install xvfb)";
    return false;
}

// The window's GL driver and desktop-bus client keep allocations to the end of the process on
// purpose; in sanitizer builds the leak check of the windowed child would report them, so it is off
// for the child (the headless tests run the same game code with the leak check on).
inline void no_leak_check_in_window_child() {
    std::string opts = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    if (opts.find("detect_leaks=0") == std::string::npos) {
        opts += opts.empty() ? "detect_leaks=0" : ":detect_leaks=0";
        setenv("ASAN_OPTIONS", opts.c_str(), 1);
    }
}

}  // namespace testing_app
