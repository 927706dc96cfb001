#pragma once
// The grey-box part templates are made of: a primitive mesh in one flat colour.
#include <functional>
#include <string_view>

#include "platform/core/math.hpp"

namespace pf {
class Game;
class Object;
}  // namespace pf

namespace content {

// A child `name` of `parent` showing `mesh` in `colour` through the material `material` (defined the
// first time it is asked for; later parts with that name share it), placed and scaled on `parent`.
pf::Object* grey_box(pf::Game& game, pf::Object* parent, std::string_view name, std::string_view mesh,
                     std::string_view material, const pf::Vec4& colour, const pf::Vec3& at, const pf::Vec3& scale);

// Defines the mesh `name` (once; a defined one is kept) as the unit cube with every corner moved by
// `move`: the dented, crushed and broken looks of grey-box parts.
void define_moved_cube(std::string_view name, const std::function<pf::Vec3(pf::Vec3)>& move);

}  // namespace content
