#pragma once
// Draws a FramePlan's UI items (rectangles with fill, styled text) over the 3D view through Dear
// ImGui's draw lists and its OpenGL 3 renderer. Text is laid out here: runs are broken into words,
// wrapped at the rectangle's width, and aligned in it. Needs a current GL context.
#include <string>

#include "platform/viewer/frame_plan.hpp"

struct ImFont;
struct ImDrawList;

namespace pf::viewer {

class UiPainter {
public:
    UiPainter() = default;
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Creates the ImGui context and loads the fonts (DejaVu Sans from the system's font folder when
    // present, else ImGui's built-in font; bold and italic are then imitated).
    bool init(std::string& error);
    void draw(const FramePlan& plan, int fb_width, int fb_height, float dt);
    void shutdown();

    bool has_system_fonts() const { return system_fonts_; }

private:
    void draw_rect(ImDrawList& dl, const UiItem& item, float screen_h);
    void draw_text(ImDrawList& dl, const FramePlan& plan, const UiItem& item, float screen_h);
    ImFont* font_for(bool bold, bool italic) const;

    ImFont* fonts_[4] = {nullptr, nullptr, nullptr, nullptr};  // regular, bold, italic, bold italic
    bool system_fonts_ = false;
    bool ready_ = false;
};

}  // namespace pf::viewer
