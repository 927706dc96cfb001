#pragma once
// The launch trigger of a heavy rocket, on the rocket below the object with ICBM: when the object
// named "AAA" (riding with the bomber) enters it, the rocket lifts off 0.2 s (Quicklaunch) or 2 s
// (Longlaunch) later: ICBM enabled, engine on, trail on. Once.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class launchICBM : public pf::Component {
public:
    static constexpr double kQuickDelay = 0.2, kLongDelay = 2.0;

    bool onoff = true;  // not yet launched
    bool Quicklaunch = false, Longlaunch = false;
    pf::Handle<pf::Object> Rocketengin;

    static void describe(pf::TypeBuilder<launchICBM>& t);
    void on_trigger_enter(pf::Collider& other) override;
    void Launch();
};
