#pragma once
// Deactivates its object DeleteTime after every activation, so a pooled object frees itself.
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

class DestroyObjectTimer : public pf::Component {
public:
    float DeleteTime = 0.0f;  // lifetime of one activation, seconds

    static void describe(pf::TypeBuilder<DestroyObjectTimer>& t);
    // Created and every later enable: an enable follows every creation, so one schedule covers both.
    void on_enable() override { invoke(&DestroyObjectTimer::DisableObj, DeleteTime); }
    void DisableObj() { object().set_active(false); }
};
