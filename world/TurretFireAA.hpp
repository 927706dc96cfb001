#pragma once
// An enemy anti-aircraft gun's firing part.
// Declared with only the field and operation that the sweep uses; aiming and firing come with the
// component's own work.
#include "platform/core/component.hpp"

class TurretFireAA : public pf::Component {
public:
    bool Armed = false;
    int disarm_calls = 0;  // Disarm calls so far
    // Starts the timer that clears Armed again later.
    void Disarm() { ++disarm_calls; }
};
