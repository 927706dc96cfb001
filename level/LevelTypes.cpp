/*
 * Binds component classes of the level folder to the text names under which the platform knows
 * them. Everything happens in one function, a flat run of calls that keeps no state of its own.
 * Each class header is included above because the registration template is instantiated with the
 * class itself.
 */
#include "level/LevelTypes.hpp"

#include "level/AmmoTracker.hpp"
#include "level/AreaTakeOver.hpp"
#include "level/CountDelay.hpp"
#include "level/DeleteGBJOnEnter.hpp"
#include "level/DronePopuptext.hpp"
#include "level/INFOcubeControl.hpp"
#include "level/LEVELtargets.hpp"
#include "level/LevelPointControl.hpp"
#include "level/MissileDetect.hpp"
#include "level/NumberChecker.hpp"
#include "level/QuickScoreAdd.hpp"
#include "level/SPAWNER.hpp"
#include "level/SpawnLine.hpp"
#include "level/SpawnObjects.hpp"
#include "level/SpawnerControl.hpp"
#include "level/StatsControl.hpp"
#include "level/TargetLineSetting.hpp"
#include "level/TextPopUp.hpp"
#include "level/Typeouttext.hpp"
#include "level/WaterCube.hpp"
#include "platform/core/types.hpp"

// The quoted name is separate from the C++ class name, so renaming a class does not change it, and
// content that uses the old string depends on it staying the same. Spelling and case matter:
// "SPAWNER" and "SpawnerControl" are two different types. A new component needs its include and
// its own line here.
void register_level_types() {
    pf::register_type<LevelPointControl>("LevelPointControl");
    pf::register_type<QuickScoreAdd>("QuickScoreAdd");
    pf::register_type<AmmoTracker>("AmmoTracker");
    pf::register_type<NumberChecker>("NumberChecker");
    pf::register_type<TextPopUp>("TextPopUp");
    pf::register_type<DronePopuptext>("DronePopuptext");
    pf::register_type<MissileDetect>("MissileDetect");
    pf::register_type<StatsControl>("StatsControl");
    pf::register_type<CountDelay>("CountDelay");
    pf::register_type<Typeouttext>("Typeouttext");
    pf::register_type<LEVELtargets>("LEVELtargets");
    pf::register_type<AreaTakeOver>("AreaTakeOver");
    pf::register_type<SpawnerControl>("SpawnerControl");
    pf::register_type<INFOcubeControl>("INFOcubeControl");
    pf::register_type<TargetLineSetting>("TargetLineSetting");
    pf::register_type<SPAWNER>("SPAWNER");
    pf::register_type<WaterCube>("WaterCube");
    pf::register_type<SpawnObjects>("SpawnObjects");
    pf::register_type<SpawnLine>("SpawnLine");
    pf::register_type<DeleteGBJOnEnter>("DeleteGBJOnEnter");
}
