#pragma once
// A big structure that falls over.
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "destruction/StageLog.hpp"
#include "platform/core/component.hpp"

class BigStructureBrake : public pf::Component {
public:
    bool DestroyDone = false;  // set by the blast
    bool fallen = false;
    bool DestroyTotal() { return stages.note(destruction::first_time(fallen), "DestroyTotal"); }
    destruction::StageLog stages;
};
