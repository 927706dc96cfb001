#pragma once
// Hit points and kind flags of a small destructible (barrel, tank, gas bottle, crate).
// Declared with only the fields and damage operations that blasts and gun rounds use; the rest of its
// behaviour comes with the component's own work. Each damage operation returns whether its stage ran.
#include <vector>

#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"
#include "platform/fields/fields.hpp"

class Typeofhit : public pf::Component {
public:
    bool GarBarrle = false;     // a gas barrel
    bool OilTankBig = false;    // a big oil tank
    bool BoxWood = false;       // a wooden crate
    bool PlainObject = false;   // a plain metal prop
    bool TankMilitary = false;  // an armoured vehicle
    bool WindowHit = false;     // glass
    // Decals that gun rounds leave on it: the usual ones, big-calibre ones and light-calibre ones.
    std::vector<pf::TemplateRef> DecalsType, DecalsTypeL1, DecalsTypeL2;
    bool destroyed = false, leaking = false;
    bool TakeDamage() { return stages.note(!(destroyed), "TakeDamage"); }
    bool TakeMediumDamage() { return stages.note(!(destroyed), "TakeMediumDamage"); }
    bool TakeMajorDamage() { return stages.note(!(destroyed), "TakeMajorDamage"); }
    bool TotalDestroy() { return stages.note(contract::first_time(destroyed), "TotalDestroy"); }
    bool EnableGasLeak() { return stages.note(contract::first_time(leaking), "EnableGasLeak"); }
    contract::StageLog stages;
};
