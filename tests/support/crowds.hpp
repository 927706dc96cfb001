#pragma once
// A crowd that stays on the map: a crowd leaves it at random when created, so tests that need one force
// its three thinning draws to keep it.
#include "platform/core/game.hpp"
#include "platform/core/random.hpp"
#include "world/Crowdcontrol.hpp"

inline Crowdcontrol* add_staying_crowd(pf::Object& o) {
    for (int i = 0; i < 3; ++i) o.game().random().force_int(1);
    return o.add_component<Crowdcontrol>();
}
