#pragma once
// A blinking sign; a blast stops its blinking.
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "destruction/StageLog.hpp"
#include "platform/core/component.hpp"

class LEDsign : public pf::Component {
public:
    bool stopped = false;
    bool StopAllblinks() { return stages.note(destruction::first_time(stopped), "StopAllblinks"); }
    destruction::StageLog stages;
};
