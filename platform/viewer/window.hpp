#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context, resizable, with a fullscreen toggle.
#include <string>

struct SDL_Window;

namespace pf::viewer {

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and makes its GL context current; false with a message on failure (no
    // display, no GL 3.3).
    bool open(const std::string& title, int width, int height, std::string& error);
    void close();
    bool is_open() const { return window_ != nullptr; }
    SDL_Window* sdl() const { return window_; }

    // Window size in screen pixels (what input positions refer to) and drawable size in framebuffer
    // pixels (larger on high-DPI displays).
    void size(int& w, int& h) const;
    void drawable_size(int& w, int& h) const;

    // Full screen covers the whole display; leaving it brings back the window's last size. The state is
    // the window's own: without a window manager SDL's flags do not always follow.
    bool fullscreen() const { return fullscreen_; }
    void set_fullscreen(bool on);
    void toggle_fullscreen() { set_fullscreen(!fullscreen_); }
    void resize(int w, int h);

    void swap();
    // Makes the GL context current again, so that it takes up a changed framebuffer size.
    void refresh_context();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool fullscreen_ = false;
    int windowed_w_ = 0, windowed_h_ = 0;  // the size to return to
};

// Reads the bound framebuffer (w x h pixels, bottom-up) and writes it as an RGB PNG file.
bool write_framebuffer_png(const std::string& path, int w, int h, std::string& error);

}  // namespace pf::viewer
