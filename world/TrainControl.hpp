#pragma once
// A train carriage, destroyed or damaged.
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"

class TrainControl : public pf::Component {
public:
    bool destroyed = false, damaged = false;
    bool TrainTotalDestroy() { return stages.note(contract::first_time(destroyed), "TrainTotalDestroy"); }
    bool TrainSemiDestroy() { return stages.note(!destroyed && contract::first_time(damaged), "TrainSemiDestroy"); }
    contract::StageLog stages;
};
