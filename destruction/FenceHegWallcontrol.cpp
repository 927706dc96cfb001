/*
 * Breaks a fence in two stages, partial and total, by swapping the intact renderer for two halves
 * that can fall as physics bodies. Both stages first run open_up, which shows the halves and hangs
 * the wires on them, and then half_falls for the halves that come down. The total stage may follow
 * the partial one or come without it, but once it has run neither does anything more. Random draws
 * decide which pieces fall in the partial stage, and in the total stage only whether the extras
 * do.
 */
#include "destruction/FenceHegWallcontrol.hpp"

#include "contract/SceneContract.hpp"
#include "destruction/PartOps.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/renderer.hpp"
#include "platform/fields/fields.hpp"

using namespace destruction;

void FenceHegWallcontrol::describe(pf::TypeBuilder<FenceHegWallcontrol>& t) {
    using T = FenceHegWallcontrol;
    t.field("PicketFenceWhite1", pf::field(&T::PicketFenceWhite1));
    t.field("Part1", pf::field(&T::Part1));
    t.field("Part2", pf::field(&T::Part2));
    t.field("Part3extras", pf::field(&T::Part3extras));
    t.field("Part4extras", pf::field(&T::Part4extras));
    t.field("Part1Partical", pf::field(&T::Part1Partical));
    t.field("Part2Partical", pf::field(&T::Part2Partical));
    t.field("BarbWire1", pf::field(&T::BarbWire1));
    t.field("BarbWire2", pf::field(&T::BarbWire2));
    t.field("BarbWire1mangled11", pf::field(&T::BarbWire1mangled11));
    t.field("BarbWire1mangled12", pf::field(&T::BarbWire1mangled12));
}

void FenceHegWallcontrol::on_start() { cache(); }

// Fills only the handles still empty, so it can run repeatedly; open_up calls it too, so a stage
// works even if it comes before on_start.
void FenceHegWallcontrol::cache() {
    if (!rd1 && Part1) rd1 = Part1->get_component<pf::RigidBody>();
    if (!rd2 && Part2) rd2 = Part2->get_component<pf::RigidBody>();
    if (!mf1) mf1 = mesh_of(BarbWire1.get());
    if (!mf2) mf2 = mesh_of(BarbWire2.get());
}

// Own renderer off, both halves shown, each wire moved onto its half with the given shape.
void FenceHegWallcontrol::open_up(const std::string& wire1_mesh, const std::string& wire2_mesh) {
    cache();
    renderer_off(object());
    show(Part1);
    show(Part2);
    if (BarbWire1 && Part1) {
        // As a child of the half, the wire travels with it when it falls.
        BarbWire1->set_parent(Part1.get());
        set_mesh(mf1.get(), wire1_mesh);
    }
    if (BarbWire2 && Part2) {
        BarbWire2->set_parent(Part2.get());
        set_mesh(mf2.get(), wire2_mesh);
    }
}

// A half falls: its particles (a picket fence splinters instead) and its body dynamic with gravity.
void FenceHegWallcontrol::half_falls(const ObjectLink& part, const ObjectLink& particles, pf::RigidBody* body) {
    if (PicketFenceWhite1)
        spawn_at(object(), res::Particals_FencePW);
    else
        show(particles);
    if (body) {
        body->set_kinematic(false);
        body->set_use_gravity(true);
    } else {
        fall(part);
    }
}

bool FenceHegWallcontrol::DestroyFencesemi() {
    if (DestroyDone || DestroySemiDone) return false;
    open_up(BarbWire1mangled11, BarbWire1mangled12);
    show(Part3extras);
    show(Part4extras);
    if (draw_hits(random(), 1, 6, 2)) {
        half_falls(Part1, Part1Partical, rd1.get());
        // A falling half's wire takes the other shape: wire 1 goes from BarbWire1mangled11 to
        // BarbWire1mangled12. This has to come after open_up, which would overwrite it.
        set_mesh(mf1.get(), BarbWire1mangled12);
    }
    if (draw_hits(random(), 1, 6, 4)) {
        half_falls(Part2, Part2Partical, rd2.get());
        set_mesh(mf2.get(), BarbWire1mangled11);
    }
    for (const ObjectLink* extra : {&Part3extras, &Part4extras})
        if (*extra && draw_hits(random(), 1, 6, 4)) fall(*extra);
    DestroySemiDone = true;
    return stages.note(true, "DestroyFencesemi");
}

bool FenceHegWallcontrol::DestroyFencetotal() {
    if (DestroyDone) return false;
    DestroyDone = true;
    // After a partial break this resets the wire shapes: a wire 1 left at BarbWire1mangled12
    // returns to BarbWire1mangled11 unless the Part3extras draw below hits.
    open_up(BarbWire1mangled11, BarbWire1mangled12);
    half_falls(Part1, Part1Partical, rd1.get());
    half_falls(Part2, Part2Partical, rd2.get());
    if (Part3extras) {
        show(Part3extras);
        if (draw_hits(random(), 1, 2, 2)) {
            fall(Part3extras);
            set_mesh(mf1.get(), BarbWire1mangled12);
        }
    }
    if (Part4extras) {
        show(Part4extras);
        if (draw_hits(random(), 1, 2, 2)) {
            fall(Part4extras);
            set_mesh(mf2.get(), BarbWire1mangled11);
        }
    }
    return stages.note(true, "DestroyFencetotal");
}
