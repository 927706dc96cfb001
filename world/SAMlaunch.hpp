#pragma once
// A missile site: up to four missiles (each with a disabled AirStrike and box collider) under three
// covers. When an object tagged "RunPoints" enters its trigger while its turret is armed, present and
// not friendly, the missiles present are launched one by one 13 to 26 s later (once per site).
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

namespace pf {
class Animator;
}  // namespace pf

class SAMlaunch : public pf::Component {
public:
    // When each missile goes after the trigger: a fixed delay, a uniform range, or whole seconds.
    struct LaunchTime {
        float low, high;
        bool whole_seconds;  // integer draw from low to high inclusive
    };
    static const LaunchTime kLaunchTimes[4];

    pf::Handle<pf::Object> SAMmissile, SAMmissile2, SAMmissile3, SAMmissile4;
    pf::Handle<pf::Animator> MissileCap, MissileCap2, MissileCap3;  // the fourth missile has no cover
    pf::Handle<pf::Object> SamCntrol;  // carries the site's TurretControl
    bool runOnce = true;               // the site may still launch
    bool InheretVol = false;           // the missiles stay attached to the launcher

    static void describe(pf::TypeBuilder<SAMlaunch>& t);

    void on_trigger_enter(pf::Collider& other) override;

    void LaunchMissile() { launch(0); }
    void LaunchMissile2() { launch(1); }
    void LaunchMissile3() { launch(2); }
    void LaunchMissile4() { launch(3); }

private:
    void launch(int which);
};
