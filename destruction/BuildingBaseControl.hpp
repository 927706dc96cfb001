#pragma once
// Marks the base of a building; it does nothing itself.
#include "platform/core/component.hpp"

class BuildingBaseControl : public pf::Component {};
