#pragma once
// A blinking sign; a blast stops its blinking.
// Declared with only the fields and operations that blasts and the sweep use; the rest of its
// behaviour comes with the component's own work. Each damage operation returns whether its stage ran.
#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"

class LEDsign : public pf::Component {
public:
    bool stopped = false;
    int blink_starts = 0;  // StartBlink calls so far
    // The sweep passed the sign: it starts blinking.
    void StartBlink() { ++blink_starts; }
    bool StopAllblinks() { return stages.note(contract::first_time(stopped), "StopAllblinks"); }
    contract::StageLog stages;
};
