#pragma once
// The Animation system: advances animators and legacy animations each frame (after the components'
// per-frame calls), applies their poses and fires their events.
#include <vector>

#include "platform/anim/animation.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/game.hpp"

namespace pf {

// The Animation system: advances animators and legacy animations each frame.
class AnimationSystem : public System {
public:
    explicit AnimationSystem(Game& game) : game_(game) {}
    void frame(double dt) override;
    void add(Animator& a);
    void add(Animation& a);

private:
    Game& game_;
    std::vector<Handle<Animator>> animators_;
    std::vector<Handle<Animation>> animations_;
    std::vector<Handle<Animator>> animators_now_;  // frame(): the walked copies
    std::vector<Handle<Animation>> animations_now_;
};

// Registers Animator and Animation by name.
void register_anim_types();

}  // namespace pf
