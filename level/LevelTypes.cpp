#include "level/LevelTypes.hpp"

#include "level/LevelPointControl.hpp"
#include "level/QuickScoreAdd.hpp"
#include "platform/core/types.hpp"

void register_level_types() {
    pf::register_type<LevelPointControl>("LevelPointControl");
    pf::register_type<QuickScoreAdd>("QuickScoreAdd");
}
