/*
 * Checks each collider that enters the pane's trigger with is_gun_round and, on a match, activates
 * the linked GlassBust object.
 */
#include "destruction/GlassShatter.hpp"

#include "destruction/PartOps.hpp"
#include "destruction/RoundTags.hpp"
#include "platform/fields/fields.hpp"

void GlassShatter::describe(pf::TypeBuilder<GlassShatter>& t) {
    t.field("GlassBust", pf::field(&GlassShatter::GlassBust));
}

void GlassShatter::on_trigger_enter(pf::Collider& other) {
    if (destruction::is_gun_round(other)) destruction::show(GlassBust);
}
