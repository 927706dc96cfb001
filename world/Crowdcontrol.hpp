#pragma once
// A crowd group; it dies as a whole.
// Declared with only the fields and damage operations that blasts and gun rounds use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include <utility>

#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"

class Crowdcontrol : public pf::Component {
public:
    bool Once = true;        // alive
    bool PlaySound = false;  // set first: the death is audible
    bool DeathKill() { return stages.note(std::exchange(Once, false), "DeathKill"); }
    bool AAkill() { return stages.note(std::exchange(Once, false), "AAkill"); }  // cut down by a round
    contract::StageLog stages;
};
