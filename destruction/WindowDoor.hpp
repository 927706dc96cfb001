#pragma once
// A window pane or a door, destroyed totally or partly.
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "destruction/StageLog.hpp"
#include "platform/core/component.hpp"

class WindowDoor : public pf::Component {
public:
    bool Door = false;           // a door, not a pane
    bool AudioTF = false;        // set first: the pane plays its glass sound
    bool DestroyDone = false;    // set by the blast after a total destruction; blocks DestroySemi
    bool DestroyTotal1 = false;  // totally destroyed (blocks both total operations)
    bool cracked = false;        // one-way: partly destroyed
    bool DestroyTotal() { return stages.note(destruction::first_time(DestroyTotal1), "DestroyTotal"); }
    bool DestroyTotalNuke() { return stages.note(destruction::first_time(DestroyTotal1), "DestroyTotalNuke"); }
    bool DestroySemi() {
        return stages.note(!DestroyDone && !DestroyTotal1 && destruction::first_time(cracked), "DestroySemi");
    }
    destruction::StageLog stages;
};
