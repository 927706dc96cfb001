#pragma once
// A road or sea vehicle.
// Declared with only the fields and operations that blasts, gun rounds and the sweep use; the rest of its
// behaviour comes with the component's own work. Each damage operation returns whether its stage ran.
#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"

class VEHICLEcontrol : public pf::Component {
public:
    bool NoSurvivors = false;  // set at destruction; a blast clears it after its hit
    bool BoatShip = false;     // a boat
    bool EngineDies = false;   // the engine is dead
    bool destroyed = false;    // one-way: wrecked by a massive hit
    bool MilitaryVehicle = false, CargoTruck = false, FuelTruck = false;  // kinds the sweep marks as military
    int spawn_starts = 0;      // CarSpawnStart calls so far
    bool HealthHit() { return stages.note(!(destroyed), "HealthHit"); }              // a light round
    bool HealthHitmedium() { return stages.note(!(destroyed), "HealthHitmedium"); }  // a medium round
    bool HealthHitBig() { return stages.note(!(destroyed), "HealthHitBig"); }
    bool HealthHitBMassive() { return stages.note(contract::first_time(destroyed), "HealthHitBMassive"); }
    bool EngineDie() { return stages.note(contract::first_time(EngineDies), "EngineDie"); }
    int speed_boosts = 0;  // SpeenBoostnow calls so far
    // A round touched the vehicle: it speeds up for a moment.
    void SpeenBoostnow() { ++speed_boosts; }
    // The sweep reached the vehicle: it starts driving.
    void CarSpawnStart() { ++spawn_starts; }
    contract::StageLog stages;
};
