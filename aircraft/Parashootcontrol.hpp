#pragma once
// A parachute load: a paratrooper, a medic, an engineer or a supply crate; it catches fire in a blast.
// Declared with only the kind flags the load templates set and the fields and damage operations that
// blasts use; the rest of its behaviour comes with the component's own work. Each damage operation
// returns whether its stage ran.
#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"

class Parashootcontrol : public pf::Component {
public:
    // Which load this is (set on the load's template).
    bool Marrien = false;
    bool Medic = false;
    bool Macannic = false;
    bool Cargo = false;

    bool burning = false;
    bool CatchFire() { return stages.note(contract::first_time(burning), "CatchFire"); }
    contract::StageLog stages;
};
