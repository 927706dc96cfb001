#pragma once
// An interceptor rocket: it flies along its facing, looking straight at its target every frame, and
// explodes at the end of its range, on touching something tagged "Scud", or at once when its target
// is gone.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class SAMrocket : public pf::Component {
public:
    static constexpr double kRemoveDelay = 0.1;

    pf::TemplateRef explosion;
    pf::Handle<pf::Object> myTarget;
    float myRange = 250.0f;
    float mySpeed = 30.0f;
    float myDist = 0.0f;
    bool onoff = true;  // live

    static void describe(pf::TypeBuilder<SAMrocket>& t);
    void on_frame() override;
    void on_collision_enter(const pf::Collision& c) override;
    void on_trigger_enter(pf::Collider& other) override;
    void Detachparticals() {}  // an animation event; nothing to do
    void Explode();
    void RemoveRocket();
};
