/*
 * Turns a frame plan into OpenGL calls and keeps the GPU copies of meshes between frames. After
 * init has built two programs and the streaming buffers, each draw uploads the plan's instances
 * and unlit vertices once, then goes through the camera passes, reading ranges of those buffers.
 * Meshes are uploaded on first use and stamped with a frame counter, which a periodic sweep uses
 * to release idle ones. The plan's UI items are not drawn here. Every call that reaches GL,
 * including destruction after a successful init, needs the context to be current.
 */
#include "platform/viewer/gl_renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "platform/viewer/shaders.hpp"

namespace pf::viewer {
namespace {

// Meshes not drawn for this many frames are released from the GPU.
constexpr std::uint64_t kEvictAfterFrames = 600;

// Writes the shader name to out only on success; on failure the shader is deleted and error holds
// the driver's log, cut to fit the buffer.
bool compile(GLenum type, const std::string& src, GLuint& out, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        GLsizei n = 0;
        glGetShaderInfoLog(s, sizeof log, &n, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " +
                std::string(log, static_cast<std::size_t>(n));
        glDeleteShader(s);
        return false;
    }
    out = s;
    return true;
}

// Adding 0.5 before the cast rounds non-negative values to the nearest pixel: a width of 101 at
// scale 1.5 is 151.5 and becomes 152.
PixelRect scaled(const PixelRect& r, float sx, float sy) {
    return {static_cast<int>(r.x * sx + 0.5f), static_cast<int>(r.y * sy + 0.5f),
            static_cast<int>(r.w * sx + 0.5f), static_cast<int>(r.h * sy + 0.5f)};
}

}  // namespace

GlRenderer::~GlRenderer() { shutdown(); }

bool GlRenderer::build_program(Program& p, const char* vs, const char* fs, std::string& error) {
    GLuint v = 0, f = 0;
    if (!compile(GL_VERTEX_SHADER, shader_source(vs), v, error)) return false;
    if (!compile(GL_FRAGMENT_SHADER, shader_source(fs), f, error)) {
        glDeleteShader(v);
        return false;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, v);
    glAttachShader(prog, f);
    glLinkProgram(prog);
    // An attached shader is only marked for deletion here; GL frees it once the program no longer
    // holds it.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        GLsizei n = 0;
        glGetProgramInfoLog(prog, sizeof log, &n, log);
        error = "shader link: " + std::string(log, static_cast<std::size_t>(n));
        glDeleteProgram(prog);
        return false;
    }
    // Program is filled only after a successful link. A uniform the linked program does not use
    // gets location -1.
    p.id = prog;
    p.view = glGetUniformLocation(prog, "u_view");
    p.projection = glGetUniformLocation(prog, "u_projection");
    p.light_direction = glGetUniformLocation(prog, "u_light_direction");
    p.light_color = glGetUniformLocation(prog, "u_light_color");
    p.ambient = glGetUniformLocation(prog, "u_ambient");
    p.fog_color = glGetUniformLocation(prog, "u_fog_color");
    p.fog_range = glGetUniformLocation(prog, "u_fog_range");
    return true;
}

bool GlRenderer::init(std::string& error) {
    if (ready_) return true;
    if (!build_program(lit_, kLitVertex, kLitFragment, error)) return false;
    if (!build_program(unlit_, kUnlitVertex, kUnlitFragment, error)) return false;
    glGenBuffers(1, &instance_vbo_);
    glGenVertexArrays(1, &unlit_vao_);
    glGenBuffers(1, &unlit_vbo_);
    // The vertex array remembers the buffer bound when each pointer is set, so draw can later give
    // that buffer new storage without setting these pointers again.
    glBindVertexArray(unlit_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, unlit_vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<void*>(offsetof(ColorVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<void*>(offsetof(ColorVertex, color)));
    glBindVertexArray(0);
    // Set last, because draw and shutdown do nothing until this is true.
    ready_ = true;
    return true;
}

void GlRenderer::shutdown() {
    if (!ready_) return;
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    meshes_.clear();
    glDeleteBuffers(1, &instance_vbo_);
    glDeleteBuffers(1, &unlit_vbo_);
    glDeleteVertexArrays(1, &unlit_vao_);
    glDeleteProgram(lit_.id);
    glDeleteProgram(unlit_.id);
    ready_ = false;
}

// Returns the cached GPU copy, uploading it on first use, or null for geometry without an owner,
// positions or indices. A hit compares only the owner's address, so vertices changed under the
// same owner are not uploaded again.
GlRenderer::GpuMesh* GlRenderer::mesh_for(const Geometry& g) {
    const void* key = g.owner.get();
    if (!key || g.positions.empty() || g.indices.empty()) return nullptr;
    auto it = meshes_.find(key);
    if (it != meshes_.end()) {
        it->second.last_used = frame_;
        return &it->second;
    }
    GpuMesh m;
    // Holding the owner stops its address from being reused by another mesh while this entry is
    // the cache's key.
    m.owner = g.owner;
    m.last_used = frame_;
    std::vector<float> interleaved;
    interleaved.reserve(g.positions.size() * 6);
    // Normals are used only when there is one per position; otherwise every vertex gets an upward
    // normal, so the lit shader still has a valid direction.
    const bool has_normals = g.normals.size() == g.positions.size();
    for (std::size_t i = 0; i < g.positions.size(); ++i) {
        const Vec3& p = g.positions[i];
        const Vec3 n = has_normals ? g.normals[i] : Vec3(0.0f, 1.0f, 0.0f);
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    // The index buffer binding is stored in the vertex array, so it must be made while that array
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(std::uint32_t)),
                 g.indices.data(), GL_STATIC_DRAW);
    // Per-instance model matrix (4 columns) and colour; pointers are set per draw.
    for (GLuint a = 2; a <= 6; ++a) {
        // Locations 2 to 6 match the lit vertex shader's inputs; a divisor of 1 advances them once
        // per instance instead of once per vertex.
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    m.index_count = static_cast<int>(g.indices.size());
    // Pointers to unordered_map elements survive later insertions, so the result stays valid until
    // the entry is erased.
    return &meshes_.emplace(key, std::move(m)).first->second;
}

void GlRenderer::evict_unused() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // With the sweep every 120 frames, a mesh last used in frame 100 survives frame 600 (500
        // idle) and goes in frame 720 (620 idle).
        if (frame_ - it->second.last_used > kEvictAfterFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlRenderer::set_pass_uniforms(const Program& p, const CameraPass& pass) {
    glUseProgram(p.id);
    glUniformMatrix4fv(p.view, 1, GL_FALSE, &pass.view[0][0]);
    glUniformMatrix4fv(p.projection, 1, GL_FALSE, &pass.projection[0][0]);
    // The unlit shaders declare no light uniforms, so these three locations are -1 for that
    // program and are skipped.
    if (p.light_direction >= 0) glUniform3fv(p.light_direction, 1, &pass.light_direction[0]);
    if (p.light_color >= 0) glUniform3fv(p.light_color, 1, &pass.light_color[0]);
    if (p.ambient >= 0) glUniform3fv(p.ambient, 1, &pass.ambient[0]);
    // Fog takes the colour the pass is cleared to, so distant geometry fades into the background.
    glUniform3f(p.fog_color, pass.background.x, pass.background.y, pass.background.z);
    glUniform2f(p.fog_range, pass.fog_start, pass.fog_end);
}

void GlRenderer::draw(const FramePlan& plan, int fb_width, int fb_height) {
    if (!ready_) return;
    // Advanced before any mesh lookup, so meshes drawn now carry this frame's number.
    ++frame_;
    // A plan 800 wide on a framebuffer 1600 wide gives 2, moving a viewport at x 400 to 800.
    const float sx = plan.width > 0 ? static_cast<float>(fb_width) / static_cast<float>(plan.width) : 1.0f;
    const float sy = plan.height > 0 ? static_cast<float>(fb_height) / static_cast<float>(plan.height) : 1.0f;

    // Every instance of the frame in one upload.
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
    const std::size_t ibytes = plan.instances.size() * sizeof(Instance);
    // Storage at least doubles when it must grow, so a slowly rising count does not reallocate
    // each frame: from 8000 bytes, a need for 8080 allocates 16000.
    if (ibytes > instance_capacity_) {
        instance_capacity_ = std::max(ibytes, instance_capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity_), nullptr, GL_STREAM_DRAW);
    }
    if (ibytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), plan.instances.data());
    glBindBuffer(GL_ARRAY_BUFFER, unlit_vbo_);
    const std::size_t ubytes = plan.unlit.size() * sizeof(ColorVertex);
    if (ubytes > unlit_capacity_) {
        unlit_capacity_ = std::max(ubytes, unlit_capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unlit_capacity_), nullptr, GL_STREAM_DRAW);
    }
    if (ubytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ubytes), plan.unlit.data());

    glViewport(0, 0, fb_width, fb_height);
    // A scissor left enabled would limit the clear below, which blackens the areas no camera
    // covers.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);

    for (const CameraPass& pass : plan.passes) {
        const PixelRect vp = scaled(pass.viewport, sx, sy);
        if (vp.w <= 0 || vp.h <= 0) continue;
        glViewport(vp.x, vp.y, vp.w, vp.h);
        glScissor(vp.x, vp.y, vp.w, vp.h);
        // glClear ignores the viewport but obeys the scissor, so this keeps one camera's clear
        // from wiping the others.
        glEnable(GL_SCISSOR_TEST);
        glClearColor(pass.background.x, pass.background.y, pass.background.z, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);

        set_pass_uniforms(lit_, pass);
        for (std::uint32_t b = pass.batch_first; b < pass.batch_first + pass.batch_count; ++b) {
            const MeshBatch& batch = plan.batches[b];
            GpuMesh* m = mesh_for(batch.geometry);
            if (!m || batch.count == 0) continue;
            if (batch.transparent) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                // Transparent surfaces are still tested against depth but do not write it, so they
                // cannot hide what is drawn behind them later.
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
            glBindVertexArray(m->vao);
            // Attribute pointers capture the buffer bound at this moment, and mesh_for may have
            // left another one bound.
            glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
            // The batch's start is applied by moving the pointers, as the draw call itself always
            // starts at instance 0.
            const std::size_t base = static_cast<std::size_t>(batch.first) * sizeof(Instance);
            for (GLuint c = 0; c < 4; ++c)
                glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                      reinterpret_cast<void*>(base + offsetof(Instance, model) + c * sizeof(Vec4)));
            glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + offsetof(Instance, color)));
            glDrawElementsInstanced(GL_TRIANGLES, m->index_count, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(batch.count));
        }

        if (pass.unlit_count > 0) {
            set_pass_uniforms(unlit_, pass);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            glBindVertexArray(unlit_vao_);
            // First and count are in vertices: 6 and 3 draw vertices 6 to 8, a single triangle.
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(pass.unlit_first), static_cast<GLsizei>(pass.unlit_count));
        }
        // Depth writes must be back on before the next pass, since glClear leaves the depth buffer
        // untouched while they are masked.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, fb_width, fb_height);
    // Runs after the passes, when no mesh pointer from this frame is still in use.
    if (frame_ % 120 == 0) evict_unused();
}

}  // namespace pf::viewer
