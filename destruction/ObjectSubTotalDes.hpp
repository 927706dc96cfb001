#pragma once
// A simple prop, destroyed totally or partly.
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"

class ObjectSubTotalDes : public pf::Component {
public:
    bool destroyed = false, damaged = false;
    bool DestroyObjtotal() { return stages.note(contract::first_time(destroyed), "DestroyObjtotal"); }
    bool DestroyObjsemi() { return stages.note(!destroyed && contract::first_time(damaged), "DestroyObjsemi"); }
    contract::StageLog stages;
};
