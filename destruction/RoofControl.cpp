/*
 * Turns a hit on a roof into one of four break stages built from shared steps: open_up replaces
 * the roof with its main pieces, release_further frees others by chance, and debris picks the
 * particles. A blow-off ends partial breaks and bars a later vaporising, while a vaporised roof
 * can still be blown off. Dents stand outside this order and depend on DentActive alone.
 */
#include "destruction/RoofControl.hpp"

#include "contract/SceneContract.hpp"
#include "destruction/PartOps.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/renderer.hpp"

using namespace destruction;

void RoofControl::describe(pf::TypeBuilder<RoofControl>& t) {
    using T = RoofControl;
    t.field("Roof", pf::field(&T::Roof));
    t.field("TileRoof", pf::field(&T::TileRoof));
    t.field("TileRoofWH", pf::field(&T::TileRoofWH));
    t.field("MeshsemiDes", pf::field(&T::MeshsemiDes));
    t.field("Roofbit1", pf::field(&T::Roofbit1));
    t.field("Roofbit2", pf::field(&T::Roofbit2));
    t.field("Roofbit3", pf::field(&T::Roofbit3));
    t.field("Roofbit4", pf::field(&T::Roofbit4));
    t.field("Roofbit5", pf::field(&T::Roofbit5));
    t.field("Roofbit6", pf::field(&T::Roofbit6));
    t.field("Roofbit7", pf::field(&T::Roofbit7));
    t.field("Roofbit8", pf::field(&T::Roofbit8));
    t.field("Roofbitextra1", pf::field(&T::Roofbitextra1));
    t.field("Roofbitextra2", pf::field(&T::Roofbitextra2));
    t.field("Roofbitextra3", pf::field(&T::Roofbitextra3));
    t.field("Roofbitextra4", pf::field(&T::Roofbitextra4));
    t.field("RoofAddon", pf::field(&T::RoofAddon));
    t.field("DecalsType", pf::field(&T::DecalsType));
    t.field("DentActive", pf::field(&T::DentActive));
    t.field("DisableMeshCollider", pf::field(&T::DisableMeshCollider));
}

void RoofControl::on_start() {
    if (!LevelControl) LevelControl = find(obj::LevelControl);
}

// The level's pool is needed only in the last case, and an empty link is looked up again there
// because a hit may come before on_start.
void RoofControl::debris() {
    if (TileRoofWH) {
        spawn_at(object(), res::ParticalsRoofWhiteWH);
    } else if (TileRoof) {
        spawn_at(object(), res::ParticalsRooftile);
    } else {
        if (!LevelControl) LevelControl = find(obj::LevelControl);
        pooled_roof_debris(level_pool(LevelControl, *this), object());
    }
}

void RoofControl::open_up() {
    renderer_off(object());
    for (const ObjectLink* bit : {&Roofbit1, &Roofbit2, &Roofbit3, &Roofbit4}) {
        show(*bit);
        release(*bit);
    }
}

// Each further piece that is set is released when a draw over 1..one_in gives 2.
void RoofControl::release_further(int one_in) {
    // one_in must be at least 2, or the draw can never give 2. A partial break passes 7, a chance
    // of 1 in 7 for each set piece; a blow-off passes 3.
    for (const ObjectLink* bit : {&Roofbit5, &Roofbit6, &Roofbit7, &Roofbit8, &Roofbitextra1, &Roofbitextra2,
                                  &Roofbitextra3, &Roofbitextra4}) {
        if (*bit && draw_hits(random(), 1, one_in, 2)) release(*bit);
    }
}

bool RoofControl::DestroyDent() {
    if (!DentActive) return false;
    // When no shape is drawn the mesh stays as it is, but the debris still appears.
    if (const std::string* mesh = random().pick(MeshsemiDes)) set_mesh(mesh_of(&object()), *mesh);
    debris();
    return stages.note(true, "DestroyDent");
}

bool RoofControl::DestroySemi() {
    // DestroyDone is public and can be set from outside, so it is tested beside the private flag.
    if (DestroyDone || blown_off_ || !Roof) return false;
    enable_first<pf::BoxCollider>(&object(), false);
    if (DisableMeshCollider) enable_first<pf::MeshCollider>(&object(), false);
    open_up();
    release_further(7);
    debris();
    return stages.note(true, "DestroySemi");
}

bool RoofControl::DestroyTotal() {
    // A nuclear break before leaves the roof tagged: a later blow-off still untags it.
    if (!contract::first_time(blown_off_)) return false;
    DestroyDone = true;
    object().set_tag(tag::Untagged);  // later blasts and rounds no longer treat it as a roof
    // An object that is not a breakable roof still loses its tag and uses up the stage, but keeps
    // its renderer, colliders and pieces.
    if (!Roof) return stages.note(true, "DestroyTotal");

    if (object().get_component<pf::BoxCollider>()) {
        // Half the time every box collider goes off; otherwise only the first does, and a roof
        // with several keeps the rest.
        if (draw_hits(random(), 1, 2, 2)) {
            std::vector<pf::BoxCollider*> boxes;
            object().get_components(boxes);
            for (pf::BoxCollider* b : boxes) b->set_enabled(false);
        }
        enable_first<pf::BoxCollider>(&object(), false);
    }
    if (DisableMeshCollider) enable_first<pf::MeshCollider>(&object(), false);
    open_up();
    debris();
    debris();
    if (RoofAddon) {
        release(RoofAddon);
        fall(RoofAddon);
    }
    release_further(3);
    return stages.note(true, "DestroyTotal");
}

bool RoofControl::DestroyTotalNuke() {
    // The blown_off_ test comes first, so a call refused for that reason leaves vaporised_ clear.
    if (blown_off_ || !contract::first_time(vaporised_)) return false;
    if (Roof) {
        enable_first<pf::BoxCollider>(&object(), false);
        if (DisableMeshCollider) enable_first<pf::MeshCollider>(&object(), false);
        open_up();
    }
    return stages.note(true, "DestroyTotalNuke");
}
