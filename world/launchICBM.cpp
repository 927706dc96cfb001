/*
 * Turns a trigger contact into a delayed, one-time rocket launch. The trigger queues Launch, which
 * enables the parent's ICBM and this rocket's effects.
 */
#include "world/launchICBM.hpp"

#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/renderer.hpp"
#include "world/ICBM.hpp"

void launchICBM::describe(pf::TypeBuilder<launchICBM>& t) {
    t.method("Launch", &launchICBM::Launch);
    t.field("Quicklaunch", pf::field(&launchICBM::Quicklaunch))
        .field("Longlaunch", pf::field(&launchICBM::Longlaunch))
        .field("Rocketengin", pf::field(&launchICBM::Rocketengin));
}

void launchICBM::on_trigger_enter(pf::Collider& other) {
    if (!onoff || other.object().name() != obj::cmp::AAA) return;
    // With both flags set, two calls are queued: the one at 0.2 s launches, and the one at 2 s
    // finds onoff false and returns.
    if (Quicklaunch) invoke(&launchICBM::Launch, kQuickDelay);
    if (Longlaunch) invoke(&launchICBM::Launch, kLongDelay);
}

void launchICBM::Launch() {
    if (!onoff) return;
    // Cleared before the ICBM lookup, so a missing ICBM is reported once while engine and trail
    // still start.
    onoff = false;
    pf::Object* parent = object().parent();
    ICBM* rocket = parent ? parent->get_component<ICBM>() : nullptr;
    if (rocket) rocket->set_enabled(true);
    else missing("ICBM on the rocket's parent");
    if (pf::Object* engine = Rocketengin.get()) engine->set_active(true);
    if (auto* trail = object().get_component<pf::TrailRenderer>()) trail->set_enabled(true);
}
