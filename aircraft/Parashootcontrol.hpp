#pragma once
// A parachute load; it catches fire in a blast.
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "destruction/StageLog.hpp"
#include "platform/core/component.hpp"

class Parashootcontrol : public pf::Component {
public:
    bool burning = false;
    bool CatchFire() { return stages.note(destruction::first_time(burning), "CatchFire"); }
    destruction::StageLog stages;
};
