#pragma once
// A tyre part that shows its burst effect.
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"

class TyresPop : public pf::Component {
public:
    bool burst = false;
    bool RunExtraOptions() { return stages.note(contract::first_time(burst), "RunExtraOptions"); }
    contract::StageLog stages;
};
