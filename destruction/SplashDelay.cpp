/*
 * Creates the delayed explosion; the position is read when the delay ends, so it appears where the
 * object is then.
 */
#include "destruction/SplashDelay.hpp"

#include "contract/SpawnTemplate.hpp"

void SplashDelay::describe(pf::TypeBuilder<SplashDelay>& t) {
    t.field("DelayTimer", pf::field(&SplashDelay::DelayTimer)).field("Explosion", pf::field(&SplashDelay::Explosion));
    t.method("DelayExplode", &SplashDelay::DelayExplode);
}

void SplashDelay::DelayExplode() { contract::spawn_template(game(), Explosion, object().position()); }
