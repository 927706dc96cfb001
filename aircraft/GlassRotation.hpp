#pragma once
// One cockpit-glass crack image: before its first frame it takes a random turn and one of three crack
// pictures, then hides until the bomber's damage display shows it.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

class GlassRotation : public pf::Component {
public:
    std::string DamSprite1, DamSprite2, DamSprite3;  // sprite names
    float TypeCrack = 0.0f;

    static void describe(pf::TypeBuilder<GlassRotation>& t);

    void on_start() override;
};
