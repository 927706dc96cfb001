#pragma once
// A wall, destroyed totally or partly.
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "destruction/StageLog.hpp"
#include "platform/core/component.hpp"

class Wallcontrol : public pf::Component {
public:
    bool DestroyDone = false;  // set by the blast after a total destruction
    bool destroyed = false, damaged = false;
    bool DestroyWalltotal() { return stages.note(destruction::first_time(destroyed), "DestroyWalltotal"); }
    bool DestroyWalltotalNuke() { return stages.note(destruction::first_time(destroyed), "DestroyWalltotalNuke"); }
    bool DestroyWallsemi() { return stages.note(!destroyed && destruction::first_time(damaged), "DestroyWallsemi"); }
    destruction::StageLog stages;
};
