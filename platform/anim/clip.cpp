/*
 * Holds the named controllers and clips and the checks they must pass to get in. Registering
 * validates first and then stores an immutable shared copy, so code that finds one can rely on
 * positive lengths, ordered keys and transitions between known states. sample_track() reads a
 * track's value at a given time.
 */
#include "platform/anim/clip.hpp"

#include <cmath>
#include <map>
#include <set>

#include "platform/core/log.hpp"

namespace pf {

namespace {

bool finite_f(float v) { return std::isfinite(v); }

std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& controllers() {
    // Built on first use, so registering works even from another file's static initialisation.
    // std::less<> lets find() take a string_view without building a string.
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> table;
    return table;
}

std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>& clips() {
    static std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> table;
    return table;
}

}  // namespace

// Returns a pointer into `states`, valid only as long as the controller lives.
const AnimationClip* AnimatorController::find_state(std::string_view name) const {
    for (const AnimationClip& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// Returns the first fault found as text, or an empty string for a valid clip.
std::string check_clip(const AnimationClip& c) {
    const std::string where = "state \"" + c.name + "\"";
    if (c.name.empty()) return "a state has no name";
    // Animator::normalized_time() divides by the length, so 0 must not get through.
    if (!finite_f(c.length) || c.length <= 0.0f) return where + ": length must be positive";
    if (!finite_f(c.speed)) return where + ": speed is not a number";
    for (std::size_t i = 0; i < c.tracks.size(); ++i) {
        const Track& t = c.tracks[i];
        const std::string tw = where + ", track " + std::to_string(i + 1) + " (\"" + t.path + "\")";
        if (t.keys.empty()) return tw + ": no keys";
        for (std::size_t k = 0; k < t.keys.size(); ++k) {
            if (!finite_f(t.keys[k].time) || !finite(t.keys[k].value))
                return tw + ": key " + std::to_string(k + 1) + " is not a number";
            // Equal times are allowed and make a jump in the value; sample_track() depends on the
            // rising order.
            if (k > 0 && t.keys[k].time < t.keys[k - 1].time)
                return tw + ": key " + std::to_string(k + 1) + " is earlier than the key before it";
        }
    }
    for (const AnimationEvent& e : c.events) {
        if (e.method.empty()) return where + ": an event has no method name";
        // Both ends count as inside, so an event may sit exactly at the clip's length.
        if (!finite_f(e.time) || e.time < 0.0f || e.time > c.length)
            return where + ": event \"" + e.method + "\" lies outside the state";
    }
    return {};
}

// Checks the states first, since the default state and the transitions are tested against the
// names gathered there. State names must be unique because find_state() returns the first match.
std::string check_controller(const AnimatorController& c) {
    if (c.states.empty()) return "no states";
    std::set<std::string, std::less<>> names;
    for (const AnimationClip& s : c.states) {
        if (std::string f = check_clip(s); !f.empty()) return f;
        if (!names.insert(s.name).second) return "state \"" + s.name + "\" is defined twice";
    }
    if (!c.default_state.empty() && !names.count(c.default_state))
        return "default state \"" + c.default_state + "\" is not a state";
    std::set<std::string, std::less<>> params;
    for (const BoolParameter& p : c.parameters) {
        if (p.name.empty()) return "a parameter has no name";
        if (!params.insert(p.name).second) return "parameter \"" + p.name + "\" is defined twice";
    }
    for (const Transition& t : c.transitions) {
        const std::string where = "transition \"" + t.from + "\" -> \"" + t.to + "\"";
        if (!names.count(t.to)) return where + ": no state \"" + t.to + "\"";
        // An empty `from` is valid and stands for the other states; `to` must name a state.
        if (!t.from.empty() && !names.count(t.from)) return where + ": no state \"" + t.from + "\"";
        if (!finite_f(t.blend) || t.blend < 0.0f) return where + ": bad blend time";
        for (const Condition& k : t.conditions)
            if (!params.count(k.parameter)) return where + ": no parameter \"" + k.parameter + "\"";
    }
    return {};
}

bool register_animator_controller(std::string_view name, AnimatorController controller) {
    if (std::string f = check_controller(controller); !f.empty() || name.empty()) {
        log_error("Animator controller \"" + std::string(name) + "\": " + (name.empty() ? "needs a name" : f));
        return false;
    }
    // Registering a name again replaces the entry for later lookups; animators already linked keep
    // the old controller through their shared pointer.
    controllers()[std::string(name)] = std::make_shared<const AnimatorController>(std::move(controller));
    return true;
}

std::shared_ptr<const AnimatorController> find_animator_controller(std::string_view name) {
    auto& t = controllers();
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second;
}

bool register_animation_clip(AnimationClip clip) {
    if (std::string f = check_clip(clip); !f.empty()) {
        log_error("Animation clip: " + f);
        return false;
    }
    // Copied beforehand because an assignment evaluates its right side first: clip.name would
    // already be moved from when the key was read.
    std::string name = clip.name;
    clips()[name] = std::make_shared<const AnimationClip>(std::move(clip));
    return true;
}

std::shared_ptr<const AnimationClip> find_animation_clip(std::string_view name) {
    auto& t = clips();
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second;
}

Vec3 sample_track(const Track& t, float time) {
    if (t.keys.empty()) return Vec3(0.0f);
    // Outside the keys the track holds its first or last value, without extrapolating.
    if (time <= t.keys.front().time) return t.keys.front().value;
    if (time >= t.keys.back().time) return t.keys.back().value;
    std::size_t i = 1;
    while (i < t.keys.size() && t.keys[i].time < time) ++i;
    // Here a.time < time <= b.time. With keys at 0, 1, 1 and 2, time 1 gives the first key of the
    // pair, and any time just after it starts from the second.
    const Keyframe& a = t.keys[i - 1];
    const Keyframe& b = t.keys[i];
    // On or off has no value in between, so the earlier key holds until the next one's time is
    // reached.
    if (t.property == TrackProperty::Active) return time < b.time ? a.value : b.value;
    const float span = b.time - a.time;
    // With keys at 1 and 3, time 2 gives u = 0.5, halfway between the two values.
    const float u = span > 0.0f ? (time - a.time) / span : 1.0f;
    return lerp(a.value, b.value, u);
}

}  // namespace pf
