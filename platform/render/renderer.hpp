#pragma once
// Renderers: what the viewer draws. Plain data driven by the game's components; the viewer finds them
// with game.find_all_of_type<pf::Renderer>() (or a concrete type) and draws those that are
// active_and_enabled(). A renderer's on/off is its component enabled flag (set_enabled).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/game.hpp"
#include "platform/core/math.hpp"
#include "platform/render/color.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

namespace pf {

class Renderer : public Component {
public:
    // Shared materials as linked (several renderers may hold the same one).
    const std::vector<MaterialRef>& shared_materials() const { return materials_; }
    MaterialRef shared_material() const { return materials_.empty() ? nullptr : materials_[0]; }
    void set_shared_material(MaterialRef m);                  // replaces the first slot
    void set_shared_materials(std::vector<MaterialRef> ms);

    // The renderer's own copy of its first material: made on first use from the shared one (named
    // "<name> (Instance)"), so changes to it touch this renderer only. A renderer with no material
    // gets a fresh white one. set_material puts a material in the first slot as this renderer's own.
    Material& material();
    void set_material(MaterialRef m) { set_shared_material(std::move(m)); }
    // Copies of every slot, made private as material() does.
    std::vector<MaterialRef>& materials();

    bool cast_shadows = true;
    bool receive_shadows = true;
    int sorting_order = 0;  // among renderers of the same render queue (sprites, transparent)

private:
    std::vector<MaterialRef> materials_;
    std::vector<bool> owned_;  // slot holds a private instance
};

// A mesh drawn with the object's transform (the mesh link and the renderer in one component).
class MeshRenderer : public Renderer {
public:
    static void describe(TypeBuilder<MeshRenderer>& t);  // content-data fields (render_fields.cpp)
    const MeshRef& mesh() const { return mesh_; }
    void set_mesh(MeshRef m) { mesh_ = std::move(m); }
    // By name through the game's Assets (unknown names log once and leave no mesh).
    void set_mesh(std::string_view name);

private:
    MeshRef mesh_;
};

// A skinned mesh; the game only swaps the shared mesh (damaged bodies, crowd variants).
class SkinnedMeshRenderer : public Renderer {
public:
    static void describe(TypeBuilder<SkinnedMeshRenderer>& t);  // content-data fields (render_fields.cpp)
    const MeshRef& shared_mesh() const { return mesh_; }
    void set_shared_mesh(MeshRef m) { mesh_ = std::move(m); }
    void set_shared_mesh(std::string_view name);

private:
    MeshRef mesh_;
};

// A polyline through points, with widths and colours blended from start to end.
class LineRenderer : public Renderer {
public:
    static void describe(TypeBuilder<LineRenderer>& t);  // content-data fields (render_fields.cpp)
    bool use_world_space = true;  // points in world space; false: in the object's local space
    float start_width = 1.0f;
    float end_width = 1.0f;
    Color start_color = Color::white();
    Color end_color = Color::white();
    bool loop = false;

    std::size_t position_count() const { return points_.size(); }
    void set_position_count(std::size_t n);  // new points are (0, 0, 0)
    // Out-of-range indices are an error (logged, nothing changes / (0, 0, 0) read).
    void set_position(std::size_t index, const Vec3& p);
    Vec3 position(std::size_t index) const;
    void set_positions(std::vector<Vec3> points) { points_ = std::move(points); }
    const std::vector<Vec3>& positions() const { return points_; }
    // Points in world space, whatever use_world_space says.
    std::vector<Vec3> world_positions() const;

private:
    std::vector<Vec3> points_;
};

// A ribbon behind a moving object: each frame (game time) the Rendering system records the object's
// world position when it has moved at least min_vertex_distance, and drops points older than `time`.
class TrailRenderer : public Renderer {
public:
    static void describe(TypeBuilder<TrailRenderer>& t);  // content-data fields (render_fields.cpp)
    struct Point {
        Vec3 position;
        double time;  // game time when recorded
    };
    float time = 5.0f;  // seconds a point lives
    float start_width = 1.0f;
    float end_width = 0.0f;
    Color start_color = Color::white();
    Color end_color = Color{1.0f, 1.0f, 1.0f, 0.0f};
    float min_vertex_distance = 0.1f;
    bool emitting = true;  // false: records nothing new; recorded points still age out

    // Oldest first.
    const std::vector<Point>& points() const { return points_; }
    void clear() { points_.clear(); }

    void on_create() override;
    void on_enable() override;

    // Called by the Rendering system each frame.
    void record(double now);

private:
    std::vector<Point> points_;
};

// A sprite (picture by name) drawn as a quad on the object, facing -Z of the object.
class SpriteRenderer : public Renderer {
public:
    static void describe(TypeBuilder<SpriteRenderer>& t);  // content-data fields (render_fields.cpp)
    std::string sprite;  // picture name for the viewer; empty draws nothing
    Color color = Color::white();
    bool flip_x = false;
    bool flip_y = false;
};

}  // namespace pf
