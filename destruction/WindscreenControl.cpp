/*
 * Swaps a windscreen's mesh for the broken one when a gun round enters its trigger; other
 * colliders are ignored. No flag marks it as broken, so each further round sets the same mesh
 * again.
 */
#include "destruction/WindscreenControl.hpp"

#include "destruction/PartOps.hpp"
#include "destruction/RoundTags.hpp"
#include "platform/render/renderer.hpp"
#include "platform/fields/fields.hpp"

void WindscreenControl::describe(pf::TypeBuilder<WindscreenControl>& t) {
    t.field("BrokenScreen", pf::field(&WindscreenControl::BrokenScreen));
}

void WindscreenControl::on_start() { mf = destruction::mesh_of(&object()); }

void WindscreenControl::on_trigger_enter(pf::Collider& other) {
    if (!destruction::is_gun_round(other)) return;
    if (!mf) mf = destruction::mesh_of(&object());
    destruction::set_mesh(mf.get(), BrokenScreen);
}
