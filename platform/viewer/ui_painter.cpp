/*
 * Turns a frame plan's UI items into ImGui draw commands and renders them with OpenGL. init()
 * creates the ImGui context and fills the four font slots, draw() runs one complete ImGui frame
 * for each plan, and shutdown() undoes init(). Items are drawn in plan order, so later ones cover
 * earlier ones. The plan measures y upwards from the bottom of the screen and ImGui downwards from
 * the top, so both draw helpers flip it using the screen height. Whether system fonts were found
 * decides if text drawing has to imitate bold and italic.
 */
#include "platform/viewer/ui_painter.hpp"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/viewer/shaders.hpp"

namespace pf::viewer {
namespace {

constexpr float kFontBakeSize = 32.0f;  // glyphs are baked once at this size and scaled
// Sideways shift per pixel of height: a point 20 pixels above the run's bottom moves 4 pixels
// right.
constexpr float kItalicShear = 0.2f;
constexpr float kPi = 3.14159265358979f;

// The order must match font_for(): bold adds 1 to the index and italic adds 2.
const char* const kFontFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                   "DejaVuSans-BoldOblique.ttf"};
const char* const kFontDirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                 "/usr/share/fonts/dejavu"};

// Light text gets a dark outline, as opaque as the text, so it reads on white; dark text (captions on
// their bars) stands on its own colour and gets none.
bool outlined(const Vec4& c) { return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z >= 0.5f; }
constexpr float kOutlineAlpha = 0.8f;

// Clamping comes first because an out-of-range channel would spill into its neighbours when the
// bytes are packed. 0.5 becomes 128.
ImU32 to_u32(const Vec4& c) {
    auto ch = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(ch(c.x), ch(c.y), ch(c.z), ch(c.w));
}

// One piece of a line: a word or a run of spaces in one style.
struct Piece {
    // Both this pointer and the text view refer into the plan, which must stay unchanged until the
    // text is drawn.
    const TextRunPlan* run;
    std::string_view text;
    float width;
    bool space;
};
struct Line {
    std::vector<Piece> pieces;
    float width = 0.0f;
    float height = 0.0f;
    bool wrapped = false;  // started by a wrap, not by a line break
};

}  // namespace

// Releases GL objects if shutdown() has not run yet, so the GL context must still be current then.
UiPainter::~UiPainter() { shutdown(); }

bool UiPainter::init(std::string& error) {
    if (ready_) return true;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Without a file name ImGui neither reads nor writes its settings file.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;

    std::filesystem::path dir;
    for (const char* d : kFontDirs)
        if (std::filesystem::exists(std::filesystem::path(d) / kFontFiles[0])) {
            dir = d;
            break;
        }
    system_fonts_ = false;
    if (!dir.empty()) {
        ImFontConfig cfg;
        cfg.OversampleH = 2;
        cfg.OversampleV = 2;
        // Pairs of first and last code point, ended by a zero. It is static because ImGui keeps
        // the pointer and reads it later, when the font atlas is built.
        static const ImWchar ranges[] = {0x0020, 0x024F, 0x2010, 0x205E, 0x20AC, 0x20AC, 0};
        bool all = true;
        for (int i = 0; i < 4; ++i) {
            const auto file = dir / kFontFiles[i];
            fonts_[i] = std::filesystem::exists(file)
                            ? io.Fonts->AddFontFromFileTTF(file.c_str(), kFontBakeSize, &cfg, ranges)
                            : nullptr;
            if (!fonts_[i]) all = false;
        }
        // The regular face decides. If it loads, a missing style borrows it below; if it does not,
        // all four slots get the built-in font, even when another style did load.
        system_fonts_ = fonts_[0] != nullptr;
        if (!all)
            for (auto& f : fonts_)
                if (!f) f = fonts_[0];
    }
    if (!system_fonts_) {
        ImFontConfig cfg;
        cfg.SizePixels = 13.0f;
        ImFont* f = io.Fonts->AddFontDefault(&cfg);
        for (auto& slot : fonts_) slot = f;
    }
    std::string version = kGlslVersion;
    version.pop_back();  // the backend adds its own newline
    if (!ImGui_ImplOpenGL3_Init(version.c_str())) {
        error = "the UI renderer could not start";
        // ready_ is still false here, so shutdown() would do nothing; the context is destroyed on
        // the spot and a later init() can start afresh.
        ImGui::DestroyContext();
        return false;
    }
    ready_ = true;
    return true;
}

void UiPainter::shutdown() {
    if (!ready_) return;
    // The backend keeps its state in the ImGui context, so it must go first.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
    ready_ = false;
}

ImFont* UiPainter::font_for(bool bold, bool italic) const { return fonts_[(bold ? 1 : 0) + (italic ? 2 : 0)]; }

void UiPainter::draw(const FramePlan& plan, int fb_width, int fb_height, float dt) {
    if (!ready_ || plan.width <= 0 || plan.height <= 0) return;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(plan.width), static_cast<float>(plan.height));
    // Items are laid out in plan units and scaled when rendered: a plan 1280 wide on a framebuffer
    // of 2560 gives a scale of 2.
    io.DisplayFramebufferScale = ImVec2(static_cast<float>(fb_width) / static_cast<float>(plan.width),
                                        static_cast<float>(fb_height) / static_cast<float>(plan.height));
    // ImGui requires a positive time step, so a zero or negative one becomes a sixtieth of a
    // second.
    io.DeltaTime = dt > 0.0f ? dt : 1.0f / 60.0f;
    // The backend goes first, as it creates the GL objects it needs before the frame starts.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    // The background list needs no ImGui window, so nothing is clipped to one.
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    const float h = static_cast<float>(plan.height);
    for (const UiItem& item : plan.ui) {
        if (item.kind == UiItem::Kind::Rect)
            draw_rect(dl, item, h);
        else
            draw_text(dl, plan, item, h);
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void UiPainter::draw_rect(ImDrawList& dl, const UiItem& item, float screen_h) {
    const float fill = std::clamp(item.fill, 0.0f, 1.0f);
    if (fill <= 0.0f || item.w <= 0.0f || item.h <= 0.0f || item.color.w <= 0.0f) return;
    const ImU32 col = to_u32(item.color);
    const float left = item.x, right = item.x + item.w;
    // On a screen 600 high, an item with y 10 and height 50 spans 540 to 590 here.
    const float top = screen_h - (item.y + item.h), bottom = screen_h - item.y;
    switch (item.fill_method) {
    case UiItem::Fill::Horizontal:
        dl.AddRectFilled(ImVec2(left, top), ImVec2(left + item.w * fill, bottom), col);
        break;
    case UiItem::Fill::Vertical:
        // Grows upwards from the bottom edge.
        dl.AddRectFilled(ImVec2(left, bottom - item.h * fill), ImVec2(right, bottom), col);
        break;
    case UiItem::Fill::Radial360: {
        if (fill >= 1.0f) {
            dl.AddRectFilled(ImVec2(left, top), ImVec2(right, bottom), col);
            break;
        }
        // A pie from the bottom, clockwise, clipped to the rectangle.
        const ImVec2 c((left + right) * 0.5f, (top + bottom) * 0.5f);
        const float hw = item.w * 0.5f, hh = item.h * 0.5f;
        // A full turn would take 64 steps, so a quarter takes 16; very small fills still get two.
        const int steps = std::max(2, static_cast<int>(std::ceil(fill * 64.0f)));
        // Maps an angle to a point on the rectangle's border. Dividing by the larger of the two
        // parts puts the point on a square of half-size 1, which is then stretched to the item.
        // The divisor is at least about 0.7, so it cannot be zero.
        auto edge = [&](float a) {
            const float ca = std::cos(a), sa = std::sin(a);
            const float m = std::max(std::abs(ca), std::abs(sa));
            return ImVec2(c.x + ca / m * hw, c.y + sa / m * hh);
        };
        // With y pointing down, this angle is the middle of the bottom edge and growing angles go
        // left, which is clockwise. A fill of 0.25 ends at the middle of the left edge.
        const float a0 = kPi * 0.5f;
        ImVec2 prev = edge(a0);
        for (int i = 1; i <= steps; ++i) {
            const ImVec2 p = edge(a0 + 2.0f * kPi * fill * static_cast<float>(i) / static_cast<float>(steps));
            dl.AddTriangleFilled(c, prev, p, col);
            prev = p;
        }
        break;
    }
    }
}

// Works in two passes, because alignment needs the width of each line and the total height before
// anything can be placed. An item without runs still has one empty line, which gives the caret its
// place.
void UiPainter::draw_text(ImDrawList& dl, const FramePlan& plan, const UiItem& item, float screen_h) {
    if (item.run_count == 0 && !item.caret) return;
    // Break the runs into words, spaces and line breaks, then into lines.
    std::vector<Line> lines(1);
    const float max_w = item.wrap ? item.w : FLT_MAX;
    auto measure = [&](const TextRunPlan& r, std::string_view s) {
        ImFont* f = font_for(r.bold, r.italic);
        return f->CalcTextSizeA(r.size, FLT_MAX, 0.0f, s.data(), s.data() + s.size()).x;
    };
    // Stands in for the line height when there are no runs to take it from.
    float last_size = 14.0f;
    for (std::uint32_t i = item.first_run; i < item.first_run + item.run_count; ++i) {
        const TextRunPlan& r = plan.runs[i];
        last_size = r.size;
        lines.back().height = std::max(lines.back().height, r.size);
        std::string_view s = r.text;
        std::size_t p = 0;
        while (p < s.size()) {
            if (s[p] == '\n') {
                lines.emplace_back();
                lines.back().height = r.size;
                ++p;
                continue;
            }
            // A token is an unbroken stretch of spaces or of other characters. It also ends with
            // its run, so a line may wrap where two runs meet without a space.
            const bool space = s[p] == ' ';
            std::size_t q = p;
            while (q < s.size() && s[q] != '\n' && (s[q] == ' ') == space) ++q;
            const std::string_view tok = s.substr(p, q - p);
            const float w = measure(r, tok);
            Line* line = &lines.back();
            // A word too wide for the rectangle stays on a line of its own, as an empty line never
            // wraps. With a limit of 100, a line of 70 that ends in a space of 5 and a next word
            // of 40, the line shrinks to 65 and the word moves down.
            if (!space && line->width + w > max_w && !line->pieces.empty()) {
                // Wrap: trailing spaces of the full line do not count.
                while (!line->pieces.empty() && line->pieces.back().space) {
                    line->width -= line->pieces.back().width;
                    line->pieces.pop_back();
                }
                lines.emplace_back();
                // Adding a line may move the vector's storage, so the pointer has to be taken
                // again.
                line = &lines.back();
                line->wrapped = true;
            }
            // A line that a wrap started does not begin with spaces.
            if (!(space && line->pieces.empty() && line->wrapped)) {
                line->pieces.push_back({&r, tok, w, space});
                line->width += w;
                line->height = std::max(line->height, r.size);
            }
            p = q;
        }
    }
    float total_h = 0.0f;
    for (Line& l : lines) {
        if (l.height <= 0.0f) l.height = last_size;
        total_h += l.height;
    }

    const float top = screen_h - (item.y + item.h);
    float y = top;
    // Nothing is clipped: text taller than the rectangle sticks out on both sides when centred,
    // and above the top when bottom-aligned.
    if (item.valign == VAlign::Middle) y = top + (item.h - total_h) * 0.5f;
    if (item.valign == VAlign::Bottom) y = top + item.h - total_h;
    float caret_x = item.x, caret_y = y;
    float caret_h = last_size;
    for (const Line& l : lines) {
        float x = item.x;
        if (item.halign == HAlign::Center) x = item.x + (item.w - l.width) * 0.5f;
        if (item.halign == HAlign::Right) x = item.x + item.w - l.width;
        for (const Piece& pc : l.pieces) {
            if (!pc.space) {
                const TextRunPlan& r = *pc.run;
                // Words sit on a common baseline: smaller runs move down to the line's bottom.
                const ImVec2 pos(x, y + (l.height - r.size) * 0.8f);
                const ImU32 col = to_u32(r.color);
                ImFont* f = font_for(r.bold, r.italic);
                // Remembers where this word's vertices begin, so the slant below covers its
                // outline and bold copy too.
                const int v0 = dl.VtxBuffer.Size;
                // The outline first, under the text (white reads on a fireball).
                if (outlined(r.color)) {
                    const float o = r.size >= 28.0f ? 2.0f : 1.0f;
                    const ImU32 edge = to_u32(Vec4(0.0f, 0.0f, 0.0f, kOutlineAlpha * r.color.w));
                    for (const ImVec2 d : {ImVec2(-o, 0), ImVec2(o, 0), ImVec2(0, -o), ImVec2(0, o), ImVec2(-o, -o),
                                           ImVec2(o, -o), ImVec2(-o, o), ImVec2(o, o)})
                        dl.AddText(f, r.size, ImVec2(pos.x + d.x, pos.y + d.y), edge, pc.text.data(),
                                   pc.text.data() + pc.text.size());
                }
                dl.AddText(f, r.size, pos, col, pc.text.data(), pc.text.data() + pc.text.size());
                // The built-in font has no bold face; a second copy one pixel to the right
                // thickens the strokes.
                if (!system_fonts_ && r.bold)
                    dl.AddText(f, r.size, ImVec2(pos.x + 1.0f, pos.y), col, pc.text.data(),
                               pc.text.data() + pc.text.size());
                // Slants the finished vertices: the run's bottom stays in place and higher points
                // move further right.
                if (!system_fonts_ && r.italic) {
                    const float base = pos.y + r.size;
                    for (int v = v0; v < dl.VtxBuffer.Size; ++v)
                        dl.VtxBuffer[v].pos.x += (base - dl.VtxBuffer[v].pos.y) * kItalicShear;
                }
            }
            x += pc.width;
        }
        // Overwritten for each line, so the caret ends up after the last one, trailing spaces
        // included.
        caret_x = x;
        caret_y = y;
        caret_h = l.height;
        y += l.height;
    }
    if (item.caret) {
        // The caret takes the first run's colour, or black when there is no text.
        const Vec4 c = item.run_count ? plan.runs[item.first_run].color : Vec4(0.0f, 0.0f, 0.0f, 1.0f);
        dl.AddRectFilled(ImVec2(caret_x + 1.0f, caret_y), ImVec2(caret_x + 3.0f, caret_y + caret_h), to_u32(c));
    }
}

}  // namespace pf::viewer
