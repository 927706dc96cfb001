#pragma once
// A mission target; a blast in reach counts it as destroyed.
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "destruction/StageLog.hpp"
#include "platform/core/component.hpp"

class LEVELtargets : public pf::Component {
public:
    bool done = false;
    bool TargetKilledRescueCapture() { return stages.note(destruction::first_time(done), "TargetKilledRescueCapture"); }
    destruction::StageLog stages;
};
