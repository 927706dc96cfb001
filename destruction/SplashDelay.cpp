#include "destruction/SplashDelay.hpp"

#include "destruction/SpawnTemplate.hpp"

void SplashDelay::describe(pf::TypeBuilder<SplashDelay>& t) {
    t.field("DelayTimer", pf::field(&SplashDelay::DelayTimer)).field("Explosion", pf::field(&SplashDelay::Explosion));
    t.method("DelayExplode", &SplashDelay::DelayExplode);
}

void SplashDelay::DelayExplode() { destruction::spawn_template(game(), Explosion, object().position()); }
