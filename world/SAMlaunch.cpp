/*
 * Turns one accepted trigger contact into up to four delayed launches. on_trigger_enter checks the
 * contact and the turret, draws a delay for each missile present and schedules the matching launch
 * method; all four methods end in launch with their index. The missile, cover, method and time
 * tables share that index, so their order must stay the same. Handles are looked up again at
 * launch, because a missile may disappear during the wait.
 */
#include "world/SAMlaunch.hpp"

#include <array>

#include "contract/SceneContract.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/collider.hpp"
#include "world/AirStrike.hpp"
#include "world/TurretControl.hpp"

// The ranges do not overlap (13, 14.4 to 17, 18 to 21.5, 22 to 26), so the missiles go in index
// order whatever is drawn.
const SAMlaunch::LaunchTime SAMlaunch::kLaunchTimes[4] = {
    {13.0f, 13.0f, false},
    {14.4f, 17.0f, false},
    {18.0f, 21.5f, false},
    {22.0f, 26.0f, true},
};

namespace {

using Missile = pf::Handle<pf::Object> SAMlaunch::*;
using Cover = pf::Handle<pf::Animator> SAMlaunch::*;
constexpr std::array<Missile, 4> kMissiles{&SAMlaunch::SAMmissile, &SAMlaunch::SAMmissile2, &SAMlaunch::SAMmissile3,
                                           &SAMlaunch::SAMmissile4};
// The null entry stands for the missing fourth cover; launch must test it before applying the
// member pointer.
constexpr std::array<Cover, 4> kCovers{&SAMlaunch::MissileCap, &SAMlaunch::MissileCap2, &SAMlaunch::MissileCap3, nullptr};
constexpr std::array<void (SAMlaunch::*)(), 4> kLaunches{&SAMlaunch::LaunchMissile, &SAMlaunch::LaunchMissile2,
                                                         &SAMlaunch::LaunchMissile3, &SAMlaunch::LaunchMissile4};

}  // namespace

void SAMlaunch::describe(pf::TypeBuilder<SAMlaunch>& t) {
    t.method("LaunchMissile", &SAMlaunch::LaunchMissile)
        .method("LaunchMissile2", &SAMlaunch::LaunchMissile2)
        .method("LaunchMissile3", &SAMlaunch::LaunchMissile3)
        .method("LaunchMissile4", &SAMlaunch::LaunchMissile4);
    t.field("SAMmissile", pf::field(&SAMlaunch::SAMmissile))
        .field("SAMmissile2", pf::field(&SAMlaunch::SAMmissile2))
        .field("SAMmissile3", pf::field(&SAMlaunch::SAMmissile3))
        .field("SAMmissile4", pf::field(&SAMlaunch::SAMmissile4))
        .field("MissileCap", pf::field(&SAMlaunch::MissileCap))
        .field("MissileCap2", pf::field(&SAMlaunch::MissileCap2))
        .field("MissileCap3", pf::field(&SAMlaunch::MissileCap3))
        .field("SamCntrol", pf::field(&SAMlaunch::SamCntrol))
        .field("runOnce", pf::field(&SAMlaunch::runOnce))
        .field("InheretVol", pf::field(&SAMlaunch::InheretVol));
}

void SAMlaunch::on_trigger_enter(pf::Collider& other) {
    if (!runOnce || !other.object().compare_tag(tag::RunPoints)) return;
    const pf::Object* site = SamCntrol.get();
    const TurretControl* turret = site ? site->get_component<TurretControl>() : nullptr;
    // A return here leaves runOnce set, so a later contact can still start the launches once the
    // turret is armed.
    if (!turret || turret->FRENDLY || !turret->ARMED) return;
    for (std::size_t i = 0; i < kMissiles.size(); ++i) {
        if (!(this->*kMissiles[i])) continue;
        const LaunchTime& t = kLaunchTimes[i];
        // The integer range leaves out its upper end: 22 and 26 become range(22, 27), which gives
        // 22, 23, 24, 25 or 26.
        const double delay = t.whole_seconds ? double(random().range(int(t.low), int(t.high) + 1))
                                             : double(random().range(t.low, t.high));
        invoke(kLaunches[i], delay);
    }
    runOnce = false;
}

void SAMlaunch::launch(int which) {
    const auto i = std::size_t(which);
    pf::Object* missile = (this->*kMissiles[i]).get();
    if (!missile) return;  // gone since (shot off the launcher by a blast)
    if (auto* box = missile->get_component<pf::BoxCollider>()) box->set_enabled(true);
    if (!InheretVol) missile->detach();
    if (auto* strike = missile->get_component<AirStrike>()) strike->set_enabled(true);
    else missing("AirStrike on a site's missile");
    if (kCovers[i])
        if (pf::Animator* cover = (this->*kCovers[i]).get()) cover->play(anim::MissileCapOpen);
}
