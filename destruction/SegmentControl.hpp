#pragma once
// A building segment that collapses totally or partly.
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "destruction/StageLog.hpp"
#include "platform/core/component.hpp"

class SegmentControl : public pf::Component {
public:
    bool destroyed = false, damaged = false;
    bool SegmentDestroy() { return stages.note(destruction::first_time(destroyed), "SegmentDestroy"); }
    bool SegmentSemiDes() { return stages.note(!destroyed && destruction::first_time(damaged), "SegmentSemiDes"); }
    destruction::StageLog stages;
};
