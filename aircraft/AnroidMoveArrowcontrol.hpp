#pragma once
// The bomber's flight controller on "BOMBERPLANE".
// Declared with only the field that the sweep uses (it stops the bomber at the map's end); flight,
// steering, borders, boost and pause come with the component's own work.
#include "platform/core/component.hpp"

class AnroidMoveArrowcontrol : public pf::Component {
public:
    float speed = 0.0f;  // common factor of every force the controller applies; 0 stops the bomber
};
