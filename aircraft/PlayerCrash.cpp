/*
 * Turns the first trigger contact into one timed sequence. on_trigger_enter starts the explosion
 * and brakes the dive at once, while the crash routine handles the delayed statistics screen and
 * the model's removal.
 */
#include "aircraft/PlayerCrash.hpp"

#include "aircraft/CameraControl.hpp"
#include "aircraft/CrashControl.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/collider.hpp"

void PlayerCrash::describe(pf::TypeBuilder<PlayerCrash>& t) {
    t.field("Explode", pf::field(&PlayerCrash::Explode));
}

void PlayerCrash::on_start() {
    EXPpoint = find(obj::EXPpointPC);
    Once = true;
}

void PlayerCrash::on_trigger_enter(pf::Collider& other) {
    pf::log_info(other.object().tag_name() + "   Name " + other.object().name());
    if (!Once) return;
    // Cleared before anything is started, so a contact caused by the explosion cannot set off a
    // second crash.
    Once = false;
    start_routine(crash());
    // Without its explosion point the crash still explodes, at the model itself.
    pf::Object* at = EXPpoint.get();
    if (!at) missing("\"EXPpointPC\"");
    if (!Explode.instantiate(game(), (at ? at : &object())->position(), pf::kIdentity))
        missing("crash explosion template (Explode)");
    if (auto* dive = object().get_component<CrashControl>()) dive->SlowDown = true;
}

pf::Routine PlayerCrash::crash() {
    co_await pf::wait(random().range(kStatsAfterMin, kStatsAfterMax));
    if (pf::Object* bombdrop = find(obj::Bombdrop))
        if (auto* cams = bombdrop->get_component<CameraControl>()) cams->StatsScreen();
    co_await pf::wait(kGoneAfter);
    // The two waits add up, so the model goes about 0.47 to 0.65 s after the contact.
    object().set_active(false);
}
