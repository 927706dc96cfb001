#pragma once
// An enemy gun or missile-site turret.
// Declared with only the fields and operations that blasts, mission targets and the sweep use; the
// rest of its behaviour comes with the component's own work. Each damage operation returns whether
// its stage ran.
#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"

class TurretControl : public pf::Component {
public:
    bool destroyed = false;
    bool FRENDLY = false;  // fights for the player (its building is held)
    int armed_calls = 0;   // ArmSystem calls so far
    bool TotalDestroySam() { return stages.note(contract::first_time(destroyed), "TotalDestroySam"); }
    // The sweep reached the site: the turret arms.
    void ArmSystem() { ++armed_calls; }
    contract::StageLog stages;
};
