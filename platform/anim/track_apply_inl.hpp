/*
 * Finds the events that a step of playing time passes over and calls each through call_event,
 * asking after each event whether the state still holds.
 */
#pragma once
// Template part of track_apply.hpp.
#include <cmath>

namespace pf::anim_detail {

template <class F>
void fire_events(Component& owner, const AnimationClip& clip, float from, float to, bool inclusive, F still_current) {
    if (clip.events.empty() || to < from || clip.length <= 0.0f) return;
    auto in_range = [&](float t) { return (inclusive ? t >= from : t > from) && t <= to; };
    if (!clip.loop) {
        for (const AnimationEvent& e : clip.events) {
            if (in_range(e.time)) call_event(owner, clip, e.method);
            if (!still_current()) return;
        }
        return;
    }
    const float len = clip.length;
    // Each k is one pass of the loop. With length 2, an event at 0.5 and a step from 1.9 to 2.6,
    // passes 0 and 1 give 0.5 and 2.5, and only 2.5 fires.
    const auto first = static_cast<long long>(std::floor(from / len));
    const auto last = static_cast<long long>(std::floor(to / len));
    for (long long k = first; k <= last; ++k)
        for (const AnimationEvent& e : clip.events) {
            const float t = static_cast<float>(k) * len + e.time;
            if (in_range(t)) call_event(owner, clip, e.method);
            if (!still_current()) return;
        }
}

}  // namespace pf::anim_detail
