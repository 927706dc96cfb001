#pragma once
// A power station, destroyed or damaged by blasts.
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "destruction/StageLog.hpp"
#include "platform/core/component.hpp"

class PowerStationMain : public pf::Component {
public:
    bool destroyed = false, damaged = false;
    bool TotalDestroy() { return stages.note(destruction::first_time(destroyed), "TotalDestroy"); }
    bool SemiDestroy() { return stages.note(!destroyed && destruction::first_time(damaged), "SemiDestroy"); }
    destruction::StageLog stages;
};
