#pragma once
// A detachable vehicle part showing total or partial damage.
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"

class CARpartExtras : public pf::Component {
public:
    bool destroyed = false, damaged = false;
    bool RunExtraOptions() { return stages.note(contract::first_time(destroyed), "RunExtraOptions"); }
    bool RunSomeExtraOptionsSEMI() { return stages.note(!destroyed && contract::first_time(damaged), "RunSomeExtraOptionsSEMI"); }
    contract::StageLog stages;
};
