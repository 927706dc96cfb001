/*
 * Switches its own object off at creation unless the effects preference is on.
 */
#include "destruction/EFFECTSon.hpp"

#include "contract/PrefKeys.hpp"
#include "platform/core/game.hpp"

void EFFECTSon::on_create() {
    if (!prefs::effects_on(prefs())) object().set_active(false);
}
