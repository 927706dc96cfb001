#pragma once
// A road or sea vehicle on an object tagged "CAR". It waits hidden until the sweep wakes it (or drives
// at once with DontDisable), follows the nearest route marker, hoots and turns away from a vehicle
// ahead, and reacts to rounds and blasts by calibre: the engine dies (it coasts, a civilian driver gets
// out, a boat sinks), or it is destroyed (wreck, explosion, counts, news). Each damage operation
// returns whether its stage ran, and `stages` keeps the last one.
#include <cstdint>
#include <string>
#include <vector>

#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

namespace pf {
class AudioClip;
}  // namespace pf

class VEHICLEcontrol : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;

    // ---- kind (editor)
    bool MilitaryVehicle = false, FuelTruck = false, CargoTruck = false;
    bool BoatShip = false, SUBmarine = false;
    bool countasCiv = false;  // a military vehicle counted as a civilian car or truck

    // ---- looks and links (editor; each may be empty)
    ObjectLink CAR;                 // the visible body; its animator's "OpenDoor" lets the driver out
    std::string CARsemiDestroy;     // mesh of the damaged body
    ObjectLink turret;              // a military vehicle's turret
    std::vector<pf::TemplateRef> Survivor;  // driver templates (people)
    ObjectLink SurvivorSpawn;       // where the driver gets out
    ObjectLink DriverDoor;          // the door's collider is off while the driver gets out
    std::vector<pf::TemplateRef> DESTROYEDcar, CarExplosion, BoatSink;
    ObjectLink ExplosionPoint;      // where wreck and explosion appear; the vehicle itself when empty
    ObjectLink MilitaryPart;        // hidden when a military vehicle is destroyed
    ObjectLink FuelTank, TruckCargo;  // fall off a destroyed fuel or cargo truck
    bool Unperant = false;          // release ShipContOther at destruction
    std::vector<ObjectLink> ShipContOther;

    // ---- driving (editor)
    float mySpeed = 0.0f;           // current speed, units a second
    float MSori = 0.0f;             // cruising speed: mySpeed before the first frame
    float myTurnSpeed = 0.8f;       // steering blend rate
    std::string WayPoints = "DriveCube";  // tag of the route markers
    ObjectLink myTarget;            // the marker driven to
    ObjectLink CustomTarget;        // followed instead of the route while FollowCustomTarget
    bool FollowCustomTarget = false;
    bool SwitchOffCustomFollow = false;  // a vehicle ahead drops the custom target
    bool EngineDieContact = false;       // ... and kills the engine
    float timeUpdate = 1.0f;        // route re-pick clock
    float timeUpdate2 = 1.0f;       // look-ahead clock
    std::uint32_t Maskedlayers = 0xFFFFFFFFu;  // what the look-ahead ray sees
    bool NoObsticals = true;        // steer towards the marker (false: turning away)

    // ---- health and state
    float CarHealth = 0.0f;                    // hit points (editor)
    float TotalDestroyHealthMillitary = 0.0f;  // a military vehicle's second pool, 2 x CarHealth
    bool EngineDies = false;  // engine dead (editor true: parked and dead)
    bool NeverMove = false;   // frozen
    bool SpeedBoost = false;  // a round struck the body: speeding up
    bool Donce = true;        // not yet destroyed
    bool Donce2 = true;       // engine not yet dead
    bool Donce3 = true;       // no driver out yet
    bool hoot = false;        // the horn may sound (true from the first frame)
    bool DontDisable = false; // drives from the start instead of waiting for the sweep
    bool DontOpenDoor = false;  // no driver gets out
    bool NoSurvivors = false;   // set at destruction; a blast clears it after its hit

    // ---- news (editor)
    bool RecordNews = false;
    std::string TypeOfVehicleNews;  // "TANK", "FUELTRUCK", "REDCROSS", ...

    // ---- sound (editor)
    std::vector<const pf::AudioClip*> playsound;          // horn
    std::vector<const pf::AudioClip*> playsoundEnginFail;  // engine failure
    float Soundlevel = 1.0f;
    ObjectLink Soundobject;  // carries the engine's PlayConstantSound

    // ---- boats (editor)
    ObjectLink Shaddow;  // carries the boat's FlyShaddow
    float SinkSpeed = 0.0f;
    float RandomSink = 0.0f, RandomSink2 = 0.0f;  // tilt rates, drawn before the first frame

    contract::StageLog stages;

    static constexpr float kRepick = 2.0f;         // seconds between route re-picks
    static constexpr float kLookAhead = 6.5f;      // look-ahead ray length
    static constexpr float kLookCar = 0.8f, kLookBoat = 5.0f;  // seconds between look-aheads
    static constexpr float kMarkerReach = 5.0f;    // a marker this near is reached
    static constexpr double kTurnAway = 2.0;       // seconds turning away from a vehicle ahead
    static constexpr double kFreezeAfter = 5.0;    // engine dead: frozen after this
    static constexpr double kDriverOut = 0.3, kDoorOpen = 1.0;

    static void describe(pf::TypeBuilder<VEHICLEcontrol>& t);
    void on_start() override;
    void on_physics_step() override;

    // ---- operations others call (each returns whether it ran)
    bool HealthHit();          // a small round
    bool HealthHitmedium();    // a medium round
    bool HealthHitBig();       // a big round or a blast
    bool HealthHitBMassive();  // a nuclear blast
    bool EngineDie();
    bool TotalDestroy();
    void SpeenBoostnow() { SpeedBoost = true; }
    // The sweep reached the vehicle (after enabling the component): it shows and drives.
    void CarSpawnStart();
    // Bound by name: the damaged look.
    void SemiDestroy();
    // The driver gets out (deferred after the door opens; it outlives a deactivated vehicle).
    void MakeMan();

    // One calibre of hit: what it takes and what it does at 0 (the table in VEHICLEcontrol.cpp).
    struct Hit;

private:
    bool hit(const Hit& h);
    void pick_marker();
    void look_ahead(pf::Object& self);
    void DisableAnimator();
    void DoorBack();
    pf::Routine SinkBoat();
    pf::Routine EnableNeverMove();
    pf::Routine StopAndTurn();
    void shadow_off();
    void count_wreck();
    void release_or_miss(const ObjectLink& o, const char* what);

    bool woken_ = false;  // the sweep woke it, perhaps before the first frame
    pf::RoutineId turning_;
    std::vector<pf::Object*> markers_;  // scratch for the marker search, empty between calls
};
