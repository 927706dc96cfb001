#pragma once
// A second explosion DelayTimer seconds after the first frame, at the object's position.
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class SplashDelay : public pf::Component {
public:
    float DelayTimer = 0.0f;
    pf::TemplateRef Explosion;

    static void describe(pf::TypeBuilder<SplashDelay>& t);
    void on_start() override { invoke(&SplashDelay::DelayExplode, DelayTimer); }
    void DelayExplode();
};
