/*
 * Holds an SDL window and its OpenGL context as a pair: open() leaves either both or neither, and
 * close() drops both. A null window_ means closed, and the sizing, swapping and context methods
 * then do nothing or report 0. Switching to full screen remembers the windowed size so that
 * switching back can restore it. The PNG writer stands apart from the class and reads whatever
 * context is current, so it needs an open window and must run before swap(), after which the back
 * buffer's content is undefined.
 */
#include "platform/viewer/window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <vector>

namespace pf::viewer {

Window::~Window() { close(); }

bool Window::open(const std::string& title, int width, int height, std::string& error) {
    // A second call keeps the existing window and ignores the new title and size.
    if (window_) return true;
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display for the window: ") + SDL_GetError();
        return false;
    }
    // SDL picks the pixel format while it creates the window, so these attributes have to be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("the window could not be opened: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        // Undoes the earlier steps in reverse. window_ must return to null, or is_open() would
        // report a window without a context and the next open() would succeed at once.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(0);  // the host loop paces frames itself
    return true;
}

void Window::close() {
    if (!window_) return;
    // The context goes first, while the window it was made for still exists.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::size(int& w, int& h) const {
    w = h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
}

void Window::drawable_size(int& w, int& h) const {
    w = h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
}

void Window::set_fullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    fullscreen_ = on;
    // A borderless window over the whole display: it works the same with or without a window manager
    // (without one, the system's own full-screen switch leaves the window as it was).
    if (on) {
        // Read before the window grows, otherwise the display's size would be saved as the size to
        // return to.
        SDL_GetWindowSize(window_, &windowed_w_, &windowed_h_);
        SDL_Rect display{};
        // SDL reports an unknown display as a negative index; the clamp then falls back to display
        // 0.
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) return;
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        SDL_RaiseWindow(window_);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        if (windowed_w_ > 0 && windowed_h_ > 0) SDL_SetWindowSize(window_, windowed_w_, windowed_h_);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

void Window::resize(int w, int h) {
    if (window_ && w > 0 && h > 0) SDL_SetWindowSize(window_, w, h);
}

void Window::refresh_context() {
    if (!window_) return;
    // SDL skips the call when the same window and context are already current, so the context is
    // released first to make the second call take effect.
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_MakeCurrent(window_, context_);
}

void Window::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

bool write_framebuffer_png(const std::string& path, int w, int h, std::string& error) {
    if (w <= 0 || h <= 0) {
        error = "nothing to capture (empty framebuffer)";
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(w) * 3;
    std::vector<unsigned char> pixels(row * static_cast<std::size_t>(h));
    // GL pads rows to 4 bytes by default. At w = 101 a row is 303 bytes but would be written as
    // 304, running past the end of the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up, PNG rows top-down.
    std::vector<unsigned char> flipped(pixels.size());
    // With h = 3, output row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels.data() + static_cast<std::size_t>(h - 1 - y) * row, row,
                    flipped.data() + static_cast<std::size_t>(y) * row);
    if (!stbi_write_png(path.c_str(), w, h, 3, flipped.data(), static_cast<int>(row))) {
        error = "could not write the screenshot " + path;
        return false;
    }
    return true;
}

}  // namespace pf::viewer
