#pragma once
// An object that exists only with the effects setting on.
#include "level/PrefKeys.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game.hpp"

class EFFECTSon : public pf::Component {
public:
    void on_create() override {
        if (!prefs::effects_on(prefs())) object().set_active(false);
    }
};
