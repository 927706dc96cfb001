/*
 * Runs a timed unloading of soldiers and, separately, keeps the truck's damage. DeployTroops
 * starts a routine that opens the door and calls unload_one with random waits between soldiers.
 * The heavy and small hits lower the same TruckHealth, but only TakeDamageTotal can replace the
 * truck with a wreck. That makes the object inactive, which also stops an unloading in progress.
 */
#include "world/TroopTruck.hpp"

#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "contract/SpawnTemplate.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/game.hpp"
#include "platform/core/random.hpp"
#include "platform/store/prefs.hpp"
#include "world/NPCcontrol.hpp"
#include "world/WreckParts.hpp"

void TroopTruck::describe(pf::TypeBuilder<TroopTruck>& t) {
    using T = TroopTruck;
    t.method("DeployTroops", &T::DeployTroops);
    t.field("ExtraGuys", pf::field(&T::ExtraGuys))
        .field("NotRunningOut", pf::field(&T::NotRunningOut))
        .field("Troops", pf::field(&T::Troops))
        .field("DeployPoint", pf::field(&T::DeployPoint))
        .field("TroopDoor", pf::field(&T::TroopDoor))
        .field("Truck", pf::field(&T::Truck))
        .field("TrucksemiDestroy", pf::field(&T::TrucksemiDestroy))
        .field("Dust", pf::field(&T::Dust))
        .field("TruckHealth", pf::field(&T::TruckHealth))
        .field("TruckDestroy", pf::field(&T::TruckDestroy));
}

void TroopTruck::on_start() {
    // The once-guards start set (as constructed); a sweep that came before this frame keeps its start.
    if (pf::Object* dust = Dust.get()) dust->set_active(false);
    // The preference can only switch ExtraGuys on; a value already set on the truck stays whatever
    // the preference says.
    if (::prefs::read(prefs(), keys::MAXUNITS) == flag::MAXUNITSON) ExtraGuys = true;
}

void TroopTruck::DeployTroops() {
    if (!Once) return;
    // Once is cleared only if the routine really started, so a refused start can be tried again.
    if (start_routine(StartDeployment())) Once = false;
}

pf::Routine TroopTruck::StartDeployment() {
    co_await pf::wait(double(random().range(kFirstWaitLo, kFirstWaitHi)));
    if (pf::Object* door = TroopDoor.get())
        if (auto* anim = door->get_component<pf::Animator>()) anim->set_bool(param::OpenDoor, true);
    co_await pf::wait(double(random().range(kAfterDoor.lo, kAfterDoor.hi)));
    // Read after both waits, so ExtraGuys counts as it stands now, not as it was when DeployTroops
    // was called.
    const int soldiers = ExtraGuys ? kExtraSoldiers : kSoldiers;
    for (int i = 0; i < soldiers; ++i) {
        unload_one();
        // There is no wait after the last soldier, so kAfterSoldier needs one entry fewer than the
        // largest number of soldiers.
        if (i + 1 < soldiers) co_await pf::wait(double(random().range(kAfterSoldier[i].lo, kAfterSoldier[i].hi)));
    }
}

void TroopTruck::unload_one() {
    pf::Object* at = DeployPoint.get();
    if (!at) {
        missing("DeployPoint");
        return;
    }
    const pf::TemplateRef* t = random().pick(Troops);
    pf::Object* soldier = t ? contract::spawn_template(game(), *t, at->position(), at->rotation()) : nullptr;
    // A failed spawn is not counted or repeated, yet it uses up its turn in the loop, so fewer
    // soldiers may come out.
    if (!soldier) return;
    ++unloaded_;
    if (auto* npc = soldier->get_component<NPCcontrol>()) {
        if (!NotRunningOut) npc->ShittingMan();
        npc->GetOutofCar();
    }
}

bool TroopTruck::damaged_look() {
    pf::Object* truck = Truck.get();
    // Without a truck or a damaged mesh the dust stays hidden too, and TakeSemiDestroy reports
    // false.
    if (!truck || TrucksemiDestroy.empty()) return false;
    world::show_mesh(truck, TrucksemiDestroy);
    world::show(Dust);
    return true;
}

bool TroopTruck::TakeSemiDestroy() { return stages.note(damaged_look(), "TakeSemiDestroy"); }

bool TroopTruck::TakeDamageTotal() {
    // Once the wreck has replaced the truck, further heavy hits leave TruckHealth alone and report
    // false.
    if (!Once2) return stages.note(false, "TakeDamageTotal");
    TruckHealth -= kHeavyHit;
    // Small hits may already have brought the health to zero or below; the truck then stands until
    // the next heavy hit gets here.
    if (TruckHealth <= 0.0f) {
        pf::Object& self = object();
        // With an empty TruckDestroy list no wreck appears, but the truck still becomes inactive.
        if (const pf::TemplateRef* t = random().pick(TruckDestroy))
            contract::spawn_template(game(), *t, self.position(), self.rotation());
        Once2 = false;
        self.set_active(false);  // the unloading ends with it
    }
    return stages.note(true, "TakeDamageTotal");
}

bool TroopTruck::TakeDamageSmall() {
    TruckHealth -= kSmallHit;
    if (Once3) {
        if (TruckHealth <= 0.0f) damaged_look();
        Once3 = false;
    }
    return stages.note(true, "TakeDamageSmall");
}
