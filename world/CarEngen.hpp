#pragma once
// Marks a vehicle's engine part; it has no behaviour of its own.
#include "platform/core/component.hpp"

class CarEngen : public pf::Component {};
