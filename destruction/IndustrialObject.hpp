#pragma once
// An industrial object that explodes.
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"

class IndustrialObject : public pf::Component {
public:
    bool exploded = false;
    bool TotalExplo() { return stages.note(contract::first_time(exploded), "TotalExplo"); }
    contract::StageLog stages;
};
