#pragma once
// The light bar of a vehicle, tagged "CarLight".
// Declared with only the operation that gun rounds call; the rest of its behaviour comes with the
// component's own work. The damage operation returns whether its stage ran.
#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"

class LightsControl : public pf::Component {
public:
    bool broken = false;  // one-way: the lights are shot out
    bool DestroyCoplight() { return stages.note(contract::first_time(broken), "DestroyCoplight"); }
    contract::StageLog stages;
};
