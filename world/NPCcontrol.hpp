#pragma once
// A person or farm animal.
// Declared with only the fields and operations that blasts and the sweep use; the rest of its
// behaviour comes with the component's own work. Each damage operation returns whether its stage ran.
#include <utility>

#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"

class NPCcontrol : public pf::Component {
public:
    bool PlaySound = false;  // set first: the death is audible
    float BPchance = 1.0f;   // loose body parts only while 1
    bool DontMove = false;
    bool OnlyOnce2 = true;   // alive
    bool RUNTHIS1 = true, RUNTHIS2 = true;  // the two panic reactions may still run
    bool ToxicBool = true;   // poisoning may still start
    bool OnFireonoff = true; // no burning run under way
    bool Civl = false;       // a civilian (the sweep reads it)
    int stinger_arms = 0;    // ArmStinger calls so far
    // The sweep reached the person: a soldier with a missile launcher gets ready to fire.
    void ArmStinger() { ++stinger_arms; }
    bool DEADman() {
        DontMove = true;
        return stages.note(std::exchange(OnlyOnce2, false), "DEADman");
    }
    bool ManOnFire() {
        OnFireonoff = false;
        return stages.note(true, "ManOnFire");
    }
    bool ShittingMan() { return stages.note(std::exchange(RUNTHIS2, false), "ShittingMan"); }
    bool ShittingManDontDrop() {
        DontMove = false;
        return stages.note(std::exchange(RUNTHIS1, false), "ShittingManDontDrop");
    }
    bool ToxicSpillEnable() { return stages.note(std::exchange(ToxicBool, false), "ToxicSpillEnable"); }
    contract::StageLog stages;
};
