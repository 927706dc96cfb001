/*
 * Switches a pooled object off after its DeleteTime and lets guns size the pool from that same
 * lifetime, read from a sample object.
 */
#include "destruction/DestroyObjectTimer.hpp"

#include "platform/core/object.hpp"
#include "platform/fields/fields.hpp"

void DestroyObjectTimer::describe(pf::TypeBuilder<DestroyObjectTimer>& t) {
    t.field("DeleteTime", pf::field(&DestroyObjectTimer::DeleteTime));
    t.method("DisableObj", &DestroyObjectTimer::DisableObj);
}

std::optional<double> DestroyObjectTimer::pooled_life(RoundPool& pool, const pf::TemplateRef& templ) {
    const pf::Object* sample = pool.sample(templ);
    const auto* timer = sample ? sample->get_component<DestroyObjectTimer>() : nullptr;
    if (!timer) return std::nullopt;
    return timer->DeleteTime;
}

void DestroyObjectTimer::warm_for_rate(RoundPool& pool, const pf::TemplateRef& templ, double interval) {
    // The interval must be above 0: 0.1 s becomes a rate of 10 objects a second, passed on with
    // the lifetime.
    if (const auto life = pooled_life(pool, templ)) pool.warm_beside(templ, RoundPool::out_at_once(1.0 / interval, *life));
}
