#pragma once
// On explosion templates: asks the bomber's camera shaker for the shakes this explosion calls for,
// once, before its first frame.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

class BombShakeOptions : public pf::Component {
public:
    bool GunShakeSmall = false;
    bool ShakeSmall = false;
    bool ShakeMedium = false;
    bool ShakeBig = false;
    pf::Handle<pf::Object> MainBomber;  // "BOMBERPLANE"

    static void describe(pf::TypeBuilder<BombShakeOptions>& t);

    void on_start() override;
};
