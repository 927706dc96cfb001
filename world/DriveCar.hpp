#pragma once
// Marks a drivable vehicle object; it has no behaviour of its own.
#include "platform/core/component.hpp"

class DriveCar : public pf::Component {};
