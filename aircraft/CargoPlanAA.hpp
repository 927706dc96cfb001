#pragma once
// A spare gun for a cargo aircraft's gun position: it turns towards the ground point the player
// touches (seen from the level's main camera) and fires at it while the stored "AAAammo" holds a
// round, after its cool-down; its one-shot air strike, armed by its button for 20 s, marks the next
// touched point and sends a missile and a jet from the drop point. The stored rounds are never lowered.
// Its rounds come from the round pool.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class CargoPlanAA : public pf::Component {
public:
    static constexpr double kStrikeArmed = 20.0;  // seconds the button stays hidden and the strike armed

    float turnspeed = 1.0f;            // the gun faces its target directly
    pf::Vec3 myTarget{0.0f};           // the last touched ground point
    pf::LayerMask Maskedlayers = 0;    // what the touch ray tests
    pf::TemplateRef projectile;        // the round (a rigid body)
    float projectileSpeed = 0.0f;
    float coolDown = 0.0f, timer = 0.0f;  // seconds: the least between shots, and since the last
    int AAAammo = 0;                   // the stored "AAAammo", read while the screen is held
    bool Gun = true, AirStrike = false;  // gun mode or air-strike mode
    std::vector<pf::TemplateRef> AirStrikeTarget, Missile, Jet;
    pf::Handle<pf::Object> AirStrikeButton;
    pf::Handle<pf::Object> DropPoint;  // where the strike's missile and jet start

    static void describe(pf::TypeBuilder<CargoPlanAA>& t);
    // With stored rounds, the round pool gets room for what the gun can have in flight at once (its
    // rate of fire times the round's life) beside the other guns'.
    void on_start() override;
    void on_physics_step() override;

    // The air-strike button.
    void AirStrikeCall();

    bool has_target() const { return Targetobj; }

private:
    void touched(const pf::Vec3& point);
    void strike();
    void fire();
    pf::Routine StrikeReset();

    bool Targetobj = false;
};
