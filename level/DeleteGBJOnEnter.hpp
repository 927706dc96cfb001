#pragma once
// The clean-up volume that travels behind the bomber: what enters it is switched off, except the
// ground, water, map end, boundaries, section holders, spawners, mission targets and a few named ship
// and wreck parts. A flamingo switches off its whole flock.
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

class DeleteGBJOnEnter : public pf::Component {
public:
    void on_trigger_enter(pf::Collider& other) override;

    // Whether the volume leaves this object alone.
    static bool spared(const pf::Object& o);
    // Switches off what it passes.
    void CleanUp(pf::Object& other);
};
