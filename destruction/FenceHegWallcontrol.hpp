#pragma once
// A fence or hedge, broken totally or partly.
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "destruction/StageLog.hpp"
#include "platform/core/component.hpp"

class FenceHegWallcontrol : public pf::Component {
public:
    bool DestroyDone = false;      // totally broken
    bool DestroySemiDone = false;  // partly broken
    bool DestroyFencetotal() { return stages.note(destruction::first_time(DestroyDone), "DestroyFencetotal"); }
    bool DestroyFencesemi() {
        return stages.note(!DestroyDone && destruction::first_time(DestroySemiDone), "DestroyFencesemi");
    }
    destruction::StageLog stages;
};
