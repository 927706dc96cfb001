#pragma once
// The life of a gun round, on its root: it switches the round off after a random life (0.95 s up to
// DeleteTime), at its first ground contact (one round in 21 rolls on instead, slowed and harmless) or
// at water, where it splashes. Switched off, the round is free for the round pool again; each
// activation starts a new life.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class BulletBounce : public pf::Component {
public:
    static constexpr float kShortestLife = 0.95f;
    static constexpr float kRollingDrag = 2.0f;
    static constexpr int kRollOneIn = 21;  // draw 1..21; 2 rolls

    float DeleteTime = 2.0f;                 // the longest life
    std::vector<pf::TemplateRef> HitsWater;  // splashes
    bool ONCE = true;                        // no contact handled yet in this life

    static void describe(pf::TypeBuilder<BulletBounce>& t);

    void on_create() override;
    void on_enable() override;
    void on_collision_enter(const pf::Collision& c) override;

    void DisableObj();

private:
    float drag_ = 0.0f;  // the template's drag, given back at every new life
};
