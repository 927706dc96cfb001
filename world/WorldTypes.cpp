#include "world/WorldTypes.hpp"

#include "platform/core/types.hpp"
#include "world/BirdFly.hpp"
#include "world/Crowdcontrol.hpp"
#include "world/FlamingoDie.hpp"
#include "world/HightHit.hpp"
#include "world/NPCcontrol.hpp"
#include "world/PlayRandomAnim.hpp"
#include "world/SheepKIA.hpp"

void register_world_types() {
    pf::register_type<NPCcontrol>("NPCcontrol");
    pf::register_type<HightHit>("HightHit");
    pf::register_type<SheepKIA>("SheepKIA");
    pf::register_type<Crowdcontrol>("Crowdcontrol");
    pf::register_type<FlamingoDie>("FlamingoDie");
    pf::register_type<PlayRandomAnim>("PlayRandomAnim");
    pf::register_type<BirdFly>("BirdFly");
}
