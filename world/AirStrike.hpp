#pragma once
// An enemy missile in flight.
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"

class AirStrike : public pf::Component {
public:
    bool exploded = false;
    bool Explode() { return stages.note(contract::first_time(exploded), "Explode"); }
    bool ExplodeNuke() { return stages.note(contract::first_time(exploded), "ExplodeNuke"); }
    contract::StageLog stages;
};
