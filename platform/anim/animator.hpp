#pragma once
// Animators: play a controller's states by name, with boolean parameters driving its transitions.
// Animators advance in game time x speed x state speed (use_real_time: real time instead) in the
// Animation system's frame, then apply their state's tracks to the object and its children.
// Enabling an animator (also at creation, and when its object is re-activated) starts it afresh in
// its default state with its parameters at their defaults.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/anim/clip.hpp"
#include "platform/anim/track_apply.hpp"
#include "platform/core/game.hpp"

namespace pf {

class Animator : public Component {
public:
    static void describe(TypeBuilder<Animator>& t);  // content-data fields (anim_fields.cpp)
    float speed = 1.0f;
    bool use_real_time = false;

    // Links a registered controller by name (unknown: an error, logged; the link is cleared).
    bool set_controller(std::string_view name);
    void set_controller(std::shared_ptr<const AnimatorController> c);
    const AnimatorController* controller() const { return controller_.get(); }

    // Jumps to a state (at a normalised time 0..1 into it). An unknown state is logged (naming the
    // object and the state) and changes nothing; returns whether it played.
    bool play(std::string_view state, float normalized_time = 0.0f);
    bool has_state(std::string_view state) const;

    // Unknown parameters are logged once per animator and name; get_bool of one reads false.
    void set_bool(std::string_view name, bool value);
    bool get_bool(std::string_view name) const;
    bool has_parameter(std::string_view name) const;

    // "" without a controller.
    const std::string& current_state() const;
    bool is_in_state(std::string_view state) const { return current_state() == state; }
    // Time into the state / its length; grows past 1 for a state that has ended (loops: 2.5 is
    // halfway through the third round).
    float normalized_time() const;
    float state_time() const { return state_time_; }

    void on_create() override;
    void on_enable() override;

    // ---- used by the Animation system
    void update(double game_dt, double real_dt);

private:
    void reset();
    void enter(const AnimationClip* s, float time, float blend);
    void check_transitions();
    int param_index(std::string_view name) const;
    void warn_parameter(std::string_view name) const;
    std::shared_ptr<const AnimatorController> controller_;
    const AnimationClip* state_ = nullptr;
    float state_time_ = 0.0f;
    bool fresh_ = false;         // entered since the last update: events at the entry time fire
    std::uint64_t entries_ = 0;  // bumped on every state entry (events can switch states)
    std::vector<char> params_;   // by index in controller_->parameters
    mutable std::vector<std::string> warned_;
    anim_detail::BlendState blend_;
    // Worked out once per controller, so that the check of every frame compares no names: whether a
    // transition may leave a state ([state index x transitions + transition index]), and the
    // parameter index of every condition (the transitions' conditions one after another; -1: none).
    std::vector<char> leaves_;
    std::vector<int> condition_params_;
    std::vector<char> timed_leaves_;  // by state: a transition may leave it on its exit time
    bool settled_ = false;            // the last check took no transition and nothing changed since
    anim_detail::TargetCache targets_;  // what the current state's tracks pose
};

}  // namespace pf
