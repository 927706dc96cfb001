#pragma once
// The counters behind the statistics texts, filled once for the level-state and statistics-screen
// tests, and the texts they make, letter for letter.
#include <string>
#include <string_view>

#include "level/LevelPointControl.hpp"

namespace leveltest {

// Sets every counter the statistics texts show but the economy cost and the casualties (each test
// sets its own: the economic damage shown depends on both).
inline void fill_statistics(LevelPointControl& l) {
    l.TOTALGunammoAA = 1500;
    l.TOTALGunammoCennter = 2250;
    l.TOTALGunammoValcen = 75;
    l.TOTALbombs = 12;
    l.TOTALSpecialweapons = 3;
    l.TOTALNukes = 1;
    l.TOTALmisslies = 4;
    l.AirCraftcounterDrone = 2;
    l.AirCraftcounterFighterJet = 1;
    l.AirCraftcounterPlane = 0;
    l.AirCraftcounterHelicopter = 5;
    l.BoatsSubsDestroyed = 6;
    l.EnemySAMmissles = 9;
    l.CasultiesLiveStock = 14;
    l.TyresBlownOut = 7;
    l.CreatsDestroyed = 8;
    l.CreatsEmpty = 3;
    l.WindowsDestroyed = 41;
    l.TreesDestroyed = 19;
    l.OildrumsDestroyed = 11;
    l.CratePickupGOLD = 4;
    l.CratePickupMoney = 2500;
}

// The rounds text of a level filled by fill_statistics.
inline const std::string kFilledAmmoText =
    "TOTAL AMMO USED: 3825\n"
    "7.21mm AMMO USED: 2250\n"
    "50 CAL AMMO USED: 1500\n"
    "20MM SHELLS FIRED: 75";

// The statistics text of a level filled by fill_statistics, showing `economic_damage`.
inline std::string filled_statistics_text(std::string_view economic_damage) {
    return "BOMBS DROPED: 12\n"
           "SPECIAL WEAPONS USED IN COMBAT: 3\n"
           "NUCLEAR WEAPONS DROPPED: 1\n"
           "MISSILES USED ON BATTLEFIELD: 4\n"
           "\n"
           "DRONES SHOT DOWN: 2\n"
           "FIGHTER JETS SHOT DOWN: 1\n"
           "PASSENGER PLANES SHOT DOWN: 0\n"
           "HELICOPTERS DESTROYED: 5\n"
           "SHIPS SUBS AND BOATS DESTROYED: 6\n"
           "\n"
           "GROUND TO AIR MISSILES FIRED AT YOU: 9\n"
           "\n"
           "LIVESTOCK KILLED: 14\n"
           "TYRES BLOWN OUT: 7\n"
           "ECONOMIC DAMAGE TO AREA: $" + std::string(economic_damage) + "\n"
           "CRATES FOUND DESTROYED: 8  EMPTY: 3\n"
           "GLASS WINDOWS TOTALLY DESTROYED: 41\n"
           "TREES DESTROYED ON MAP: 19\n"
           "FUEL BARRELS DESTROYED: 11";
}

}  // namespace leveltest
