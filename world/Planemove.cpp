/*
 * Flies an aircraft step by step and brings it down in two stages, a crash and then a break-up.
 * Rounds lower PlaneHealth until the crash starts, and a blast starts the same crash through
 * Crashthisplane. While `crashing` is set, the physics step spins the aircraft and measures its
 * velocity, and a timer runs towards PlaneDestroy. Touching the ground leads to ground_break_up
 * instead; whichever break-up comes first clears OnlyOnce4 and shuts out the other. Both then
 * count the loss and free the parts.
 */
#include "world/Planemove.hpp"

#include <array>
#include <string_view>

#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "contract/SpawnTemplate.hpp"
#include "destruction/PartOps.hpp"
#include "destruction/RoundTags.hpp"
#include "level/DronePopuptext.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/audio/audio_fields.hpp"
#include "platform/core/game.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/store/prefs.hpp"
#include "world/AircraftMotion.hpp"
#include "world/AircraftWing.hpp"
#include "world/EnginStart.hpp"
#include "world/PlaneEngin.hpp"

namespace {

namespace ds = destruction;

constexpr float kSpinBound1 = 0.2f, kSpinBound2 = 0.3f;  // crash spin bounds when the template gives 0
constexpr float kRampSpeed = 0.023f, kRampTurn = 0.00022f;  // per step while SlowStart
constexpr float kCrashSpeedGain = 0.014f;                  // per step while crashing
constexpr float kLiftOffDelay = 8.0f;
constexpr int kTakeOffWaitLo = 5, kTakeOffWaitHi = 11;
constexpr float kBreakUpLo = 5.0f, kBreakUpHi = 8.5f;
constexpr float kDebrisGap = 0.1f;

// The aim offsets (whole units, both ends included): at set-up, re-picks in flight and while crashing.
constexpr world_air::Offsets kFirstOffsets{-40, 29, -3, 2};
constexpr world_air::Offsets kFlightOffsets{-50, 24, -1, 0};
constexpr world_air::Offsets kCrashOffsets{-3, 2, -1, 0};

// Hit points a round takes, by calibre.
struct RoundDamage {
    std::string_view tag;
    float damage;
};
// With 100 hit points, one AAbig round leaves 40 and a second gives -20, which starts the crash.
constexpr std::array<RoundDamage, 3> kRoundDamage{{{tag::AAsmall, 10.0f}, {tag::AAmedium, 40.0f}, {tag::AAbig, 60.0f}}};

// What touching breaks an aircraft up.
constexpr std::array<std::string_view, 3> kGroundTags{tag::Ground, tag::BuildingSegment, tag::WaterRiver};

// What a break-up adds to the level's counts, by kind and path (n: the draw of 2..5 at a ground
// break-up; ranges are whole numbers, both ends included). Every break-up also adds 1 aircraft.
enum class Kind { Airliner, Small, Fighter, Drone };
struct CountRow {
    Kind kind;
    Planemove::Path path;
    int casualties_per_n, civilians_per_n, soldiers_per_n;
    int casualties_lo, casualties_hi;  // drawn (air); 0..0 draws nothing
    float LevelPointControl::*counter;
    int cost_lo, cost_hi;              // drawn; 0..0 draws nothing
};
using P = Planemove::Path;
using L = LevelPointControl;
// The air rows keep the per-n columns at 0, because Ammount is drawn only for a ground break-up;
// the ground rows keep the drawn ranges at 0..0 and so use no random numbers.
constexpr std::array<CountRow, 8> kCounts{{
    {Kind::Airliner, P::Ground, 5, 5, 0, 0, 0, &L::AirCraftcounterPlane, 0, 0},
    {Kind::Small, P::Ground, 1, 1, 0, 0, 0, &L::AirCraftcounterPlane, 0, 0},
    {Kind::Fighter, P::Ground, 1, 0, 1, 0, 0, &L::AirCraftcounterFighterJet, 0, 0},
    {Kind::Drone, P::Ground, 0, 0, 0, 0, 0, &L::AirCraftcounterDrone, 0, 0},
    {Kind::Airliner, P::Air, 0, 0, 0, 2, 47, &L::AirCraftcounterPlane, 500, 3999},
    {Kind::Small, P::Air, 0, 0, 0, 2, 5, &L::AirCraftcounterPlane, 500, 3999},
    {Kind::Fighter, P::Air, 0, 0, 0, 1, 1, &L::AirCraftcounterFighterJet, 2000, 5999},
    {Kind::Drone, P::Air, 0, 0, 0, 0, 0, &L::AirCraftcounterDrone, 500, 1999},
}};

// Plane1small only divides the Plane1 aircraft and matches nothing by itself. Fighter1 and Drone1
// are tested independently, so an aircraft with several kinds set matches several rows.
bool is_kind(const Planemove& p, Kind k) {
    switch (k) {
        case Kind::Airliner: return p.Plane1 && !p.Plane1small;
        case Kind::Small: return p.Plane1 && p.Plane1small;
        case Kind::Fighter: return p.Fighter1;
        case Kind::Drone: return p.Drone1;
    }
    return false;
}

// Whole-number draw with both ends included; a 0..0 range draws nothing.
int draw(pf::Random& r, int lo, int hi) { return lo == 0 && hi == 0 ? 0 : r.range(lo, hi + 1); }

// An empty link or an engine without PlaneEngin is passed over, as both are optional.
void catch_fire(const Planemove::Link& engine) {
    if (pf::Object* o = engine.get())
        if (auto* e = o->get_component<PlaneEngin>()) e->CatchFireSmoke();
}

// A freed part: shown, out of the aircraft, falling with the given velocity.
void free_part(const Planemove::Link& part, const pf::Vec3& velocity, bool show) {
    // Detached before it falls, so the part no longer follows the aircraft. The velocity goes on
    // last because the body is the one ds::fall returns.
    pf::Object* o = part.get();
    if (!o) return;
    if (show) o->set_active(true);
    o->detach();
    if (pf::RigidBody* body = ds::fall(o)) body->set_velocity(velocity);
}

}  // namespace

void Planemove::describe(pf::TypeBuilder<Planemove>& t) {
    // The first two names are the strings passed to invoke() further down, so a rename has to
    // change both places.
    t.method("StartTakeoff", &Planemove::StartTakeoff)
        .method("StartLiftOff", &Planemove::StartLiftOff)
        .method("PlaneDestroy", &Planemove::PlaneDestroy);
    t.field("mySpeed", pf::field(&Planemove::mySpeed))
        .field("PlaneHealth", pf::field(&Planemove::PlaneHealth))
        .field("timeUpdate", pf::field(&Planemove::timeUpdate))
        .field("CrashZone", pf::field(&Planemove::CrashZone))
        .field("TakeOff", pf::field(&Planemove::TakeOff))
        .field("EnginsOff", pf::field(&Planemove::EnginsOff))
        .field("FighterTakeOff", pf::field(&Planemove::FighterTakeOff))
        .field("RotateMinMax1", pf::field(&Planemove::RotateMinMax1))
        .field("RotateMinMax2", pf::field(&Planemove::RotateMinMax2))
        .field("Plane1", pf::field(&Planemove::Plane1))
        .field("Plane1small", pf::field(&Planemove::Plane1small))
        .field("Fighter1", pf::field(&Planemove::Fighter1))
        .field("Drone1", pf::field(&Planemove::Drone1))
        .field("Soundlevel", pf::field(&Planemove::Soundlevel))
        .field("playsound", pf::field(&Planemove::playsound))
        .field("playsound2", pf::field(&Planemove::playsound2))
        .field("CrashDebry1", pf::field(&Planemove::CrashDebry1))
        .field("PlaneExplode", pf::field(&Planemove::PlaneExplode))
        .field("PlaneExplodeWATER", pf::field(&Planemove::PlaneExplodeWATER))
        .field("AlertText", pf::field(&Planemove::AlertText))
        .field("RecordNews", pf::field(&Planemove::RecordNews))
        .field("TypeOfplaneNews", pf::field(&Planemove::TypeOfplaneNews));
}

// Works in passes: the first proves that the links are filled, which the later ones rely on when
// they dereference them. An empty Wing2 gives "Wing2", while a Wing2 that has its body but no
// AircraftWing gives "Wing2.AircraftWing".
std::string Planemove::missing_link() const {
    const std::pair<const Link*, const char*> parts[] = {
        {&PlanHolder, "PlanHolder"}, {&PlaneBody, "PlaneBody"}, {&Cockpit, "Cockpit"},
        {&Tail, "Tail"},             {&Wing1, "Wing1"},         {&Wing2, "Wing2"},
    };
    for (const auto& [link, name] : parts)
        if (!link->get()) return name;
    for (const auto& [link, name] : {std::pair{&PlaneBody, "PlaneBody"}, {&Cockpit, "Cockpit"}, {&Tail, "Tail"},
                                     {&Wing1, "Wing1"}, {&Wing2, "Wing2"}})
        if (!(*link)->get_component<pf::RigidBody>()) return std::string(name) + ".RigidBody";
    for (const auto& [link, name] : {std::pair{&Wing1, "Wing1"}, {&Wing2, "Wing2"}})
        if (!(*link)->get_component<AircraftWing>()) return std::string(name) + ".AircraftWing";
    return {};
}

void Planemove::on_create() {
    if (pf::Object* lc = find(obj::LevelControl)) Levelcontrol = lc;
    if (RotateMinMax1 == 0.0f) RotateMinMax1 = kSpinBound1;
    if (RotateMinMax2 == 0.0f) RotateMinMax2 = kSpinBound2;
    // The cruise values are kept because StartTakeoff sets the live ones to 0 and the ramp climbs
    // back towards these.
    mySpeedOrg = mySpeed;
    turnspeedOrg = turnspeed;
    OnlyOnce = OnlyOnce2 = OnlyOnce3 = OnlyOnce4 = true;
    if (FighterTakeOff) {
        ds::hide(Engin1);
        ds::hide(Engin2);
    }
    ds::hide(PlaneBody);
    ds::hide(Cockpit);
    if (!AlertText.empty())
        if (pf::Object* t = find(obj::Text_drone))
            if (auto* line = t->get_component<DronePopuptext>()) {
                DronText = t;
                line->PlaceHolderCopy = AlertText;
                line->RandomTEXT();
            }
    // The spin is drawn once here and then held, so a crashing aircraft turns by the same amount
    // each step. With a bound of 0.2, Rotate1 lies between -0.2 and 0.2 and serves two axes.
    Rotate1 = random().range(-RotateMinMax1, RotateMinMax1);
    Rotate2 = random().range(-RotateMinMax2, RotateMinMax2);
    Target.reserve(8);
    choose_target(true);
}

// The search has to run first, since the first choice draws one offset per candidate in Target;
// with no candidates LOOKoffset keeps its value. Target is emptied at the end because its raw
// pointers must not outlive the choice.
void Planemove::choose_target(bool first) {
    myTarget = world_air::nearest_target(*this, CrashZone, Target);
    if (first) {
        // Drawn anew for every candidate examined; the last draw is kept.
        for (std::size_t i = 0; i < Target.size(); ++i) LOOKoffset = world_air::draw_offset(random(), kFirstOffsets);
    } else {
        LOOKoffset = world_air::draw_offset(random(), crashing ? kCrashOffsets : kFlightOffsets);
    }
    Target.clear();
}

void Planemove::on_physics_step() {
    // Returning here also holds the target timer and the speed ramp while the aircraft is parked.
    if (EnginsOff) return;
    const float dt = float(time().delta);
    timeUpdate -= dt;
    if (timeUpdate < 0.0f) {
        choose_target(false);
        // The upper end is excluded, as in draw() above, so the next choice comes after 1 to 9
        // whole seconds.
        timeUpdate = float(random().range(1, 10));
    }
    pf::Object& self = object();
    self.translate(pf::kForward * (mySpeed * dt));
    if (SlowStart) {
        // The test comes before the addition, so the last step may pass the cruise speed by less
        // than one increment: from 0 towards 10 takes about 435 steps and ends near 10.005.
        if (mySpeed < mySpeedOrg) mySpeed += kRampSpeed;
        if (turnspeed < turnspeedOrg) turnspeed += kRampTurn;
    }
    // Without steering the aircraft keeps its heading along the runway until StartLiftOff clears
    // TakeOff.
    if (!TakeOff) world_air::steer(self, myTarget, LOOKoffset, dt * turnspeed);
    if (crashing) {
        // Measured after the move, so the velocity includes this step's travel; free_parts later
        // hands it to the pieces.
        world_air::measure(self, previous, dt, VELx, VELy, VELz);
        mySpeed += kCrashSpeedGain;
        self.rotate({Rotate1, Rotate1, Rotate2}, pf::Space::World);
    }
}

void Planemove::on_trigger_enter(pf::Collider& other) {
    const pf::Object& o = other.object();
    for (const RoundDamage& r : kRoundDamage)
        if (o.compare_tag(r.tag)) PlaneHealth -= r.damage;
    // Several run points may each schedule a take-off 5 to 11 whole seconds ahead; OnceSS lets
    // only the first one through.
    if (TakeOff && o.compare_tag(tag::RunPoints))
        invoke("StartTakeoff", double(random().range(kTakeOffWaitLo, kTakeOffWaitHi + 1)));
    // Hit points play no part here, so an undamaged aircraft breaks up on contact too. Water only
    // changes which explosion is used.
    for (std::string_view g : kGroundTags)
        if (o.compare_tag(g)) ground_break_up(o.compare_tag(tag::WaterRiver));
    // Tested after the damage loop, so the round that brings the hit points to 0 or below starts
    // the crash in the same contact.
    if (OnlyOnce2 && PlaneHealth <= 0.0f) start_crash(false);
}

void Planemove::on_trigger_stay(pf::Collider& other) {
    // An aircraft that reaches its exit is removed without being counted as lost.
    if (other.object().compare_tag(tag::PlaneDelete)) game().destroy(&object());
}

bool Planemove::Crashthisplane() {
    // Read before the call, because start_crash clears the flag and the stage would otherwise
    // always be noted as not run.
    const bool ran = OnlyOnce2;
    start_crash(true);
    return stages.note(ran, "Crashthisplane");
}

// Shared by gun rounds and blasts. Only a blast writes the news entries and lights Engin3 and
// Engin4; the rest is the same for both.
void Planemove::start_crash(bool blast) {
    if (!OnlyOnce2) return;
    if (blast && RecordNews) {
        ::prefs::write(prefs(), keys::BRAKINGNEWSplane, flag::PlaneDestroyed);
        ::prefs::write(prefs(), keys::BRAKINGNEWSplanetype, TypeOfplaneNews);
    }
    catch_fire(Engin1);
    catch_fire(Engin2);
    if (blast) {
        catch_fire(Engin3);
        catch_fire(Engin4);
    }
    // CrashSmoke1 acts as the switch: without it the other smokes are not considered, and with it
    // each linked one gets a draw of its own.
    if (CrashSmoke1) {
        ds::show(CrashSmoke1);
        for (const Link* s : {&CrashSmoke2, &CrashSmoke3, &CrashSmoke4})
            if (*s && ds::draw_hits(random(), 1, 5, 3)) ds::show(*s);
    }
    crashing = true;
    // Gives the velocity measurement its starting point; otherwise the first crashing step would
    // measure from the zero default.
    previous = object().position();
    // A parked aircraft makes no crash sound.
    if (!EnginsOff) ds::play_one_of(game(), playsound, object().position(), Soundlevel);
    if (OnlyOnce3) {
        OnlyOnce3 = false;
        start_routine(TotalDestroyDelay());
    }
    // The current target stays in use until timeUpdate runs out, and the next choice then looks
    // for this tag.
    CrashZone = std::string(tag::CrashPoint);
    ds::fall(&object());
    OnlyOnce2 = false;
}

pf::Routine Planemove::TotalDestroyDelay() {
    // If the ground is reached within these 5 to 8.5 seconds, PlaneDestroy still runs but returns
    // at its OnlyOnce4 test.
    co_await pf::wait(random().range(kBreakUpLo, kBreakUpHi));
    PlaneDestroy();
}

void Planemove::play_break_up_sound() {
    // Looked up before the new sound is played, so that the object silenced below is an earlier
    // one and not the sound just started.
    pf::Object* previous_sound = find(obj::One_shot_audio);
    ds::play_one_of(game(), playsound2, object().position(), Soundlevel);
    if (previous_sound) previous_sound->set_active(false);
}

void Planemove::ground_break_up(bool water) {
    // A falling aircraft can touch several ground colliders; only the first contact may count the
    // loss and free the parts.
    if (!OnlyOnce4) return;
    if (CrashSmoke1)
        for (const Link* s : {&CrashSmoke1, &CrashSmoke2, &CrashSmoke3, &CrashSmoke4}) ds::release(*s);
    if (OnlyOnce) {
        if (pf::Object* tail = Tail.get())
            if (auto* jets = tail->get_component<EnginStart>()) jets->CutEngines();
        crashing = false;
        play_break_up_sound();
        OnlyOnce = false;
    }
    start_routine(DebryTime(water));
    // Has to be drawn before count(), which multiplies the ground rows by it; the result is 2 to
    // 5.
    Ammount = float(random().range(2, 6));
    count(Path::Ground);
    free_parts();
    OnlyOnce4 = false;
}

void Planemove::PlaneDestroy() {
    if (!OnlyOnce4) return;
    OnlyOnce4 = false;
    // This ends the measuring in the physics step, so VELx, VELy and VELz keep their last values
    // for free_parts.
    crashing = false;
    play_break_up_sound();
    OnlyOnce = false;
    start_routine(DebryTime(false));
    count(Path::Air);
    free_parts();
}

// Without a level state nothing is counted. An airliner on the ground with Ammount 3 adds 5 * 3 =
// 15 casualties, the same 15 as civilians, and 1 to the plane counter, but no cost; in the air it
// adds 2 to 47 casualties and a drawn cost instead.
void Planemove::count(Path path) {
    LevelPointControl* l = level_state(*this, Levelcontrol.get());
    if (!l) return;
    const int n = int(Ammount);
    for (const CountRow& row : kCounts) {
        if (row.path != path || !is_kind(*this, row.kind)) continue;
        l->Casulties += float(row.casualties_per_n * n + draw(random(), row.casualties_lo, row.casualties_hi));
        l->CasultiescounterCIV += float(row.civilians_per_n * n);
        l->CasultiescounterMIL += float(row.soldiers_per_n * n);
        l->*row.counter += 1.0f;
        l->EconomyCost += float(draw(random(), row.cost_lo, row.cost_hi));
    }
    // Kept outside the loop so that an aircraft adds exactly 1 here, whether it matches no row,
    // one or several.
    l->AirCraftcounter += 1.0f;
    l->UpdateStats();
}

void Planemove::free_parts() {
    // The measured part is still zero if the aircraft met the ground without crashing first; the
    // pieces then get only the body's own velocity.
    pf::Vec3 velocity{VELx, VELy, VELz};
    if (auto* body = object().get_component<pf::RigidBody>()) velocity += body->velocity();
    free_part(PlaneBody, velocity, true);
    free_part(Cockpit, velocity, true);
    free_part(Tail, velocity, true);
    // The wings are not hidden in on_create as the body and cockpit are, so they need no showing.
    free_part(Wing1, velocity, false);
    free_part(Wing2, velocity, false);
    for (const Link* w : {&Wing1, &Wing2})
        if (pf::Object* o = w->get())
            if (auto* wing = o->get_component<AircraftWing>()) wing->ImpactAlready = true;
    if (pf::Object* e = Engin1.get())
        if (auto* engine = e->get_component<PlaneEngin>()) engine->StopFireSmoke();
    // Comes last, when the parts have been detached, so a part that hung below PlanHolder is not
    // hidden with it.
    ds::hide(PlanHolder);
}

// Spreads the debris over time: at the start, then after about 0.1 s at the body and 0.2 s at the
// tail. A missing part is replaced by the aircraft's own position, and an empty list skips only
// its own effect.
pf::Routine Planemove::DebryTime(bool water) {
    // The explosion and the first debris at the cockpit, then debris at the body and at the tail.
    const pf::Object* cockpit = Cockpit.get();
    const pf::Object& at = cockpit ? *cockpit : object();
    if (const pf::TemplateRef* e = world_air::pick_of(random(), water ? PlaneExplodeWATER : PlaneExplode))
        contract::spawn_template(game(), *e, at.position());
    if (const pf::TemplateRef* d = world_air::pick_of(random(), CrashDebry1))
        contract::spawn_template(game(), *d, at.position(), at.rotation());
    for (const Link* part : {&PlaneBody, &Tail}) {
        co_await pf::wait(kDebrisGap);
        // Resolved after the wait, since the part may have been removed in the meantime.
        const pf::Object* p = part->get();
        const pf::Object& from = p ? *p : object();
        if (const pf::TemplateRef* d = world_air::pick_of(random(), CrashDebry1))
            contract::spawn_template(game(), *d, from.position(), from.rotation());
    }
}

void Planemove::StartTakeoff() {
    // Drops the extra calls that further run points have scheduled, which would otherwise set the
    // speed back to 0 in mid-flight.
    if (!OnceSS) return;
    OnceSS = false;
    mySpeed = 0.0f;
    turnspeed = 0.0f;
    SlowStart = true;
    // Lets the physics step run again; TakeOff is still set, so the aircraft accelerates straight
    // ahead for 8 seconds before StartLiftOff.
    EnginsOff = false;
    invoke("StartLiftOff", kLiftOffDelay);
    if (FighterTakeOff) {
        ds::show(Engin1);
        ds::show(Engin2);
    }
}

// Clearing TakeOff turns steering on, and clearing SlowStart ends the ramp at whatever speed and
// turn rate it has reached.
void Planemove::StartLiftOff() {
    TakeOff = false;
    SlowStart = false;
}
