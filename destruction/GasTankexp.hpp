#pragma once
// A gas tank, tagged "Gas", that a round sets off.
// Declared with only the operation that gun rounds call; the rest of its behaviour comes with the
// component's own work. The damage operation returns whether its stage ran.
#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"

class GasTankexp : public pf::Component {
public:
    bool hit = false;  // one-way: the tank has been hit
    bool GasTankHit() { return stages.note(contract::first_time(hit), "GasTankHit"); }
    contract::StageLog stages;
};
