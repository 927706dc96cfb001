#pragma once
// A troop truck, destroyed or damaged.
// Declared with only the fields and operations that blasts and the sweep use; the rest of its
// behaviour comes with the component's own work. Each damage operation returns whether its stage ran.
#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"

class TroopTruck : public pf::Component {
public:
    bool destroyed = false, damaged = false;
    int deployments = 0;  // DeployTroops calls so far
    bool TakeDamageTotal() { return stages.note(contract::first_time(destroyed), "TakeDamageTotal"); }
    bool TakeSemiDestroy() { return stages.note(!destroyed && contract::first_time(damaged), "TakeSemiDestroy"); }
    // The sweep reached the truck: its soldiers get out.
    void DeployTroops() { ++deployments; }
    contract::StageLog stages;
};
