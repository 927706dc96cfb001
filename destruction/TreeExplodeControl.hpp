#pragma once
// A tree that falls, burns or sheds leaves.
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"

class TreeExplodeControl : public pf::Component {
public:
    bool AudioTF = false;  // set first: the tree plays its sound
    bool fallen = false, burnt = false;
    bool DestroyTree() { return stages.note(contract::first_time(fallen), "DestroyTree"); }
    bool DestroyTreeFire() { return stages.note(contract::first_time(burnt), "DestroyTreeFire"); }
    bool ActivateParticals() { return stages.note(true, "ActivateParticals"); }
    // A low-flying aircraft's wing hits the tree.
    bool DestroyTreePlane() { return stages.note(contract::first_time(fallen), "DestroyTreePlane"); }
    contract::StageLog stages;
};
