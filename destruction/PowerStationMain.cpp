/*
 * Two stages, each behind its own one-shot flag, share one body, one cost and one warning light. A
 * stage books its cost through charge and leaves delayed work to routines. Neither stage bars the
 * other, so a total hit may come before or after a partial one, and the order changes the sum
 * charged.
 */
#include "destruction/PowerStationMain.hpp"

#include "contract/SceneContract.hpp"
#include "destruction/PartOps.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/fields/fields.hpp"

using namespace destruction;

void PowerStationMain::describe(pf::TypeBuilder<PowerStationMain>& t) {
    using T = PowerStationMain;
    t.field("BaseDustPartical", pf::field(&T::BaseDustPartical));
    t.field("SmokeStackParticals", pf::field(&T::SmokeStackParticals));
    t.field("BlinkLight", pf::field(&T::BlinkLight));
    t.field("EcoAmmount", pf::field(&T::EcoAmmount));
    t.field("Crane", pf::field(&T::Crane));
}

void PowerStationMain::on_start() {
    Levelcontrol = find(obj::LevelControl);
    SmokeStackMAIN = &object();
    // It stands until a hit (a hit before the first frame has already let it go).
    if (Once && Once2)
        if (auto* rb = object().get_component<pf::RigidBody>()) {
            rb->set_use_gravity(false);
            rb->set_kinematic(true);
        }
}

// A hit can come before on_start, so an empty link is looked up again here. Without a level
// nothing is charged, yet the stage still counts as run.
void PowerStationMain::charge(float cost) {
    if (!Levelcontrol) Levelcontrol = find(obj::LevelControl);
    LevelPointControl* level = level_state(*this, Levelcontrol.get());
    if (!level) return;
    level->EconomyCost += cost;
    level->UpdateStats();
}

bool PowerStationMain::SemiDestroy() {
    if (!Once2) return false;
    show(BaseDustPartical);
    start_routine(SmokeStop());
    if (Crane) fall(&object());
    charge(EcoAmmount);
    Once2 = false;
    hide(BlinkLight);
    return stages.note(true, "SemiDestroy");
}

bool PowerStationMain::TotalDestroy() {
    if (!Once) return false;
    pf::RigidBody* rb = fall(&object());
    if (!Crane) {
        if (rb) rb->set_drag(kToppleDrag);
        start_routine(Settle());
        start_routine(SmokeStop());
    }
    // With a cost of 100, partial then total charges 100 + 200 = 300; total then partial charges
    // 200 + 200 = 400.
    EcoAmmount *= 2.0f;  // the doubled cost stays: a later partial hit charges it again
    charge(EcoAmmount);
    show(BaseDustPartical);
    Once = false;
    hide(BlinkLight);
    return stages.note(true, "TotalDestroy");
}

pf::Routine PowerStationMain::SmokeStop() {
    co_await pf::wait(kSmokeStops);
    if (pf::ParticleSystem* smoke = SmokeStackParticals.get()) smoke->stop();
}

// The topple begins with drag 1, and half a second later drag 8 slows it. The body is fetched
// again after the wait and may be missing by then.
pf::Routine PowerStationMain::Settle() {
    co_await pf::wait(kSettleAfter);
    if (auto* rb = object().get_component<pf::RigidBody>()) rb->set_drag(kSettledDrag);
}
