/*
 * Poses an object's children from a clip's tracks and passes the clip's events on to components.
 * For a cross-fade, capture records what the targets of the new clip look like now, and apply_pose
 * then mixes from those values towards the sampled ones. The two are matched by track index, so
 * the BlendState must be captured with the same clip that is posed afterwards. Values are written
 * only where they differ from what the object already has.
 */
#include "platform/anim/track_apply.hpp"

#include <cmath>

#include "platform/core/log.hpp"
#include "platform/core/types.hpp"

namespace pf::anim_detail {

namespace {

Object* target_of(Object& root, const Track& t) {
    if (t.path.empty()) return &root;
    Object* o = root.find_child(t.path);
    if (!o)
        log_once("anim-target:" + root.name() + "/" + t.path,
                 "Animation on \"" + root.name() + "\": no child \"" + t.path + "\"");
    return o;
}

float clip_time(const AnimationClip& clip, float time) {
    if (!clip.loop) return time;
    // fmod keeps the sign of the time, so a negative time needs one length added: with length 1,
    // -0.25 becomes 0.75. A time of exactly one length wraps to 0 and shows the start.
    const float t = std::fmod(time, clip.length);
    return t < 0.0f ? t + clip.length : t;
}

bool near(const Vec3& a, const Vec3& b) { return glm::all(glm::lessThan(glm::abs(a - b), Vec3(1e-6f))); }

}  // namespace

void capture(Object& root, const AnimationClip& clip, BlendState& out) {
    // Starts every entry afresh, so a track without a target keeps found = false and is later
    // posed without a fade.
    out.from.assign(clip.tracks.size(), {});
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const Track& t = clip.tracks[i];
        Object* o = target_of(root, t);
        if (!o) continue;
        BlendState::From& f = out.from[i];
        f.found = true;
        switch (t.property) {
            case TrackProperty::Position: f.value = o->local_position(); break;
            case TrackProperty::Rotation: f.rotation = o->local_rotation(); break;
            case TrackProperty::Scale: f.value = o->local_scale(); break;
            case TrackProperty::Active: f.value = Vec3(o->active_self() ? 1.0f : 0.0f); break;
        }
    }
}

void apply_pose(Object& root, const AnimationClip& clip, float time, const BlendState* blend, TargetCache* targets) {
    const std::uint64_t hierarchy = root.game().hierarchy_serial();
    // A change of clip, root or hierarchy serial empties the whole cache, since the kept pointers
    // may no longer be the right objects. The assign also gives the list one slot per track, which
    // the loop below indexes.
    if (targets && (targets->clip != &clip || targets->root != &root || targets->hierarchy != hierarchy)) {
        targets->clip = &clip;
        targets->root = &root;
        targets->hierarchy = hierarchy;
        targets->objects.assign(clip.tracks.size(), nullptr);
    }
    const float t = clip_time(clip, time);
    const bool fading = blend && blend->active() && blend->from.size() == clip.tracks.size();
    // active() requires a length above zero, so the division is defined. At 0.1 s into a 0.4 s
    // fade the weight is 0.25, a quarter of the way to the new pose.
    const float w = fading ? clamp01(blend->time / blend->length) : 1.0f;
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const Track& track = clip.tracks[i];
        Object* o = targets ? targets->objects[i] : nullptr;
        if (!o) {
            o = target_of(root, track);
            if (targets) targets->objects[i] = o;
        }
        if (!o) continue;
        Vec3 v = sample_track(track, t);
        const BlendState::From* from = fading && blend->from[i].found ? &blend->from[i] : nullptr;
        switch (track.property) {
            case TrackProperty::Position:
                if (from) v = lerp(from->value, v, w);
                if (!near(o->local_position(), v)) o->set_local_position(v);
                break;
            case TrackProperty::Scale:
                if (from) v = lerp(from->value, v, w);
                if (!near(o->local_scale(), v)) o->set_local_scale(v);
                break;
            case TrackProperty::Rotation: {
                Quat q = quat_from_euler(v);
                if (from) q = slerp(from->rotation, q, w);
                // q and -q are the same rotation, hence the absolute dot product. Turns smaller
                // than about 0.05 degrees are not written.
                if (std::fabs(glm::dot(o->local_rotation(), q)) < 1.0f - 1e-7f) o->set_local_rotation(q);
                break;
            }
            case TrackProperty::Active: {
                const bool on = v.x > 0.5f;
                if (o->active_self() != on) o->set_active(on);
                break;
            }
        }
    }
}

void call_event(Component& owner, const AnimationClip& clip, const std::string& method) {
    Object& obj = owner.object();
    // Receivers are gathered before any is called, because a called method may add or remove
    // components while the list is being walked.
    std::vector<Handle<Component>> receivers;
    std::string classes;
    for (auto& c : obj.components()) {
        if (!classes.empty()) classes += ", ";
        classes += std::string(c->type_name());
        if (c->type_info() && c->type_info()->find_method(method)) receivers.emplace_back(c.get());
    }
    if (receivers.empty()) {
        log_error("Animation event \"" + method + "\" of \"" + clip.name + "\" on \"" + obj.name() +
                  "\": no method \"" + method + "\" in class " + (classes.empty() ? "(none)" : classes));
        return;
    }
    for (const Handle<Component>& h : receivers)
        if (Component* c = h.get()) c->call_method(method);
}

}  // namespace pf::anim_detail
