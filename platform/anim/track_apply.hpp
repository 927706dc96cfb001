#pragma once
// Helpers shared by Animator and Animation: posing track targets, cross-fades and events.
#include <vector>

#include "platform/anim/clip.hpp"
#include "platform/core/game.hpp"

namespace pf::anim_detail {

// The values of a state's track targets when a cross-fade began.
struct BlendState {
    struct From {
        bool found = false;
        Vec3 value{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    std::vector<From> from;  // by track index of the state faded to
    float time = 0.0f;
    float length = 0.0f;
    bool active() const { return length > 0.0f && time < length; }
};

// Captures the current values of the clip's track targets under `root`.
void capture(Object& root, const AnimationClip& clip, BlendState& out);
// Poses every track target at `time` seconds into the clip (looping clips wrap), fading from
// `blend` while it is active. Missing targets are skipped (logged once per object and path).
void apply_pose(Object& root, const AnimationClip& clip, float time, const BlendState* blend);
// Calls the events with from < t <= to (from <= t when `inclusive`); looping clips repeat theirs
// every length. Stops early when `still_current` turns false (an event switched the state).
template <class F>
void fire_events(Component& owner, const AnimationClip& clip, float from, float to, bool inclusive, F still_current);
// Calls `method` on every component of the object that registered it; an error naming the object's
// classes and the method when none has.
void call_event(Component& owner, const AnimationClip& clip, const std::string& method);

}  // namespace pf::anim_detail

#include "platform/anim/track_apply_inl.hpp"
