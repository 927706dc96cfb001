#pragma once
// The rendering system: records trails each frame (game time). Render components need no other
// engine work; the viewer reads them directly.
#include <vector>

#include "platform/core/game.hpp"

namespace pf {

class TrailRenderer;

class Rendering : public System {
public:
    explicit Rendering(Game& game) : game_(game) {}
    void frame(double dt) override;
    void add_trail(TrailRenderer& t);

private:
    Game& game_;
    std::vector<Handle<TrailRenderer>> trails_;
};

// Registers the render component types by name (MeshRenderer, SkinnedMeshRenderer, LineRenderer,
// TrailRenderer, SpriteRenderer, Light, LensFlare, WindZone, TextMesh, Camera).
void register_render_types();

}  // namespace pf
