#pragma once
// A spare gun for a cargo aircraft's gun position that fires straight ahead on every press past its
// cool-down, throwing a shell casing to its right; the stored "AmmoAAA" is read every frame and
// written back unchanged after each shot. Rounds and casings come from the round pool.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/object.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class CargoPlanAAFIRE : public pf::Component {
public:
    pf::TemplateRef projectile;        // the round (a rigid body)
    float projectileSpeed = 0.0f;
    pf::TemplateRef emptyshell;        // the casing (a rigid body)
    float emptyshellspeed = 0.0f;
    pf::Handle<pf::Object> shellcasepos;  // where casings appear
    float coolDown = 0.0f, timer = 0.0f;  // seconds: the least between shots, and since the last
    int AmmoAAbullet = 0;              // the stored "AmmoAAA"

    static void describe(pf::TypeBuilder<CargoPlanAAFIRE>& t);
    // The round pool gets room for the rounds and casings it can have out at once (a press a frame at
    // most, past its cool-down) beside the other guns'.
    void on_start() override;
    void on_frame() override;

private:
    void fire();
};
