#pragma once
// A troop truck, destroyed or damaged.
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "destruction/StageLog.hpp"
#include "platform/core/component.hpp"

class TroopTruck : public pf::Component {
public:
    bool destroyed = false, damaged = false;
    bool TakeDamageTotal() { return stages.note(destruction::first_time(destroyed), "TakeDamageTotal"); }
    bool TakeSemiDestroy() { return stages.note(!destroyed && destruction::first_time(damaged), "TakeSemiDestroy"); }
    destruction::StageLog stages;
};
