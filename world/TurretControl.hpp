#pragma once
// An enemy gun or missile-site turret.
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "destruction/StageLog.hpp"
#include "platform/core/component.hpp"

class TurretControl : public pf::Component {
public:
    bool destroyed = false;
    bool TotalDestroySam() { return stages.note(destruction::first_time(destroyed), "TotalDestroySam"); }
    destruction::StageLog stages;
};
