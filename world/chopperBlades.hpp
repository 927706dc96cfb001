#pragma once
// A helicopter rotor whose blades break free at the wreck's burst.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

class chopperBlades : public pf::Component {
public:
    pf::Handle<pf::Object> BladePart1, BladePart2;  // hidden blade pieces, each optionally with RandomRotate

    // Shows both blades, winds down their spin where they turn, and unparents them.
    void EnableBlades();

    static void describe(pf::TypeBuilder<chopperBlades>& t);
};
