#pragma once
// A non-hostile aircraft; a blast starts its crash and sets its health to 0.
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"

class Planemove : public pf::Component {
public:
    float PlaneHealth = 0.0f;
    bool crashing = false;
    bool Crashthisplane() { return stages.note(contract::first_time(crashing), "Crashthisplane"); }
    contract::StageLog stages;
};
