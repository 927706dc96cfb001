#include "destruction/DestroyObjectTimer.hpp"

#include "platform/fields/fields.hpp"

void DestroyObjectTimer::describe(pf::TypeBuilder<DestroyObjectTimer>& t) {
    t.field("DeleteTime", pf::field(&DestroyObjectTimer::DeleteTime));
    t.method("DisableObj", &DestroyObjectTimer::DisableObj);
}
