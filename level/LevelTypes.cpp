#include "level/LevelTypes.hpp"

#include "level/AmmoTracker.hpp"
#include "level/AreaTakeOver.hpp"
#include "level/CountDelay.hpp"
#include "level/DronePopuptext.hpp"
#include "level/LEVELtargets.hpp"
#include "level/LevelPointControl.hpp"
#include "level/NumberChecker.hpp"
#include "level/QuickScoreAdd.hpp"
#include "level/StatsControl.hpp"
#include "level/TextPopUp.hpp"
#include "level/Typeouttext.hpp"
#include "platform/core/types.hpp"

void register_level_types() {
    pf::register_type<LevelPointControl>("LevelPointControl");
    pf::register_type<QuickScoreAdd>("QuickScoreAdd");
    pf::register_type<AmmoTracker>("AmmoTracker");
    pf::register_type<NumberChecker>("NumberChecker");
    pf::register_type<TextPopUp>("TextPopUp");
    pf::register_type<DronePopuptext>("DronePopuptext");
    pf::register_type<StatsControl>("StatsControl");
    pf::register_type<CountDelay>("CountDelay");
    pf::register_type<Typeouttext>("Typeouttext");
    pf::register_type<LEVELtargets>("LEVELtargets");
    pf::register_type<AreaTakeOver>("AreaTakeOver");
}
