#pragma once
// Helpers shared by Animator and Animation: posing track targets, cross-fades and events.
#include <cstdint>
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

// The objects a clip's tracks pose under one root, found by name and kept while no object is renamed,
// given another parent or destroyed out of a parent (Game::hierarchy_serial), so that the search of
// the children by name is not made for every track every frame. A track without a target is looked
// for again each time.
struct TargetCache {
    const AnimationClip* clip = nullptr;
    const Object* root = nullptr;
    std::uint64_t hierarchy = 0;
    std::vector<Object*> objects;  // by track index
};

// Captures the current values of the clip's track targets under `root`.
void capture(Object& root, const AnimationClip& clip, BlendState& out);
// Poses every track target at `time` seconds into the clip (looping clips wrap), fading from
// `blend` while it is active. Missing targets are skipped (logged once per object and path).
// `targets`, when given, keeps the targets found between calls.
void apply_pose(Object& root, const AnimationClip& clip, float time, const BlendState* blend,
                TargetCache* targets = nullptr);
// Calls the events with from < t <= to (from <= t when `inclusive`); looping clips repeat theirs
// every length. Stops early when `still_current` turns false (an event switched the state).
template <class F>
void fire_events(Component& owner, const AnimationClip& clip, float from, float to, bool inclusive, F still_current);
// Calls `method` on every component of the object that registered it; an error naming the object's
// classes and the method when none has.
void call_event(Component& owner, const AnimationClip& clip, const std::string& method);

}  // namespace pf::anim_detail

#include "platform/anim/track_apply_inl.hpp"
