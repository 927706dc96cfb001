#pragma once
// Draws a FramePlan's camera passes with OpenGL 3.3 core (GL ES 3.0 compatible calls only): meshes
// instanced per geometry, then the unlit blended triangles. Needs a current GL context.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/viewer/frame_plan.hpp"

namespace pf::viewer {

class GlRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders and makes the buffers; false with a message on failure.
    bool init(std::string& error);
    // Draws every pass into the bound framebuffer of `fb_width` x `fb_height` pixels; the plan's
    // screen size may differ (high-DPI), viewports are scaled.
    void draw(const FramePlan& plan, int fb_width, int fb_height);
    void shutdown();

    std::size_t cached_meshes() const { return meshes_.size(); }

private:
    struct GpuMesh {
        std::shared_ptr<const void> owner;
        unsigned vao = 0, vbo = 0, ibo = 0;
        int index_count = 0;
        std::uint64_t last_used = 0;
    };
    struct Program {
        unsigned id = 0;
        int view = -1, projection = -1, light_direction = -1, light_color = -1, ambient = -1,
            fog_color = -1, fog_range = -1;
    };
    GpuMesh* mesh_for(const Geometry& g);
    void evict_unused();
    bool build_program(Program& p, const char* vs, const char* fs, std::string& error);
    void set_pass_uniforms(const Program& p, const CameraPass& pass);

    Program lit_;
    Program unlit_;
    unsigned instance_vbo_ = 0;
    std::size_t instance_capacity_ = 0;
    unsigned unlit_vao_ = 0, unlit_vbo_ = 0;
    std::size_t unlit_capacity_ = 0;
    std::unordered_map<const void*, GpuMesh> meshes_;
    std::uint64_t frame_ = 0;
    bool ready_ = false;
};

}  // namespace pf::viewer
