#pragma once
// What the two-part wrecks (train units, military two-part vehicles) do to their parts: each part's
// wreck mesh drawn before the first frame, effect objects switched on, parts shown as wrecks and set
// falling.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"

namespace world {

// The wreck mesh of one part: an integer draw of 1 or 2; 2 gives `mesh1`, 1 gives `mesh2`.
std::string draw_wreck_mesh(pf::Component& c, const std::string& mesh1, const std::string& mesh2);
// Activates an optional effect object.
void show(const pf::Handle<pf::Object>& o);
// Shows `mesh` on the part's renderer (an empty name keeps its mesh).
void show_mesh(pf::Object* part, const std::string& mesh);
// The part's box collider on and no trigger, its body dynamic with gravity.
void fall_free(pf::Object* part);
// The object's own rigid body dynamic with gravity (a missing body skips it).
void drop_own_body(pf::Object& o);
// A RandomRotate on the object stops swaying it.
void stop_sway(pf::Object& o);

}  // namespace world
