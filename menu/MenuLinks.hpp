#pragma once
// Small helpers for the office's editor links: every link may be missing, and a missing one skips
// its step (the first miss of each link is logged).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"

namespace pf {
class Animator;
class Text;
struct AudioClip;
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

// The code points of a text, one at a time (what a typewriter appends).
std::vector<std::string> letters(const std::string& text);

// The tap ray of the office: from the camera on `cam` through a screen point, as far as the office goes,
// against the layers of `mask`; the nearest object hit, or null (also when `cam` has no camera).
inline constexpr float kTapRayLength = 100000.0f;
pf::Object* tap_ray(const pf::Handle<pf::Object>& cam, const pf::Vec2& screen_point, std::uint32_t mask);
// Plays one clip drawn from `clips` at a point; nothing for an empty list.
void play_one(pf::Game& game, const std::vector<const pf::AudioClip*>& clips, const pf::Vec3& at, float volume);

}  // namespace menu
