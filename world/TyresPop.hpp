#pragma once
// A tyre part that shows its burst effect.
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "destruction/StageLog.hpp"
#include "platform/core/component.hpp"

class TyresPop : public pf::Component {
public:
    bool burst = false;
    bool RunExtraOptions() { return stages.note(destruction::first_time(burst), "RunExtraOptions"); }
    destruction::StageLog stages;
};
