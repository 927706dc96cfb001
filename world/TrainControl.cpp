/*
 * Applies two levels of damage to a train unit and charges each to the level's economy. on_start
 * settles a wreck mesh for each carriage, so both levels show the same one. TrainSemiDestroy can
 * repeat until TrainTotalDestroy has run; from then on both change nothing and report false.
 */
#include "world/TrainControl.hpp"

#include "contract/SceneContract.hpp"
#include "contract/SpawnTemplate.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "world/WreckParts.hpp"

void TrainControl::describe(pf::TypeBuilder<TrainControl>& t) {
    using T = TrainControl;
    t.field("TrainP1", pf::field(&T::TrainP1))
        .field("TrainP2", pf::field(&T::TrainP2))
        .field("MeshTotaliDes1", pf::field(&T::MeshTotaliDes1))
        .field("MeshTotaliDes2", pf::field(&T::MeshTotaliDes2))
        .field("Manualmesh", pf::field(&T::Manualmesh))
        .field("Dust", pf::field(&T::Dust))
        .field("SmokeFire", pf::field(&T::SmokeFire))
        .field("SmokeFireSmall", pf::field(&T::SmokeFireSmall))
        .field("Explode", pf::field(&T::Explode))
        .field("CostAmmount", pf::field(&T::CostAmmount))
        .field("Unperant", pf::field(&T::Unperant))
        .field("ObjectsUnparant", pf::field(&T::ObjectsUnparant));
}

void TrainControl::on_start() {
    if (Manualmesh) {
        Selecttedmesh = MeshTotaliDes1;
        Selecttedmesh2 = MeshTotaliDes2;
    } else {
        Selecttedmesh = world::draw_wreck_mesh(*this, MeshTotaliDes1, MeshTotaliDes2);
        Selecttedmesh2 = world::draw_wreck_mesh(*this, MeshTotaliDes1, MeshTotaliDes2);
    }
}

void TrainControl::charge(float cost) {
    // Without a level state the cost is dropped, but the damage itself still takes place. The
    // stats are updated after the addition, so they can include it.
    if (LevelPointControl* level = level_state(*this)) {
        level->EconomyCost += cost;
        level->UpdateStats();
    }
}

bool TrainControl::TrainSemiDestroy() {
    if (destroyed) return stages.note(false, "TrainSemiDestroy");
    pf::Object& unit = object();
    world::drop_own_body(unit);
    world::stop_sway(unit);
    world::show(Dust);
    world::show(SmokeFireSmall);
    world::show_mesh(TrainP1.get(), Selecttedmesh);
    world::show_mesh(TrainP2.get(), Selecttedmesh2);
    charge(CostAmmount);  // every damage stage costs again
    return stages.note(true, "TrainSemiDestroy");
}

bool TrainControl::TrainTotalDestroy() {
    // destroyed is tested and set in this one step, before any effect, so a second call cannot
    // charge or spawn again.
    if (!contract::first_time(destroyed)) return stages.note(false, "TrainTotalDestroy");
    pf::Object& unit = object();
    world::show(Dust);
    world::show(SmokeFire);
    if (Unperant)
        for (const ObjectLink& o : ObjectsUnparant)
            if (pf::Object* p = o.get()) p->detach();
    world::stop_sway(unit);
    pf::Object* carriages[] = {TrainP1.get(), TrainP2.get()};
    // One missing carriage is reported, and the other is still turned into a wreck.
    if (!carriages[0] || !carriages[1]) missing("TrainP1 or TrainP2");
    // The carriages must leave the unit before it is made inactive at the end, or they would still
    // be its children then.
    for (pf::Object* c : carriages)
        if (c) c->detach();
    if (auto* box = unit.get_component<pf::BoxCollider>()) box->set_enabled(false);
    if (auto* mesh = unit.get_component<pf::MeshCollider>()) mesh->set_enabled(false);
    contract::spawn_template(game(), Explode, unit.position());
    for (int i = 0; i < 2; ++i)
        if (pf::Object* c = carriages[i]) {
            c->set_active(true);
            world::fall_free(c);
            world::show_mesh(c, i == 0 ? Selecttedmesh : Selecttedmesh2);
        }
    // With CostAmmount 500, two damage stages and then the destruction cost 500 + 500 + 1000 =
    // 2000 in all.
    charge(2.0f * CostAmmount);
    unit.set_active(false);
    return stages.note(true, "TrainTotalDestroy");
}
