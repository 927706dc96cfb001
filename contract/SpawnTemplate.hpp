#pragma once
// Creating an object from a template link: an empty link creates nothing, and an unknown name is
// logged once by the engine and creates nothing, so the caller's other steps still run.
#include <string_view>

#include "platform/core/game.hpp"
#include "platform/fields/fields.hpp"

namespace contract {

inline constexpr pf::Quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

inline pf::Object* spawn_template(pf::Game& game, std::string_view name, const pf::Vec3& position,
                                  const pf::Quat& rotation = kNoRotation) {
    if (name.empty()) return nullptr;
    return game.instantiate(name, position, rotation);
}
inline pf::Object* spawn_template(pf::Game& game, const pf::TemplateRef& link, const pf::Vec3& position,
                                  const pf::Quat& rotation = kNoRotation) {
    return spawn_template(game, link.name, position, rotation);
}

}  // namespace contract
