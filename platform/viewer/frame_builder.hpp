#pragma once
// Builds a FramePlan from the game's presentation models, without GL: every enabled camera in depth
// order; active mesh renderers grouped into instanced batches by mesh; line and trail renderers as
// ribbons facing the camera, particles as small billboards, sprites as quads; 3D text labels and
// the UI canvases (in sorting order) as screen items.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/game.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/viewer/frame_plan.hpp"

namespace pf {
class Camera;
class Component;
class Mesh;
struct TypeInfo;
}  // namespace pf

namespace pf::viewer {

class FrameBuilder {
public:
    // Builds the plan for a screen of `width` x `height` pixels (the game's Screen size).
    void build(Game& game, int width, int height, FramePlan& plan);

private:
    enum class Kind : std::uint8_t { Other, Mesh, Skinned, Line, Trail, Sprite, Particles, Text3D, Light };
    Kind kind_of(Component& c);
    void collect(Game& game);
    void build_batches(FramePlan& plan);
    void build_pass(Camera& cam, FramePlan& plan, int width, int height);
    void build_ui(Game& game, FramePlan& plan, int width, int height);

    std::unordered_map<const TypeInfo*, Kind> kinds_;
    std::vector<Component*> all_;
    std::vector<Camera*> cameras_;
    std::vector<Component*> meshes_, skinned_, lines_, trails_, sprites_, particles_, labels_, lights_;
    struct Pending {
        std::uint32_t group;
        Instance instance;
    };
    std::vector<Pending> pending_;
    std::vector<UiDrawItem> ui_items_;
    struct Group {
        const Mesh* key = nullptr;
        Geometry geometry;
        bool transparent = false;
        int queue = 2000;
        std::uint32_t count = 0;
        std::uint32_t fill = 0;
    };
    std::vector<Group> groups_;
    std::unordered_map<const Mesh*, std::uint32_t> group_of_opaque_, group_of_transparent_;
};

}  // namespace pf::viewer
