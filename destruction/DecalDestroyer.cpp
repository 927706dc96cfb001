/*
 * Charges the level's economy for some decals on creation and starts a lifetime routine on start
 * that destroys the decal's object. The charge and the removal do not depend on each other.
 */
#include "destruction/DecalDestroyer.hpp"

#include "contract/SceneContract.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/core/game.hpp"
#include "platform/fields/fields.hpp"

namespace {
constexpr float kDecalCost = 20.0f;
}

void DecalDestroyer::describe(pf::TypeBuilder<DecalDestroyer>& t) {
    t.field("lifeTime", pf::field(&DecalDestroyer::lifeTime));
}

void DecalDestroyer::on_create() {
    // The draw gives 1 to 5, so one value in five goes on.
    if (random().range(1, 6) != 2) return;
    LevelControl = find(obj::LevelControl);
    LevelPointControl* lpc = level_state(*this, LevelControl.get());
    if (!lpc) return;  // no level state: no cost
    lpc->EconomyCost += kDecalCost;
    lpc->UpdateStats();
}

void DecalDestroyer::on_start() { start_routine(RemoveLater()); }

pf::Routine DecalDestroyer::RemoveLater() {
    co_await pf::wait(lifeTime);
    game().destroy(&object());
}
