#pragma once
// Animation data, built in C++: clips (states) with keyframe tracks and events, and animator
// controllers (states, boolean parameters, transitions) registered by name so templates link them.
//
//   pf::AnimatorController c;
//   c.default_state = "Closed";
//   c.parameters = {{"OpenDoor", false}};
//   c.states = {
//       {.name = "Closed", .length = 1.0f},
//       {.name = "Open", .length = 1.0f, .loop = false,
//        .tracks = {{.path = "Door", .property = pf::TrackProperty::Rotation,
//                    .keys = {{0.0f, {0, 0, 0}}, {1.0f, {0, 90, 0}}}}},
//        .events = {{0.5f, "DoorHalfOpen"}}},
//   };
//   c.transitions = {{.from = "Closed", .to = "Open", .conditions = {{"OpenDoor", true}}},
//                    {.from = "Open", .to = "Closed", .conditions = {{"OpenDoor", false}}}};
//   pf::register_animator_controller("CarDoor", c);
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace pf {

// Position and Scale: local, in units. Rotation: local Euler angles in degrees (interpolated as
// angles, so 0 -> 360 is a full turn). Active: the target's own active flag, on while value.x > 0.5
// (stepped, not interpolated).
enum class TrackProperty { Position, Rotation, Scale, Active };

struct Keyframe {
    float time = 0.0f;  // seconds into the state
    Vec3 value{0.0f};
};

struct Track {
    std::string path{};  // child path from the animated object ("a/b"); empty: the object itself
    TrackProperty property = TrackProperty::Position;
    std::vector<Keyframe> keys{};  // by time; linear between keys, held before the first and after the last
};

// At `time` seconds into the state, the registered method `method` is called on the animated
// object's components (every component whose class registered a method of that name). When none
// has it, that is an error naming the classes on the object and the method.
struct AnimationEvent {
    float time = 0.0f;
    std::string method{};
};

struct AnimationClip {
    std::string name{};
    float length = 1.0f;  // seconds (> 0)
    bool loop = false;    // wraps at the end; otherwise holds the last pose
    float speed = 1.0f;   // x the animator's speed
    std::vector<Track> tracks{};
    std::vector<AnimationEvent> events{};
};

struct BoolParameter {
    std::string name{};
    bool default_value = false;
};

struct Condition {
    std::string parameter{};
    bool value = true;
};

// From `from` (empty: any state other than `to`) to `to` when every condition holds; with
// exit_time, only once the state has played to its end (normalised time >= 1). `blend` seconds
// cross-fade from the pose at the switch to the new state.
struct Transition {
    std::string from{};
    std::string to{};
    std::vector<Condition> conditions{};
    bool exit_time = false;
    float blend = 0.0f;
};

struct AnimatorController {
    std::string default_state{};  // empty: the first state
    std::vector<AnimationClip> states{};
    std::vector<BoolParameter> parameters{};
    std::vector<Transition> transitions{};

    const AnimationClip* find_state(std::string_view name) const;
};

// Checks a controller (named states with positive lengths, keys in time order, transitions and
// conditions naming known states and parameters, a known default state). Returns an empty text when
// it is sound, else the first fault.
std::string check_controller(const AnimatorController& c);
std::string check_clip(const AnimationClip& clip);

// Registers (or replaces) a controller under a name; a faulty controller is an error (logged, not
// registered). The registry is process-wide; animators hold a shared reference.
bool register_animator_controller(std::string_view name, AnimatorController controller);
std::shared_ptr<const AnimatorController> find_animator_controller(std::string_view name);

// Legacy single clips for pf::Animation, by name as well.
bool register_animation_clip(AnimationClip clip);
std::shared_ptr<const AnimationClip> find_animation_clip(std::string_view name);

// Evaluates one track at a time (seconds).
Vec3 sample_track(const Track& t, float time);

}  // namespace pf
