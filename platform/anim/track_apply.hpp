#pragma once
// Internal helpers shared by Animator and Animation.
#include "platform/anim/clip.hpp"
#include "platform/core/game.hpp"

namespace pf::anim_detail {

// Helpers shared by Animator and Animation.
// Applies one track's value to its target under `root` (missing targets are skipped, logged once).
void apply_track(Object& root, const Track& t, const Vec3& value);
Vec3 read_track_target(Object& root, const Track& t, bool& found);
// Calls every event with from < time <= to (to may pass the length for looping clips).
void fire_events(Component& owner, const AnimationClip& clip, float from, float to);

}  // namespace pf::anim_detail
