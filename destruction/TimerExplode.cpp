/*
 * Counts game time down each frame and, at zero or below, creates the explosion and switches its
 * own object off.
 */
#include "destruction/TimerExplode.hpp"

#include "contract/SpawnTemplate.hpp"

void TimerExplode::describe(pf::TypeBuilder<TimerExplode>& t) {
    t.field("Explosion", pf::field(&TimerExplode::Explosion)).field("Timer", pf::field(&TimerExplode::Timer));
}

void TimerExplode::on_start() {
    // Overwrites the registered Timer, so a value set beforehand has no effect.
    Timer = 20.0f;
    OnceOff = true;
}

void TimerExplode::on_frame() {
    Timer -= static_cast<float>(time().delta);
    if (Timer > 0.0f || !OnceOff) return;
    contract::spawn_template(game(), Explosion, object().position(), object().rotation());
    OnceOff = false;
    object().set_active(false);
}
