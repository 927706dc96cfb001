#pragma once
// A second explosion DelayTimer seconds after the first frame, at the object's position.
#include <string>

#include "destruction/SpawnTemplate.hpp"
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

class SplashDelay : public pf::Component {
public:
    float DelayTimer = 0.0f;
    std::string Explosion;

    static void describe(pf::TypeBuilder<SplashDelay>& t) { t.method("DelayExplode", &SplashDelay::DelayExplode); }
    void on_start() override { invoke(&SplashDelay::DelayExplode, DelayTimer); }
    void DelayExplode() { destruction::spawn_template(game(), Explosion, object().position()); }
};
