#include "platform/anim/animation_system.hpp"

#include "platform/core/types.hpp"

namespace pf {

void AnimationSystem::add(Animator& a) { animators_.emplace_back(&a); }
void AnimationSystem::add(Animation& a) { animations_.emplace_back(&a); }

void AnimationSystem::frame(double dt) {
    const double real_dt = game_.time().real_delta;
    std::erase_if(animators_, [](const Handle<Animator>& h) { return !h; });
    std::erase_if(animations_, [](const Handle<Animation>& h) { return !h; });
    // Events may create or remove animators; walk copies.
    const std::vector<Handle<Animator>> animators = animators_;
    for (const auto& h : animators)
        if (Animator* a = h.get(); a && a->active_and_enabled()) a->update(dt, real_dt);
    const std::vector<Handle<Animation>> animations = animations_;
    for (const auto& h : animations)
        if (Animation* a = h.get(); a && a->active_and_enabled()) a->update(dt);
}

void register_anim_types() {
    register_type<Animator>("Animator");
    register_type<Animation>("Animation");
}

}  // namespace pf
