/*
 * Plays one clip at a time: play() rewinds and marks a new run, and update() then moves the time
 * on, fires the events passed and poses the object. Events run in the middle of update() and may
 * call back into play(), stop() or set_clip(), so the state is checked again after them.
 */
#include "platform/anim/animation.hpp"

#include "platform/anim/animation_system.hpp"
#include "platform/anim/track_apply.hpp"
#include "platform/core/log.hpp"

namespace pf {

void Animation::join() {
    // Without this guard play() would add the component again each time, and it would advance
    // several times a frame.
    if (joined_) return;
    joined_ = true;
    game().system<AnimationSystem>().add(*this);
}

bool Animation::set_clip(std::string_view name) {
    auto c = find_animation_clip(name);
    if (!c) log_error("Animation on \"" + object().name() + "\": unknown clip \"" + std::string(name) + "\"");
    // An unknown name passes null on, which unlinks the old clip and stops it.
    set_clip(std::move(c));
    return clip_ != nullptr;
}

void Animation::set_clip(std::shared_ptr<const AnimationClip> clip) {
    clip_ = std::move(clip);
    playing_ = false;
    time_ = 0.0f;
}

bool Animation::play() {
    if (!clip_) return false;
    join();
    playing_ = true;
    // Lets the first update include events at time 0, which would otherwise count as already
    // passed.
    fresh_ = true;
    ++plays_;
    time_ = 0.0f;
    return true;
}

void Animation::stop() { playing_ = false; }

void Animation::on_create() { join(); }

void Animation::on_enable() {
    if (play_automatically && clip_) play();
}

void Animation::update(double dt) {
    if (!playing_ || !clip_) return;
    const std::shared_ptr<const AnimationClip> clip = clip_;  // an event may relink it
    const float from = time_;
    // Time cannot run below 0, even at a negative speed. A looping clip's time is not wrapped here
    // and keeps growing.
    time_ = std::max(0.0f, time_ + static_cast<float>(dt) * speed * clip->speed);
    const bool inclusive = fresh_;
    fresh_ = false;
    bool ended = false;
    if (!clip->loop && time_ >= clip->length) {
        time_ = clip->length;
        ended = true;
    }
    // An event that restarts the same clip leaves clip_ and playing_ unchanged; only the play
    // count gives it away.
    const std::uint64_t play = plays_;
    auto current = [&] { return clip_ == clip && playing_ && plays_ == play; };
    anim_detail::fire_events(*this, *clip, from, time_, inclusive, current);
    if (!current()) return;  // an event restarted, stopped or relinked it
    if (object().active()) anim_detail::apply_pose(object(), *clip, time_, nullptr);
    // Cleared only after the events and the pose, so is_playing() is still true in an event at the
    // clip's end, and a restart from there is not stopped.
    if (ended) playing_ = false;
}

}  // namespace pf
