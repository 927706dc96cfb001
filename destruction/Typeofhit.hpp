#pragma once
// Hit points and kind flags of a small destructible (barrel, tank, gas bottle, crate).
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "destruction/StageLog.hpp"
#include "platform/core/component.hpp"

class Typeofhit : public pf::Component {
public:
    bool GarBarrle = false;   // a gas barrel
    bool OilTankBig = false;  // a big oil tank
    bool destroyed = false, leaking = false;
    bool TakeDamage() { return stages.note(!(destroyed), "TakeDamage"); }
    bool TakeMajorDamage() { return stages.note(!(destroyed), "TakeMajorDamage"); }
    bool TotalDestroy() { return stages.note(destruction::first_time(destroyed), "TotalDestroy"); }
    bool EnableGasLeak() { return stages.note(destruction::first_time(leaking), "EnableGasLeak"); }
    destruction::StageLog stages;
};
