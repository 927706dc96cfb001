/*
 * Drives a vehicle from marker to marker, takes its damage and turns it into a stalled or
 * destroyed one. on_physics_step chooses a marker, steers, moves and looks ahead for cars; the
 * four hit methods go through hit, which calls EngineDie or TotalDestroy. Donce, Donce2 and Donce3
 * are latches for the destruction, the engine's death and the driver's exit, each spent once.
 * TotalDestroy runs EngineDie itself, so the state it sets beforehand, such as NoSurvivors,
 * governs what the engine's death leads to.
 */
#include "world/VEHICLEcontrol.hpp"

#include <array>
#include <utility>

#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "contract/SpawnTemplate.hpp"
#include "destruction/FlyShaddow.hpp"
#include "destruction/PlayConstantSound.hpp"
#include "level/LEVELtargets.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_fields.hpp"
#include "platform/core/game.hpp"
#include "platform/core/math.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/renderer.hpp"
#include "world/DriverCubes.hpp"
#include "world/NPCcontrol.hpp"
#include "world/Sinking.hpp"

// What one calibre of hit takes, from the hit points and from a military vehicle's second pool, and
// what it does at 0.
struct VEHICLEcontrol::Hit {
    const char* stage;
    float loss;           // from CarHealth
    float submarine_loss; // a submarine's loss instead
    bool destroys;        // CarHealth at 0: destroyed (else the engine dies)
    float military_loss;  // from the second pool (0: untouched); at 0 destroyed
};

namespace {

// A civilian vehicle with 100 hit points loses its engine at the 17th of these (100 - 102 = -2)
// and is never destroyed by them alone.
constexpr VEHICLEcontrol::Hit kSmall{"HealthHit", 6.0f, 6.0f, false, 0.0f};
// A military vehicle with 100 hit points has a second pool of 200: the fourth medium hit stops the
// engine (-20), the seventh destroys it (200 - 210 = -10).
constexpr VEHICLEcontrol::Hit kMedium{"HealthHitmedium", 30.0f, 30.0f, false, 30.0f};
// The one calibre that costs a submarine a different amount, 720 instead of 160.
constexpr VEHICLEcontrol::Hit kBig{"HealthHitBig", 160.0f, 720.0f, true, 120.0f};
// Destroys at one stroke whatever has 88260 hit points or fewer left.
constexpr VEHICLEcontrol::Hit kMassive{"HealthHitBMassive", 88260.0f, 88260.0f, true, 5160.0f};

// What a destroyed vehicle adds to the level's counts, by kind (inclusive draws; {0, 0} draws nothing).
struct Draw {
    int lo = 0, hi = 0;
};
struct WreckCount {
    const char* kind;
    bool car_or_truck, military_unit, boat;
    Draw cost, civilians, soldiers;
};
// These values index kWreckCounts, so both must keep the same order.
enum WreckKind { kCivilian, kMilitary, kMilitaryAsCivilian, kBoat };
constexpr std::array<WreckCount, 4> kWreckCounts{{
    {"civilian", true, false, false, {400, 799}, {}, {}},
    {"military", false, true, false, {400, 499}, {}, {1, 3}},
    {"military counted as civilian", true, false, false, {400, 499}, {}, {}},
    {"boat", false, false, true, {}, {1, 4}, {10, 24}},
}};

// The random range excludes its upper end, hence the + 1: {400, 799} gives 400 to 799 inclusive. A
// draw with hi 0 takes nothing from the random sequence.
int draw(pf::Random& r, Draw d) { return d.hi > 0 ? r.range(d.lo, d.hi + 1) : 0; }

// Lets a driver out after a delay from a helper object of its own, so that it still happens when the
// vehicle is deactivated in between (a destroyed civilian car).
class DriverOutCall : public pf::Component {
public:
    pf::Handle<VEHICLEcontrol> car;
    void Fire() {
        // The handle gives null once the vehicle is gone; the helper then just removes itself.
        if (VEHICLEcontrol* v = car.get()) v->MakeMan();
        game().destroy(&object());
    }
};

pf::Object* spawn_one(pf::Component& c, const std::vector<pf::TemplateRef>& list, const pf::Vec3& at,
                      const pf::Quat& turn) {
    // An empty list yields null, so an unset template list means that nothing is spawned.
    const pf::TemplateRef* t = c.random().pick(list);
    return t ? contract::spawn_template(c.game(), *t, at, turn) : nullptr;
}

void play_one(pf::Component& c, const std::vector<const pf::AudioClip*>& clips, float volume) {
    if (const pf::AudioClip* const* clip = c.random().pick(clips))
        pf::play_clip_at_point(c.game(), *clip, c.object().position(), volume);
}

void release(pf::Object* o) {
    if (!o) return;
    // Detached first, so that the part stays in the scene when TotalDestroy deactivates the
    // vehicle it hung on.
    o->detach();
    pf::RigidBody* body = o->get_component<pf::RigidBody>();
    // A part without a body of its own gets one here; otherwise it could not fall.
    if (!body) body = o->add_component<pf::RigidBody>();
    body->set_kinematic(false);
    body->set_use_gravity(true);
}

void renderers_off(pf::Object& o) {
    if (auto* r = o.get_component<pf::MeshRenderer>()) r->set_enabled(false);
    // Goes down the whole hierarchy, since a body's visible pieces may sit at any depth.
    for (pf::Object* c : o.children())
        if (c) renderers_off(*c);
}

void keep_yaw(pf::Object& o) {
    const pf::Vec3 e = o.euler();
    o.set_euler({0.0f, e.y, 0.0f});
}

}  // namespace

void VEHICLEcontrol::describe(pf::TypeBuilder<VEHICLEcontrol>& t) {
    using T = VEHICLEcontrol;
    t.method("SemiDestroy", &T::SemiDestroy).method("CarSpawnStart", &T::CarSpawnStart).method("MakeMan", &T::MakeMan);
    t.field("MilitaryVehicle", pf::field(&T::MilitaryVehicle))
        .field("FuelTruck", pf::field(&T::FuelTruck))
        .field("CargoTruck", pf::field(&T::CargoTruck))
        .field("BoatShip", pf::field(&T::BoatShip))
        .field("SUBmarine", pf::field(&T::SUBmarine))
        .field("countasCiv", pf::field(&T::countasCiv))
        .field("CAR", pf::field(&T::CAR))
        .field("CARsemiDestroy", pf::field(&T::CARsemiDestroy))
        .field("turret", pf::field(&T::turret))
        .field("Survivor", pf::field(&T::Survivor))
        .field("SurvivorSpawn", pf::field(&T::SurvivorSpawn))
        .field("DriverDoor", pf::field(&T::DriverDoor))
        .field("DESTROYEDcar", pf::field(&T::DESTROYEDcar))
        .field("CarExplosion", pf::field(&T::CarExplosion))
        .field("BoatSink", pf::field(&T::BoatSink))
        .field("ExplosionPoint", pf::field(&T::ExplosionPoint))
        .field("MilitaryPart", pf::field(&T::MilitaryPart))
        .field("FuelTank", pf::field(&T::FuelTank))
        .field("TruckCargo", pf::field(&T::TruckCargo))
        .field("Unperant", pf::field(&T::Unperant))
        .field("ShipContOther", pf::field(&T::ShipContOther))
        .field("mySpeed", pf::field(&T::mySpeed))
        .field("myTurnSpeed", pf::field(&T::myTurnSpeed))
        .field("WayPoints", pf::field(&T::WayPoints))
        .field("CustomTarget", pf::field(&T::CustomTarget))
        .field("FollowCustomTarget", pf::field(&T::FollowCustomTarget))
        .field("SwitchOffCustomFollow", pf::field(&T::SwitchOffCustomFollow))
        .field("EngineDieContact", pf::field(&T::EngineDieContact))
        .field("Maskedlayers", pf::field(&T::Maskedlayers))
        .field("CarHealth", pf::field(&T::CarHealth))
        .field("EngineDies", pf::field(&T::EngineDies))
        .field("NeverMove", pf::field(&T::NeverMove))
        .field("DontDisable", pf::field(&T::DontDisable))
        .field("DontOpenDoor", pf::field(&T::DontOpenDoor))
        .field("RecordNews", pf::field(&T::RecordNews))
        .field("TypeOfVehicleNews", pf::field(&T::TypeOfVehicleNews))
        .field("playsound", pf::field(&T::playsound))
        .field("playsoundEnginFail", pf::field(&T::playsoundEnginFail))
        .field("Soundlevel", pf::field(&T::Soundlevel))
        .field("Soundobject", pf::field(&T::Soundobject))
        .field("Shaddow", pf::field(&T::Shaddow))
        .field("SinkSpeed", pf::field(&T::SinkSpeed));
}

void VEHICLEcontrol::on_start() {
    // Taken from the starting hit points; later changes of CarHealth do not alter this pool.
    TotalDestroyHealthMillitary = CarHealth * 2.0f;
    hoot = true;
    if (EngineDies) {
        NeverMove = true;
        shadow_off();
    }
    // Keeps the cruising speed, because mySpeed itself rises and falls while driving.
    MSori = mySpeed;
    if (!ExplosionPoint) ExplosionPoint = &object();
    if (BoatShip) {
        // Drawn once for each boat, so that its sinking steps keep the same two rates throughout.
        RandomSink = random().range(-SinkSpeed, SinkSpeed);
        RandomSink2 = random().range(-SinkSpeed / 2.0f, SinkSpeed / 2.0f);
    }
    // Hidden until the sweep comes, unless it drives from the start or the sweep came first.
    const bool show = DontDisable || woken_;
    if (pf::Object* body = CAR.get()) body->set_active(show);
    if (!show) set_enabled(false);
}

void VEHICLEcontrol::CarSpawnStart() {
    // Remembered because the call may come before on_start, which would otherwise hide the body
    // again.
    woken_ = true;
    if (pf::Object* body = CAR.get()) body->set_active(true);
}

void VEHICLEcontrol::SemiDestroy() {
    pf::Object* body = CAR.get();
    auto* mr = body ? body->get_component<pf::MeshRenderer>() : nullptr;
    // Without a renderer or a damaged mesh the vehicle keeps its look.
    if (mr && !CARsemiDestroy.empty()) mr->set_mesh(CARsemiDestroy);
}

void VEHICLEcontrol::pick_marker() {
    // Set before the returns below, so that the next choice is kRepick away whichever way this one
    // ends.
    timeUpdate = kRepick;
    if (FollowCustomTarget) {
        pf::Object* custom = CustomTarget.get();
        // An object already marked for destruction counts as gone, although its handle still
        // resolves.
        if (custom && !custom->destroy_requested()) {
            myTarget = custom;
            return;
        }
        // The custom target is given up for good: later calls go straight to the search by tag.
        FollowCustomTarget = false;
    }
    markers_.clear();
    find_all_with_tag(WayPoints, markers_);
    const pf::Vec3 at = object().position();
    pf::Object* best = nullptr;
    float best_d2 = 0.0f;
    for (pf::Object* m : markers_) {
        const pf::Vec3 d = m->position() - at;
        // Squared distances order the markers just as real ones do and save the square root.
        const float d2 = pf::dot(d, d);
        if (!best || d2 < best_d2) {  // a strictly nearer one: ties keep the first
            best = m;
            best_d2 = d2;
        }
    }
    // The buffer is a member that is filled anew in each search; emptying it leaves no raw
    // pointers to objects that may be destroyed later.
    markers_.clear();
    // Null when no marker has the tag; the driving part of the step is then skipped.
    myTarget = best;
}

void VEHICLEcontrol::on_physics_step() {
    // Ends the whole step, including the sinking of a boat.
    if (NeverMove) return;
    const float dt = float(time().delta);
    pf::Object& self = object();
    timeUpdate -= dt;
    timeUpdate2 -= dt;
    if (timeUpdate < 0.0f) pick_marker();

    // Placed before the marker check, so a boat goes on sinking when it has no marker or its speed
    // has run out.
    if (BoatShip && EngineDies) {
        world::sink_step(self, RandomSink, RandomSink2, dt);
    }
    pf::Object* marker = myTarget.get();
    // A dying vehicle's speed drops slightly below zero and then stays there, because this return
    // stops all further changes to it.
    if (!marker || marker->destroy_requested() || mySpeed < 0.0f) return;

    if (EngineDies) {
        // With a turn speed of 0 the interpolation factor below is 0 and the heading stays as it
        // is.
        myTurnSpeed = 0.0f;
        if (BoatShip) {
            mySpeed -= 0.035f;
            self.translate({0.0f, -0.2f * dt, 0.0f});
        } else {
            // When the way is clear and the speed is at most MSori, the 0.03 added below still
            // applies, so a car loses 0.015 a step in effect and a boat 0.005.
            mySpeed -= 0.045f;
        }
    }
    const pf::Vec3 to_marker = marker->position() - self.position();
    if (NoObsticals) {
        // Below the cruising speed a boost adds to the normal gain, 0.06 a step together; above it
        // the boost alone goes on at 0.03 until just past MSori + 1.
        if (SpeedBoost && mySpeed <= MSori + 1.0f) mySpeed += 0.03f;
        if (mySpeed <= MSori) mySpeed += 0.03f;
        self.set_rotation(pf::nlerp(self.rotation(), pf::look_rotation(to_marker), dt * myTurnSpeed));
    } else {
        // Slows down only to just under 0.5, so the vehicle keeps rolling while it turns off.
        if (mySpeed >= 0.5f) mySpeed -= 0.02f;
        // The negated direction turns the vehicle away from its marker, and the turn speed counts
        // squared: at myTurnSpeed 2 and a step of 0.02 s the factor is 0.08 instead of 0.04.
        self.set_rotation(
            pf::slerp_unclamped(self.rotation(), pf::look_rotation(-to_marker), dt * myTurnSpeed * myTurnSpeed));
    }
    // The marker may lie higher or lower than the vehicle; dropping pitch and roll keeps it level.
    keep_yaw(self);
    if (MilitaryVehicle)
        if (pf::Object* gun = turret.get()) {
            // The difference runs from the marker to the gun, so the turret's forward axis ends up
            // pointing away from the marker. It turns 1.2 times as fast as the hull.
            const pf::Quat away = pf::look_rotation(gun->position() - marker->position());
            gun->set_rotation(pf::nlerp(gun->rotation(), away, dt * myTurnSpeed * 1.2f));
            keep_yaw(*gun);
        }
    self.translate(pf::kForward * (dt * mySpeed));
    // A vehicle with a dead engine still rolls, but it no longer affects markers or looks for
    // cars.
    if (EngineDies) return;

    // Runs in each step spent within reach, not just once on arrival.
    if (pf::distance(self.position(), marker->position()) <= kMarkerReach)
        if (auto* cube = marker->get_component<DriverCubes>()) cube->ChangeTag();
    // The ray is cast only at intervals, with a separate one for boats.
    if (timeUpdate2 < 0.0f) {
        look_ahead(self);
        timeUpdate2 = BoatShip ? kLookBoat : kLookCar;
    }
}

void VEHICLEcontrol::look_ahead(pf::Object& self) {
    pf::RaycastHit ray;
    // Triggers and the vehicle itself are left out; otherwise a trigger volume or its own collider
    // could hide the car ahead.
    if (!game().system<pf::Physics>().raycast(self.position(), self.forward(), kLookAhead, Maskedlayers, ray,
                                              pf::QueryTriggers::Ignore, &self))
        return;
    pf::Object* other = ray.object();
    if (!other || !other->compare_tag(tag::CAR)) return;
    if (SwitchOffCustomFollow) {
        FollowCustomTarget = false;
        CustomTarget.reset();
    }
    if (EngineDieContact) {
        FollowCustomTarget = false;
        CustomTarget.reset();
        // Only the first contact has an effect, as EngineDie has its own latch.
        EngineDie();
    }
    NoObsticals = false;
    // One horn sound for each evasion: StopAndTurn sets the flag again when it is over.
    if (hoot) {
        play_one(*this, playsound, Soundlevel);
        hoot = false;
    }
    // A new sighting restarts the evasion. If the earlier routine were left running, it would
    // declare the way clear before the new wait is over.
    if (turning_) stop_routine(turning_);
    turning_ = start_routine(StopAndTurn());
}

pf::Routine VEHICLEcontrol::StopAndTurn() {
    NoObsticals = false;
    co_await pf::wait(kTurnAway);
    NoObsticals = true;
    hoot = true;
}

bool VEHICLEcontrol::hit(const Hit& h) {
    // Read before the damage, because TotalDestroy clears Donce: the destroying hit thus reports
    // true and hits on a wreck report false.
    const bool ran = Donce;
    CarHealth -= SUBmarine ? h.submarine_loss : h.loss;
    if (CarHealth <= 0.0f) {
        if (h.destroys)
            TotalDestroy();
        else
            EngineDie();
    }
    if (MilitaryVehicle && h.military_loss > 0.0f) {
        TotalDestroyHealthMillitary -= h.military_loss;
        // One hit may empty both pools; the second call of TotalDestroy then returns at its latch
        // without effect.
        if (TotalDestroyHealthMillitary <= 0.0f) TotalDestroy();
    }
    // Noted last, after any stage of EngineDie or TotalDestroy, so the log ends on the name of the
    // hit.
    return stages.note(ran, h.stage);
}

bool VEHICLEcontrol::HealthHit() { return hit(kSmall); }
bool VEHICLEcontrol::HealthHitmedium() { return hit(kMedium); }
bool VEHICLEcontrol::HealthHitBig() { return hit(kBig); }
bool VEHICLEcontrol::HealthHitBMassive() { return hit(kMassive); }

void VEHICLEcontrol::shadow_off() {
    // Looks among the children too, and a vehicle without a shadow is left as it is.
    if (auto* shadow = object().get_component_in_children<FlyShaddow>()) shadow->set_enabled(false);
}

bool VEHICLEcontrol::EngineDie() {
    // Further hits at 0 hit points come here again and again; from the second time on they only
    // note false.
    if (!Donce2) return stages.note(false, "EngineDie");
    pf::Object& self = object();
    if (BoatShip)
        if (pf::Object* s = Shaddow.get()) {
            if (auto* shadow = s->get_component<FlyShaddow>()) shadow->set_enabled(false);
            // SinkBoat starts only for a boat whose Shaddow is set and whose object is active.
            if (self.active()) start_routine(SinkBoat());
        }
    if (pf::Object* s = Soundobject.get())
        if (auto* engine = s->get_component<PlayConstantSound>()) engine->PlaySoundOn = false;
    auto* own_engine = self.get_component<PlayConstantSound>();
    if (own_engine) own_engine->PlaySoundOn = false;
    // A civilian vehicle needs an engine sound component of its own for the failure sound and may
    // open its door; a military one just plays the sound.
    if (!MilitaryVehicle) {
        if (own_engine) play_one(*this, playsoundEnginFail, Soundlevel);
        pf::Object* body = CAR.get();
        pf::Animator* doors = body ? body->get_component<pf::Animator>() : nullptr;
        if (!DontOpenDoor && doors) {
            doors->set_bool(param::OpenDoor, true);
            // On a helper object of its own: the driver still gets out of a car deactivated meanwhile.
            pf::Object* call = game().create_object("DriverOut");
            auto* out = call->add_component<DriverOutCall>();
            out->car = this;
            out->invoke(&DriverOutCall::Fire, kDriverOut);
            // The animator is switched off by a timer on the vehicle itself, unlike the driver's
            // exit above.
            invoke(&VEHICLEcontrol::DisableAnimator, kDoorOpen);
        }
    } else {
        play_one(*this, playsoundEnginFail, Soundlevel);
    }
    Donce2 = false;
    EngineDies = true;
    // Otherwise the boost would keep adding speed while the vehicle should coast to a stop.
    SpeedBoost = false;
    if (self.active()) start_routine(EnableNeverMove());
    return stages.note(true, "EngineDie");
}

void VEHICLEcontrol::DisableAnimator() {
    pf::Object* body = CAR.get();
    if (pf::Animator* doors = body ? body->get_component<pf::Animator>() : nullptr) doors->set_enabled(false);
}

pf::Routine VEHICLEcontrol::EnableNeverMove() {
    co_await pf::wait(kFreezeAfter);
    // From here on_physics_step returns at its first line, so the vehicle stays where it has
    // rolled to.
    NeverMove = true;
    shadow_off();
}

// The sinking effect comes 1.5 s after the engine's death, and the boat disappears 25 s later, at
// 26.5 s.
pf::Routine VEHICLEcontrol::SinkBoat() {
    co_await pf::wait(1.5);
    if (pf::Object* at = ExplosionPoint.get()) spawn_one(*this, BoatSink, at->position(), object().rotation());
    co_await pf::wait(25.0);
    object().set_active(false);
}

void VEHICLEcontrol::MakeMan() {
    // TotalDestroy sets NoSurvivors on a civilian vehicle, so an exit still pending at that moment
    // lets nobody out.
    if (MilitaryVehicle || NoSurvivors || !Donce3) return;
    // Spent before the links are checked: a missing SurvivorSpawn uses up the only try.
    Donce3 = false;
    if (pf::Object* door = DriverDoor.get()) {
        if (auto* c = door->get_component<pf::Collider>()) {
            // The door's collider is off only for kDoorOpen seconds; DoorBack switches it on
            // again.
            c->set_enabled(false);
            invoke(&VEHICLEcontrol::DoorBack, kDoorOpen);
        }
    } else {
        missing("DriverDoor");
    }
    pf::Object* spawn = SurvivorSpawn.get();
    if (!spawn) {
        missing("SurvivorSpawn");
        return;
    }
    pf::Object* man = spawn_one(*this, Survivor, spawn->position(), spawn->rotation());
    if (auto* person = man ? man->get_component<NPCcontrol>() : nullptr) {
        person->ShittingMan();
        person->GetOutofCar();
    }
}

void VEHICLEcontrol::DoorBack() {
    if (pf::Object* door = DriverDoor.get())
        if (auto* c = door->get_component<pf::Collider>()) c->set_enabled(true);
}

// For parts that the vehicle's kind requires: an empty link is reported, whereas release alone
// would pass over it silently.
void VEHICLEcontrol::release_or_miss(const ObjectLink& o, const char* what) {
    if (o)
        release(o.get());
    else
        missing(what);
}

void VEHICLEcontrol::count_wreck() {
    pf::Object* control = find(obj::LevelControl);
    // Without level control or its component the wreck is simply not counted.
    if (!control) return;
    LevelPointControl* level = control->get_component<LevelPointControl>();
    if (!level) return;
    // Boat is tested first, so a military boat counts as a boat; countasCiv matters only for
    // military vehicles that are not boats.
    const WreckCount& w =
        kWreckCounts[BoatShip ? kBoat : !MilitaryVehicle ? kCivilian : countasCiv ? kMilitaryAsCivilian : kMilitary];
    if (w.car_or_truck) level->CARtruckcounter += 1.0f;
    if (w.military_unit) level->MilitaryUnits += 1.0f;
    if (w.boat) level->BoatsSubsDestroyed += 1.0f;
    level->EconomyCost += float(draw(random(), w.cost));
    const int civilians = draw(random(), w.civilians);
    const int soldiers = draw(random(), w.soldiers);
    level->CasultiescounterCIV += float(civilians);
    level->CasultiescounterMIL += float(soldiers);
    // The total repeats the sum of both draws: a boat adds 1 to 4 civilians and 10 to 24 soldiers,
    // so 11 to 28.
    level->Casulties += float(civilians + soldiers);
}

bool VEHICLEcontrol::TotalDestroy() {
    // A vehicle is destroyed once; this also stops the second call that a single hit can make.
    if (!Donce) return stages.note(false, "TotalDestroy");
    pf::Object& self = object();
    if (RecordNews) {
        ::prefs::write(prefs(), keys::BRAKINGNEWSvehicle, flag::VehicleDestroyed);
        ::prefs::write(prefs(), keys::BRAKINGNEWSvehicletype, TypeOfVehicleNews);
    }
    pf::Object* at = ExplosionPoint.get();
    if (!at) at = &self;
    const pf::Vec3 wreck_at = at->position();
    const pf::Quat turn = self.rotation();
    if (!MilitaryVehicle) {
        // Hides the body at once, while the object has to stay active for the steps up to its
        // deactivation.
        if (pf::Object* body = CAR.get()) renderers_off(*body);
        if (Unperant)
            for (const ObjectLink& o : ShipContOther) release(o.get());
        // Cleared before the calls below, so that damage coming back through them cannot start a
        // second destruction.
        Donce = false;
        count_wreck();
        // Must come before EngineDie, which may schedule the driver's exit; MakeMan checks this
        // flag when the time comes.
        NoSurvivors = true;
        EngineDie();
        // Tank and cargo are detached before the vehicle is deactivated, so they fall as separate
        // bodies.
        if (FuelTruck) release_or_miss(FuelTank, "FuelTank");
        if (CargoTruck) release_or_miss(TruckCargo, "TruckCargo");
        spawn_one(*this, DESTROYEDcar, wreck_at, turn);
        spawn_one(*this, CarExplosion, wreck_at, turn);
        // The level's target book hears of it before the vehicle goes.
        if (auto* target = self.get_component<LEVELtargets>()) target->TargetKilledRescueCapture();
        self.set_active(false);
        return stages.note(true, "TotalDestroy");
    }
    // A military vehicle's object is not deactivated here: the routine started by EngineDie can
    // run on and freeze it, and only MilitaryPart is switched off.
    EngineDie();
    count_wreck();
    spawn_one(*this, DESTROYEDcar, wreck_at, turn);
    spawn_one(*this, CarExplosion, wreck_at, turn);
    if (pf::Object* part = MilitaryPart.get()) part->set_active(false);
    Donce = false;
    // Told on this path as well, after Donce is cleared, so a destruction call coming back from it
    // returns at the latch.
    if (auto* target = self.get_component<LEVELtargets>()) target->TargetKilledRescueCapture();
    return stages.note(true, "TotalDestroy");
}
