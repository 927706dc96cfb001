#pragma once
// The flare launcher on "Bombdrop": charges of flare waves that enemy missiles home on.
// Declared with only the operation the weapons bay calls; the charges, waves and flare templates come
// with the component's own work. `FireFlares` counts its calls until then.
#include "platform/core/component.hpp"

class FlareDefence : public pf::Component {
public:
    void FireFlares() { ++fire_calls; }
    int fire_calls = 0;
};
