#pragma once
// An animal or plant of the "Nature" kind.
// Declared with only the fields and damage operations that blasts use; the rest of its behaviour comes
// with the component's own work. Each damage operation returns whether its stage ran.
#include <utility>

#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"

class FlamingoDie : public pf::Component {
public:
    bool Once = true;  // alive
    bool NatureDie() { return stages.note(std::exchange(Once, false), "NatureDie"); }
    contract::StageLog stages;
};
