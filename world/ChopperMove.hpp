#pragma once
// A helicopter; it crashes when its health, set or lowered by a blast, is at or below 0.
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"

class ChopperMove : public pf::Component {
public:
    float PlaneHealth = 0.0f;
    bool crashing = false;
    bool CheckChopperHealth() {
        return stages.note(PlaneHealth <= 0.0f && contract::first_time(crashing), "CheckChopperHealth");
    }
    contract::StageLog stages;
};
