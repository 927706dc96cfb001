#pragma once
// The grey-box part templates are made of: a primitive mesh in one flat colour.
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

}  // namespace content
