#pragma once
// A roof: dented, blown off or vaporised.
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "destruction/StageLog.hpp"
#include "platform/core/component.hpp"

class RoofControl : public pf::Component {
public:
    bool DestroyDone = false;  // set by the blast after blowing the roof off
    bool destroyed = false;    // one-way: blown off or vaporised
    bool DestroyTotal() { return stages.note(destruction::first_time(destroyed), "DestroyTotal"); }
    bool DestroyTotalNuke() { return stages.note(destruction::first_time(destroyed), "DestroyTotalNuke"); }
    bool DestroyDent() { return stages.note(!(destroyed), "DestroyDent"); }
    destruction::StageLog stages;
};
