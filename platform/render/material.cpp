/*
 * Stores texture offsets and scales per property name, creating an entry on its first set; reading
 * an unset property returns the default without adding one.
 */
#include "platform/render/material.hpp"

namespace pf {

Vec2 Material::texture_offset(std::string_view property) const {
    auto it = offsets_.find(property);
    return it == offsets_.end() ? Vec2(0.0f) : it->second;
}

void Material::set_texture_offset(std::string_view property, const Vec2& offset) {
    auto it = offsets_.find(property);
    if (it == offsets_.end())
        offsets_.emplace(std::string(property), offset);
    else
        it->second = offset;
    // Counts calls, not differences: setting the same value again still raises the version.
    ++version_;
}

Vec2 Material::texture_scale(std::string_view property) const {
    auto it = scales_.find(property);
    return it == scales_.end() ? Vec2(1.0f) : it->second;
}

void Material::set_texture_scale(std::string_view property, const Vec2& scale) {
    auto it = scales_.find(property);
    if (it == scales_.end())
        scales_.emplace(std::string(property), scale);
    else
        it->second = scale;
    // Offsets and scales share this one counter.
    ++version_;
}

}  // namespace pf
