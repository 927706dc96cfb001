/*
 * Shows a two-part vehicle's wreck in one of two stages, each callable by name. on_start draws one
 * wreck mesh per part and both stages use these stored names, so a vehicle first damaged and then
 * destroyed keeps the same wreck shapes.
 */
#include "world/MilitaryExplode.hpp"

#include "platform/core/game.hpp"
#include "platform/fields/fields.hpp"
#include "platform/physics/collider.hpp"
#include "world/WreckParts.hpp"

void MilitaryExplode::describe(pf::TypeBuilder<MilitaryExplode>& t) {
    using T = MilitaryExplode;
    t.method("TrainSemiDestroy", &T::TrainSemiDestroy).method("TrainTotalDestroy", &T::TrainTotalDestroy);
    t.field("VehicleP1", pf::field(&T::VehicleP1))
        .field("VehicleP2", pf::field(&T::VehicleP2))
        .field("MeshTotaliDes1", pf::field(&T::MeshTotaliDes1))
        .field("MeshTotaliDes2", pf::field(&T::MeshTotaliDes2))
        .field("Dust", pf::field(&T::Dust))
        .field("SmokeFire", pf::field(&T::SmokeFire))
        .field("SmokeFireSmall", pf::field(&T::SmokeFireSmall));
}

void MilitaryExplode::on_start() {
    Selecttedmesh = world::draw_wreck_mesh(*this, MeshTotaliDes1, MeshTotaliDes2);
    // A separate draw, so the two parts can end up with different meshes or with the same one.
    Selecttedmesh2 = world::draw_wreck_mesh(*this, MeshTotaliDes1, MeshTotaliDes2);
}

void MilitaryExplode::TrainSemiDestroy() {
    world::drop_own_body(object());
    world::show(Dust);
    world::show(SmokeFireSmall);
    world::show_mesh(VehicleP1.get(), Selecttedmesh);
    world::show_mesh(VehicleP2.get(), Selecttedmesh2);
}

void MilitaryExplode::TrainTotalDestroy() {
    world::drop_own_body(object());
    world::show(Dust);
    world::show(SmokeFire);
    // With the parts falling free, a box left on would still block the place where the vehicle
    // stood.
    if (auto* box = object().get_component<pf::BoxCollider>()) box->set_enabled(false);
    world::fall_free(VehicleP1.get());
    world::fall_free(VehicleP2.get());
    world::show_mesh(VehicleP1.get(), Selecttedmesh);
    world::show_mesh(VehicleP2.get(), Selecttedmesh2);
}
