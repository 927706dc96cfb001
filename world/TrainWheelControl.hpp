#pragma once
// A train wheel set.
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"

class TrainWheelControl : public pf::Component {
public:
    bool damaged = false;
    bool SemiDamage() { return stages.note(contract::first_time(damaged), "SemiDamage"); }
    contract::StageLog stages;
};
