#pragma once
// Small helpers for the office's editor links: every link may be missing, and a missing one skips
// its step (the first miss of each link is logged).
#include <string_view>

#include "platform/core/handle.hpp"
#include "platform/core/game.hpp"

namespace pf {
class Animator;
class Text;
}  // namespace pf

namespace menu {

// Shows or hides a linked object; false when the link is empty.
bool show(const pf::Handle<pf::Object>& link, bool on, std::string_view owner, std::string_view link_name);
// Sets a boolean of an animation controller; nothing when it is missing.
void set_bool(pf::Animator* anim, std::string_view parameter, bool value);
// Plays a state on the animation controller of a linked object.
void play(const pf::Handle<pf::Object>& link, std::string_view state, std::string_view owner, std::string_view link_name);
// Writes a text that is shown as typed: markup in it is shown, never read.
void set_plain_text(pf::Text* text, std::string_view value);

}  // namespace menu
