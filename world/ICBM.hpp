#pragma once
// A heavy rocket on its launcher, disabled until its launchICBM (on the rocket below it) enables it.
// Then each step it speeds up and steers a little harder (while at most 25), flies along its facing
// homing slowly on "BomBerHolder", and explodes at the end of its range or on touching something
// tagged "Scud".
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class ICBM : public pf::Component {
public:
    static constexpr float kTopSpeed = 25.0f;  // it gains speed and steering while at most this fast
    static constexpr float kSpeedGain = 0.1f, kTurnGain = 0.002f;
    static constexpr double kRemoveDelay = 0.1;

    pf::TemplateRef explosion;
    pf::Handle<pf::Object> myTarget;  // "BomBerHolder"
    float myRange = 300.0f;
    float mySpeed = 0.0f;
    float myTurnSpeed = 0.0001f;
    float myDist = 0.0f;
    bool onoff = true;  // live

    static void describe(pf::TypeBuilder<ICBM>& t);
    void on_create() override;
    void on_physics_step() override;
    void on_collision_enter(const pf::Collision& c) override;
    void Detachparticals() {}  // an animation event; nothing to do
    void Explode();
    void RemoveRocket();
};
