/*
 * Keeps handles to the animators and animations that have joined and updates the active, enabled
 * ones each frame, animators first. Handles whose component is gone are dropped at the start of a
 * frame.
 */
#include "platform/anim/animation_system.hpp"

#include "platform/core/scratch.hpp"
#include "platform/core/types.hpp"

namespace pf {

void AnimationSystem::add(Animator& a) { animators_.emplace_back(&a); }
void AnimationSystem::add(Animation& a) { animations_.emplace_back(&a); }

void AnimationSystem::frame(double dt) {
    const double real_dt = game_.time().real_delta;
    std::erase_if(animators_, [](const Handle<Animator>& h) { return !h; });
    std::erase_if(animations_, [](const Handle<Animation>& h) { return !h; });
    // Events may create or remove animators; walk copies (kept between frames).
    copy_into(animators_now_, animators_);
    // An entry can die during the walk through another's event, so each handle is resolved just
    // before use. An animator added meanwhile waits for the next frame.
    for (const auto& h : animators_now_)
        if (Animator* a = h.get(); a && a->active_and_enabled()) a->update(dt, real_dt);
    // Copied only now, so an animation added by an animator's event still advances in this frame.
    copy_into(animations_now_, animations_);
    for (const auto& h : animations_now_)
        if (Animation* a = h.get(); a && a->active_and_enabled()) a->update(dt);
}

void register_anim_types() {
    register_type<Animator>("Animator");
    register_type<Animation>("Animation");
}

}  // namespace pf
