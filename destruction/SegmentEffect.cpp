/*
 * Swaps the mesh of a building piece and adds brick dust, partly by chance. SemiDamage needs both
 * flags but DestroyObjtotal only Once, so a piece can be destroyed without a partial hit before,
 * and destruction shuts off both.
 */
#include "destruction/SegmentEffect.hpp"

#include "contract/SceneContract.hpp"
#include "destruction/PartOps.hpp"
#include "platform/fields/fields.hpp"

using namespace destruction;

void SegmentEffect::describe(pf::TypeBuilder<SegmentEffect>& t) {
    t.field("MeshsemiDes", pf::field(&SegmentEffect::MeshsemiDes));
    t.field("MeshTotalDes", pf::field(&SegmentEffect::MeshTotalDes));
}

bool SegmentEffect::SemiDamage() {
    // A destroyed piece keeps its destroyed shape.
    if (!Once2 || !Once) return false;
    set_mesh(mesh_of(&object()), MeshsemiDes);
    if (draw_hits(random(), 1, 2, 2)) spawn_at(object(), res::BrickPartical1);
    if (draw_hits(random(), 1, 5, 2)) spawn_at(object(), res::BrickPartical2);
    Count += 1.0f;
    // Count goes 0, 1, 2: the second hit still changes the mesh and then clears Once2, and a third
    // returns false.
    if (Count >= kPartialHits) Once2 = false;
    return stages.note(true, "SemiDamage");
}

bool SegmentEffect::DestroyObjtotal() {
    if (!Once) return false;
    object().set_tag(tag::Untagged);
    spawn_at(object(), res::BrickPartical1);
    if (draw_hits(random(), 1, 2, 2)) spawn_at(object(), res::BrickPartical2);
    set_mesh(mesh_of(&object()), MeshTotalDes);
    Once = false;
    return stages.note(true, "DestroyObjtotal");
}
