#pragma once
// A trigger volume that kills every person entering it (the fall below the falls): an audible death.
#include "platform/core/component.hpp"

class SheepKIA : public pf::Component {
public:
    void on_trigger_enter(pf::Collider& other) override;
};
