#pragma once
// The shot-down bomber's crash, beside CrashControl on its crash model: the first collider to enter
// the model's trigger sets off the crash explosion at "EXPpointPC", brakes the dive, and a moment
// later opens the statistics screen (the level ends with the reason the health ending left), then
// the model goes. Every contact is logged.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class PlayerCrash : public pf::Component {
public:
    static constexpr float kStatsAfterMin = 0.37f;  // the statistics screen this long after the crash ...
    static constexpr float kStatsAfterMax = 0.55f;  // ... drawn up to this
    static constexpr double kGoneAfter = 0.1;       // then the model goes

    pf::TemplateRef Explode;         // the crash explosion
    pf::Handle<pf::Object> EXPpoint;  // "EXPpointPC"
    bool Once = true;                 // the crash has not been set off yet

    static void describe(pf::TypeBuilder<PlayerCrash>& t);
    void on_start() override;
    void on_trigger_enter(pf::Collider& other) override;

private:
    pf::Routine crash();
};
