/*
 * HideUnit starts a routine that waits ClearDeleteTime seconds and then deactivates the object; it
 * stays in the scene and is not destroyed.
 */
#include "destruction/ClearDelete.hpp"

#include "platform/core/game.hpp"
#include "platform/fields/fields.hpp"

void ClearDelete::describe(pf::TypeBuilder<ClearDelete>& t) {
    t.field("ClearDeleteTime", pf::field(&ClearDelete::ClearDeleteTime));
    t.method("HideUnit", &ClearDelete::HideUnit);
}

pf::Routine ClearDelete::HideLater() {
    co_await pf::wait(ClearDeleteTime);
    object().set_active(false);
}
