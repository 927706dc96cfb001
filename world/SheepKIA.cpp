/*
 * Calls DEADman on the NPCcontrol of an entering object tagged NPC, with PlaySound set beforehand
 * so it already holds during the call.
 */
#include "world/SheepKIA.hpp"

#include "contract/SceneContract.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/collider.hpp"
#include "world/NPCcontrol.hpp"

void SheepKIA::on_trigger_enter(pf::Collider& other) {
    pf::Object& o = other.object();
    if (!o.compare_tag(tag::NPC)) return;
    auto* npc = o.get_component<NPCcontrol>();
    if (!npc) return;  // a crowd or a loose collider
    npc->PlaySound = true;
    npc->DEADman();
}
