#pragma once
// A turning prop (air-conditioner fans and the like).
// Declared with only the operation that the sweep uses; the turning comes with the component's own
// work.
#include "platform/core/component.hpp"

class RandomRotate : public pf::Component {
public:
    int aircon_starts = 0;  // StartAircon calls so far
    // Starts the fan turning.
    void StartAircon() { ++aircon_starts; }
};
