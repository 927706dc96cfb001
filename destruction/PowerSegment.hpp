#pragma once
// A power-station segment; blasts break only those with DirectExpEffect.
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "destruction/StageLog.hpp"
#include "platform/core/component.hpp"

class PowerSegment : public pf::Component {
public:
    bool DirectExpEffect = false;
    bool destroyed = false;
    bool TotalDestroy() { return stages.note(destruction::first_time(destroyed), "TotalDestroy"); }
    destruction::StageLog stages;
};
