#include "world/WorldTypes.hpp"

#include "platform/core/types.hpp"
#include "world/NPCcontrol.hpp"

void register_world_types() { pf::register_type<NPCcontrol>("NPCcontrol"); }
