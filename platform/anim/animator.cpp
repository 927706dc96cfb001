/*
 * Runs a controller's states: reset() builds lookup tables from the controller and enters the
 * default state, and each update() takes at most one transition, advances the time, fires events
 * and applies the pose. Every change of state goes through enter(), whose entry count lets
 * update() notice that an event switched the state under it. Parameters are set by name but tested
 * by index, and settled_ spares the test while nothing can have changed.
 */
#include "platform/anim/animator.hpp"

#include <algorithm>

#include "platform/anim/animation_system.hpp"
#include "platform/core/log.hpp"

namespace pf {

namespace {
const std::string kNoState;
}

bool Animator::set_controller(std::string_view name) {
    // A failed lookup is still passed on: the old controller is dropped and the animator left
    // without a state.
    auto c = find_animator_controller(name);
    if (!c) log_error("Animator on \"" + object().name() + "\": unknown controller \"" + std::string(name) + "\"");
    set_controller(std::move(c));
    return controller_ != nullptr;
}

void Animator::set_controller(std::shared_ptr<const AnimatorController> c) {
    controller_ = std::move(c);
    reset();
}

// Everything worked out from the former controller must go, since state_ points into its states
// and the tables are indexed by its order. Clearing warned_ means that an unknown parameter is
// logged again after a reset.
void Animator::reset() {
    params_.clear();
    warned_.clear();
    state_ = nullptr;
    state_time_ = 0.0f;
    fresh_ = false;
    blend_ = {};
    leaves_.clear();
    condition_params_.clear();
    timed_leaves_.clear();
    settled_ = false;
    targets_.clip = nullptr;
    if (!controller_) return;
    for (const BoolParameter& p : controller_->parameters) params_.push_back(p.default_value ? 1 : 0);
    // From a state named `from` (any state but `to` when `from` is empty).
    const auto& states = controller_->states;
    const auto& transitions = controller_->transitions;
    // One flat table, a row per state: with 3 states and 4 transitions it has 12 entries, and
    // transition 1 out of state 2 is at 2 * 4 + 1 = 9.
    leaves_.resize(states.size() * transitions.size());
    for (std::size_t s = 0; s < states.size(); ++s)
        for (std::size_t t = 0; t < transitions.size(); ++t) {
            const Transition& tr = transitions[t];
            // An empty `from` never leads a state back into itself, which would restart it on
            // every check; a transition that names the same state at both ends may.
            leaves_[s * transitions.size() + t] = tr.from.empty() ? tr.to != states[s].name : tr.from == states[s].name;
        }
    // Laid end to end in transition order; check_transitions() must walk them in the same order.
    for (const Transition& tr : transitions)
        for (const Condition& c : tr.conditions) condition_params_.push_back(param_index(c.parameter));
    timed_leaves_.assign(states.size(), 0);
    for (std::size_t s = 0; s < states.size(); ++s)
        for (std::size_t t = 0; t < transitions.size(); ++t)
            if (leaves_[s * transitions.size() + t] && transitions[t].exit_time) timed_leaves_[s] = 1;
    // front() needs at least one state, which check_controller() demands of registered
    // controllers.
    const AnimationClip* s = controller_->default_state.empty() ? &controller_->states.front()
                                                                : controller_->find_state(controller_->default_state);
    enter(s, 0.0f, 0.0f);
}

void Animator::on_create() { game().system<AnimationSystem>().add(*this); }

void Animator::on_enable() { reset(); }

// The one way into a state. With a blend time it first captures the object for the new state's
// tracks, to blend from; without one, or with a null state, a blend still under way is dropped. A
// null state leaves the animator idle, as update() returns at once.
void Animator::enter(const AnimationClip* s, float time, float blend) {
    if (blend > 0.0f && s) {
        anim_detail::capture(object(), *s, blend_);
        blend_.time = 0.0f;
        blend_.length = blend;
    } else {
        blend_ = {};
    }
    state_ = s;
    state_time_ = time;
    fresh_ = true;
    settled_ = false;
    // Counts re-entries of the same state too, which comparing state_ would miss.
    ++entries_;
}

bool Animator::has_state(std::string_view state) const {
    return controller_ && controller_->find_state(state) != nullptr;
}

bool Animator::play(std::string_view state, float normalized_time) {
    const AnimationClip* s = controller_ ? controller_->find_state(state) : nullptr;
    if (!s) {
        log_warning("Animator on \"" + object().name() + "\": no state \"" + std::string(state) + "\"");
        return false;
    }
    // Cuts over without a blend: 0.25 into a state of length 2 starts at 0.5. Playing the current
    // state restarts it, and the parameters keep their values.
    enter(s, clamp01(normalized_time) * s->length, 0.0f);
    return true;
}

int Animator::param_index(std::string_view name) const {
    if (!controller_) return -1;
    for (std::size_t i = 0; i < controller_->parameters.size(); ++i)
        if (controller_->parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::warn_parameter(std::string_view name) const {
    if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
    warned_.emplace_back(name);
    log_warning("Animator on \"" + object().name() + "\": no parameter \"" + std::string(name) + "\"");
}

void Animator::set_bool(std::string_view name, bool value) {
    const int i = param_index(name);
    if (i < 0) {
        warn_parameter(name);
        return;
    }
    params_[static_cast<std::size_t>(i)] = value ? 1 : 0;
    // Reopens the check, so the new value can trigger a transition on the next update rather than
    // inside this call.
    settled_ = false;
}

bool Animator::get_bool(std::string_view name) const {
    const int i = param_index(name);
    if (i < 0) {
        warn_parameter(name);
        return false;
    }
    return params_[static_cast<std::size_t>(i)] != 0;
}

bool Animator::has_parameter(std::string_view name) const { return param_index(name) >= 0; }

// Returns a reference, hence the lasting empty string for the case without a state.
const std::string& Animator::current_state() const { return state_ ? state_->name : kNoState; }

float Animator::normalized_time() const { return state_ ? state_time_ / state_->length : 0.0f; }

void Animator::check_transitions() {
    if (!controller_ || !state_ || settled_) return;
    const auto& transitions = controller_->transitions;
    const std::size_t n = transitions.size();
    // The index comes from pointer distance, so state_ must point into this controller's own
    // states.
    const std::size_t state = static_cast<std::size_t>(state_ - controller_->states.data());
    // Unless the state may be left on its exit time, none of its transitions can be taken before a
    // parameter is set or another state is entered.
    settled_ = !timed_leaves_[state];
    std::size_t conditions = 0;  // where this transition's conditions start in condition_params_
    for (std::size_t i = 0; i < n; ++i) {
        const Transition& t = transitions[i];
        const std::size_t first = conditions;
        // Moved on before any `continue`, or the transitions after a skipped one would read the
        // wrong parameters. With 2, 0 and 1 conditions they start at 0, 2 and 2.
        conditions += t.conditions.size();
        if (!leaves_[state * n + i]) continue;
        // An exit-time transition waits until the state has played through once; its conditions
        // must hold as well.
        if (t.exit_time && normalized_time() < 1.0f) continue;
        bool ok = true;
        for (std::size_t k = 0; k < t.conditions.size(); ++k) {
            const int p = condition_params_[first + k];
            // All conditions must match, and one with an unknown parameter never does. A
            // transition without conditions passes.
            if (p < 0 || (params_[static_cast<std::size_t>(p)] != 0) != t.conditions[k].value) {
                ok = false;
                break;
            }
        }
        if (!ok) continue;
        // The first match in the controller's order wins. enter() clears settled_ again, so the
        // new state is checked on the next update.
        enter(controller_->find_state(t.to), 0.0f, t.blend);
        return;
    }
}

void Animator::update(double game_dt, double real_dt) {
    if (!state_) return;
    // Checked before the time advances, so a state entered here already moves on by this frame's
    // step.
    check_transitions();
    const AnimationClip* s = state_;
    // The speeds multiply: a step of 0.02 at speed 3 in a state of speed 0.5 advances 0.03.
    const float dt = static_cast<float>(use_real_time ? real_dt : game_dt) * speed * s->speed;
    const float from = state_time_;
    state_time_ = std::max(0.0f, state_time_ + dt);
    const bool inclusive = fresh_;
    fresh_ = false;
    if (blend_.length > 0.0f) blend_.time += std::max(0.0f, dt);
    // Running backwards fires no events, but still moves the pose.
    if (dt >= 0.0f) {
        const std::uint64_t entry = entries_;
        anim_detail::fire_events(*this, *s, from, state_time_, inclusive, [&] { return entries_ == entry; });
        if (entries_ != entry) return;  // an event switched the state; it poses from the next update
    }
    // An event may have switched the object off; the time has advanced all the same.
    if (!object().active()) return;
    anim_detail::apply_pose(object(), *s, state_time_, &blend_, &targets_);
}

}  // namespace pf
