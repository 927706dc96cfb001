#pragma once
// A turning prop (air-conditioner fans and the like).
// Declared with only the operation that the sweep uses and the wind-down flag a freed helicopter blade
// sets; the turning comes with the component's own work.
#include "platform/core/component.hpp"

class RandomRotate : public pf::Component {
public:
    int aircon_starts = 0;  // StartAircon calls so far
    bool TurnStop = false;  // the spin winds down (a helicopter blade come free)
    // Starts the fan turning.
    void StartAircon() { ++aircon_starts; }
};
