#pragma once
// A ship's gun: every coolDown seconds while something tagged "Scud" is inside its trigger volume, a
// round straight along the gun's facing (no spread, no arming), and a spent shell thrown out. Its
// timer counts frames (of 0.02 s, as the physics steps).
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class TurretfireAAAShip : public pf::Component {
public:
    static constexpr float kShellSpeedDivisor = 30.0f;  // the shell leaves at projectileSpeed / 30

    pf::TemplateRef projectile;
    float projectileSpeed = 60.0f;
    float coolDown = 0.5f;
    float timer = 0.0f;
    pf::Handle<pf::Object> mytargetscud;
    bool EmptyShellsON = false;
    pf::TemplateRef EmptyShells;
    pf::Handle<pf::Object> EmptyShellspawn;

    static void describe(pf::TypeBuilder<TurretfireAAAShip>& t);
    // At the level's start: the round pool gets room for this gun's rounds (and shells) beside the
    // other guns'.
    void on_start() override;
    void on_frame() override;
    void on_trigger_stay(pf::Collider& other) override;
    void on_trigger_exit(pf::Collider& other) override;
};
