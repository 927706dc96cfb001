#pragma once
// A lamp; a blast cuts its power (the nuclear variant for nuclear blasts).
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"

class LightControl : public pf::Component {
public:
    bool PlaySound = false;  // set first: the lamp plays its glass sound
    bool dark = false;       // one-way: the power is gone
    bool NoPower() { return stages.note(contract::first_time(dark), "NoPower"); }
    bool NoPowerNuke() { return stages.note(contract::first_time(dark), "NoPowerNuke"); }
    contract::StageLog stages;
};
