#pragma once
// An enemy round: its trigger meeting the bomber (a collider tagged "Player") costs the bomber an AA
// hit, or a gatling hit for a gatling round, on the health found on that object or below it. The round
// ends by its own lifetime, not here.
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class EnemieAA : public pf::Component {
public:
    bool GattlingGun = false;  // a gatling round

    static void describe(pf::TypeBuilder<EnemieAA>& t) { t.field("GattlingGun", pf::field(&EnemieAA::GattlingGun)); }
    void on_trigger_enter(pf::Collider& other) override;
};
