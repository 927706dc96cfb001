#pragma once
// Materials: colour, texture name, texture offsets/scales by texture property name ("_MainTex" ...)
// and the render queue. Named shared materials live in the game's Assets; a renderer that asks for
// its own material() gets a private copy (an instance) so that changing it leaves the shared one alone.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/math.hpp"
#include "platform/render/color.hpp"

namespace pf {

inline constexpr std::string_view kMainTexture = "_MainTex";

class Material {
public:
    Material() = default;
    explicit Material(std::string name, Color color = Color::white(), std::string texture = {},
                      int render_queue = 2000)
        : name(std::move(name)), color(color), texture(std::move(texture)), render_queue(render_queue) {}

    std::string name;
    Color color = Color::white();
    std::string texture;      // texture name for the viewer; empty: untextured
    int render_queue = 2000;  // draw order: lower first (2000 opaque, 3000 transparent)

    // Offset and scale of a texture property; unset properties read (0, 0) and (1, 1).
    Vec2 texture_offset(std::string_view property = kMainTexture) const;
    void set_texture_offset(std::string_view property, const Vec2& offset);
    void set_texture_offset(const Vec2& offset) { set_texture_offset(kMainTexture, offset); }
    Vec2 texture_scale(std::string_view property = kMainTexture) const;
    void set_texture_scale(std::string_view property, const Vec2& scale);
    const std::map<std::string, Vec2, std::less<>>& texture_offsets() const { return offsets_; }
    const std::map<std::string, Vec2, std::less<>>& texture_scales() const { return scales_; }

    // Bumped by every change through the setters above (the viewer re-uploads what changed).
    // Public fields changed directly are seen by the viewer each frame anyway.
    std::uint64_t version() const { return version_; }

private:
    std::map<std::string, Vec2, std::less<>> offsets_;
    std::map<std::string, Vec2, std::less<>> scales_;
    std::uint64_t version_ = 0;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace pf
