#pragma once
// One frame as the viewer draws it: built on the CPU from the game's presentation models (see
// frame_builder.hpp), then handed to the GL renderer. Nothing here touches GL, so building a plan can
// be measured and tested without a window.
//
// Screen coordinates are pixels with the origin at the bottom-left corner, as everywhere in the game.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace pf::viewer {

// Vertex and index lists of one mesh; `owner` keeps them alive (and their address unique) while the
// renderer caches the uploaded copy.
struct Geometry {
    std::shared_ptr<const void> owner;
    std::span<const Vec3> positions;
    std::span<const Vec3> normals;
    std::span<const std::uint32_t> indices;
};

struct Instance {
    Mat4 model{1.0f};
    Vec4 color{1.0f};
};

// Instances of one mesh drawn in one call.
struct MeshBatch {
    Geometry geometry;
    bool transparent = false;
    int queue = 2000;
    std::uint32_t first = 0;  // into FramePlan::instances
    std::uint32_t count = 0;
};

// Unlit, blended triangles in world space: lines, trails, particles, sprites.
struct ColorVertex {
    Vec3 position{0.0f};
    Vec4 color{1.0f};
};

// The viewport is in pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct CameraPass {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 eye{0.0f};
    PixelRect viewport;
    Vec4 background{0.19f, 0.30f, 0.47f, 1.0f};
    // One directional light: the direction the light travels, and its colour times intensity.
    Vec3 light_direction = glm::normalize(Vec3(-0.3f, -1.0f, 0.5f));
    Vec3 light_color{1.0f};
    Vec3 ambient{0.35f};
    // Linear distance fog towards the background colour.
    float fog_start = 100.0f;
    float fog_end = 1000.0f;
    std::uint32_t batch_first = 0;   // into FramePlan::batches: opaque first, then transparent by queue
    std::uint32_t batch_count = 0;
    std::uint32_t unlit_first = 0;   // into FramePlan::unlit (triangles)
    std::uint32_t unlit_count = 0;
};

// ---- UI, drawn over every camera in order

enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Middle, Bottom };

struct TextRunPlan {
    std::string text;   // UTF-8, '\n' breaks lines
    float size = 14.0f; // pixels
    bool bold = false;
    bool italic = false;
    Vec4 color{1.0f};
};

struct UiItem {
    enum class Kind : std::uint8_t { Rect, Text };
    enum class Fill : std::uint8_t { Horizontal, Vertical, Radial360 };
    Kind kind = Kind::Rect;
    float x = 0, y = 0, w = 0, h = 0;  // screen pixels, origin bottom-left
    // Rect
    Vec4 color{1.0f};
    Fill fill_method = Fill::Horizontal;
    float fill = 1.0f;
    // Text
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wrap = true;
    bool caret = false;  // a focused input field: a caret after the text
    std::uint32_t first_run = 0;  // into FramePlan::runs
    std::uint32_t run_count = 0;
};

struct FramePlan {
    int width = 0;   // screen size in pixels
    int height = 0;
    std::vector<CameraPass> passes;  // in camera depth order
    std::vector<MeshBatch> batches;
    std::vector<Instance> instances;
    std::vector<ColorVertex> unlit;
    std::vector<UiItem> ui;          // in drawing order
    std::vector<TextRunPlan> runs;

    // Keeps the allocations for the next frame.
    void clear();
    std::size_t object_count() const;  // instances drawn
};

}  // namespace pf::viewer
