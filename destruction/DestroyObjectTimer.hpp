#pragma once
// Deactivates its object DeleteTime after every activation, so a pooled object frees itself.
#include <optional>

#include "contract/RoundPool.hpp"
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

class DestroyObjectTimer : public pf::Component {
public:
    float DeleteTime = 0.0f;  // lifetime of one activation, seconds

    static void describe(pf::TypeBuilder<DestroyObjectTimer>& t);
    // Created and every later enable: an enable follows every creation, so one schedule covers both.
    void on_enable() override { invoke(&DestroyObjectTimer::DisableObj, DeleteTime); }
    void DisableObj() { object().set_active(false); }

    // The life of the template's objects when they switch themselves off by this timer (read from the
    // pool's sample of it); none when they do not: such objects are not used again.
    static std::optional<double> pooled_life(RoundPool& pool, const pf::TemplateRef& templ);
    // Room in the pool, beside the other guns', for what a gun handing the template out every
    // `interval` seconds can have out at once (nothing for objects that do not switch themselves off).
    static void warm_for_rate(RoundPool& pool, const pf::TemplateRef& templ, double interval);
};
