/*
 * Adds frame time to a timer and, on a press that finds it past the cool-down, spawns a casing and
 * a round from the shared pool and gives each its velocity. on_start asks the pool for room at the
 * rate the cool-down allows, before the first shot. fire() sets the timer back to 0, which closes
 * the gate again; the stored ammo figure takes no part in that decision.
 */
#include "aircraft/CargoPlanAAFIRE.hpp"

#include "contract/PrefKeys.hpp"
#include "contract/RoundPool.hpp"
#include "destruction/DestroyObjectTimer.hpp"
#include "platform/core/game.hpp"
#include "platform/core/time.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/rigidbody.hpp"

using CAF = CargoPlanAAFIRE;

void CargoPlanAAFIRE::describe(pf::TypeBuilder<CargoPlanAAFIRE>& t) {
    t.field("projectile", pf::field(&CAF::projectile));
    t.field("projectileSpeed", pf::field(&CAF::projectileSpeed));
    t.field("emptyshell", pf::field(&CAF::emptyshell));
    t.field("emptyshellspeed", pf::field(&CAF::emptyshellspeed));
    t.field("shellcasepos", pf::field(&CAF::shellcasepos));
    t.field("coolDown", pf::field(&CAF::coolDown));
    t.field("timer", pf::field(&CAF::timer));
}

void CargoPlanAAFIRE::on_start() {
    // A press fires in the frame the timer (counted from 0 after a shot) has passed the cool-down.
    const double interval = RoundPool::steps_past(0.0f, coolDown) * pf::Time::kFixedStep;
    auto& pool = game().system<RoundPool>();
    DestroyObjectTimer::warm_for_rate(pool, projectile, interval);
    DestroyObjectTimer::warm_for_rate(pool, emptyshell, interval);
}

void CargoPlanAAFIRE::on_frame() {
    AmmoAAbullet = prefs::read(prefs(), keys::AmmoAAA);
    // Counted before the UI check, so the cool-down runs on while the pointer rests on a button.
    timer += static_cast<float>(time().delta);
    const pf::Input& input = game().system<pf::Input>();
    if (input.pointer_over_ui()) return;  // a press on a button belongs to the UI
    // Strictly greater: with a coolDown of 0.5, a timer of exactly 0.5 does not fire. A press that
    // comes too early is dropped, not kept for later.
    if (input.mouse_pressed() && timer > coolDown) {
        fire();
        prefs::write(prefs(), keys::AmmoAAA, AmmoAAbullet);
    } else if (input.mouse_released()) {
        pf::log_info("Fire");
    }
}

namespace {
// Accepts null, so fire() can pass on the result of a failed spawn unchecked.
void launch(pf::Object* o, const pf::Vec3& velocity) {
    if (!o) return;
    if (auto* body = o->get_component<pf::RigidBody>()) body->set_velocity(velocity);
}
}  // namespace

void CargoPlanAAFIRE::fire() {
    // A missing casing or casing position is reported but does not hold back the round below.
    if (pf::Object* at = shellcasepos.get()) {
        pf::Object* shell = game().system<RoundPool>().spawn(emptyshell, at->position(), at->rotation());
        if (!shell) missing("emptyshell");
        launch(shell, object().right() * emptyshellspeed);
    } else {
        missing("shellcasepos");
    }
    pf::Object* round = game().system<RoundPool>().spawn(projectile, object().position(), object().rotation());
    if (!round) missing("projectile");
    launch(round, object().forward() * projectileSpeed);
    timer = 0.0f;
}
