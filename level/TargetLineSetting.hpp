#pragma once
// A target line (objects tagged "TargetLines"). DECLARATION ONLY for now: this file carries just the
// operation that the cameras call when a view without lines is chosen. Drawing the lines comes with
// the sweep work, which fills in this class.
#include "platform/core/component.hpp"

class TargetLineSetting : public pf::Component {
public:
    // Hides the line.
    void DisableLine();
};
