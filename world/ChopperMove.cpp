/*
 * Flies a helicopter and runs its crash from the first fatal hit to its removal. Rounds lower the
 * health on contact and a blast calls the health check; both end in the same crash start, which
 * runs once. That start only sets things going: from then on the physics step measures the
 * velocity, speeds up the flight and spins the wreck, while two routines hand the velocity to the
 * wreck's ChopperCrash and later destroy the helicopter. Steering goes on during the crash, with a
 * new target tag.
 */
#include "world/ChopperMove.hpp"

#include <array>
#include <string_view>

#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/PartOps.hpp"
#include "platform/audio/audio_fields.hpp"
#include "platform/core/game.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/store/prefs.hpp"
#include "world/AircraftMotion.hpp"
#include "world/ChopperCrash.hpp"

namespace {

namespace ds = destruction;

// A speed of 28 gives a turn rate of 2.
constexpr float kTurnPerSpeed = 1.0f / 14.0f;       // turnspeed 0 means mySpeed / 14
constexpr float kSpinLo = -0.05f, kSpinHi = 0.05f;  // V3.y at creation
constexpr float kGrowLo = -0.035f, kGrowHi = 0.035f;
constexpr float kCrashSpeedGain = 0.014f;  // per step while crashing
constexpr double kRemoveAfter = 10.0;      // the helicopter goes this long after the crash started
constexpr double kVelocityHandOver = 0.4;  // the wreck gets the measured velocity then
// Whole-unit aim offsets, drawn for every candidate, at set-up and at each re-pick, crashing or not.
constexpr world_air::Offsets kOffsets{-20, 19, -3, 2};

struct RoundDamage {
    std::string_view tag;
    float damage;
};
// Health taken by a round, by its tag: a helicopter with 50 survives one AAbig and one AAsmall (10
// left), and the next AAsmall starts the crash.
constexpr std::array<RoundDamage, 3> kRoundDamage{{{tag::AAsmall, 10.0f}, {tag::AAmedium, 20.0f}, {tag::AAbig, 30.0f}}};

// The fires' chances: Fire1 1 in 6 (a draw of 1..6 giving 2), Fire2 always, Fire3 1 in 2 (1..2 giving 2).
struct FireChance {
    // A pointer to member, so one constant table serves every helicopter.
    ChopperMove::Link ChopperMove::*fire;
    int hi, hit;  // hi 0: always
};
constexpr std::array<FireChance, 3> kFires{{{&ChopperMove::Fire1, 6, 2}, {&ChopperMove::Fire2, 0, 0},
                                            {&ChopperMove::Fire3, 2, 2}}};

}  // namespace

void ChopperMove::describe(pf::TypeBuilder<ChopperMove>& t) {
    t.field("mySpeed", pf::field(&ChopperMove::mySpeed))
        .field("turnspeed", pf::field(&ChopperMove::turnspeed))
        .field("PlaneHealth", pf::field(&ChopperMove::PlaneHealth))
        .field("timeUpdate", pf::field(&ChopperMove::timeUpdate))
        .field("CrashZone", pf::field(&ChopperMove::CrashZone))
        .field("GROUNDED", pf::field(&ChopperMove::GROUNDED))
        .field("PlanHolder", pf::field(&ChopperMove::PlanHolder))
        .field("Fire1", pf::field(&ChopperMove::Fire1))
        .field("Fire2", pf::field(&ChopperMove::Fire2))
        .field("Fire3", pf::field(&ChopperMove::Fire3))
        .field("Soundlevel", pf::field(&ChopperMove::Soundlevel))
        .field("playsound", pf::field(&ChopperMove::playsound))
        .field("RecordNews", pf::field(&ChopperMove::RecordNews))
        .field("TypeOfplaneNews", pf::field(&ChopperMove::TypeOfplaneNews));
}

// Checks in a fixed order and stops at the first gap, so a later gap shows only once the earlier
// one is filled. The three pieces are checked through the wreck's ChopperCrash, which is why that
// component comes first.
std::string ChopperMove::missing_link() const {
    const pf::Object* wreck = PlanHolder.get();
    if (!wreck) return "PlanHolder";
    if (!wreck->get_component<pf::RigidBody>()) return "PlanHolder.RigidBody";
    if (!wreck->get_component<pf::BoxCollider>()) return "PlanHolder.BoxCollider";
    const auto* crash = wreck->get_component<ChopperCrash>();
    if (!crash) return "PlanHolder.ChopperCrash";
    for (const auto& [link, name] : {std::pair{&crash->ChopperCockpit, "ChopperCockpit"},
                                     {&crash->ChopperBody, "ChopperBody"}, {&crash->ChopperTail, "ChopperTail"}}) {
        if (!link->get()) return std::string("PlanHolder.ChopperCrash.") + name;
        if (!(*link)->get_component<pf::RigidBody>()) return std::string("PlanHolder.ChopperCrash.") + name + ".RigidBody";
    }
    return {};
}

void ChopperMove::on_create() {
    Onoff1 = true;
    // Derived once, at creation: the speed gained during a crash does not raise the turn rate.
    if (turnspeed == 0.0f) turnspeed = mySpeed * kTurnPerSpeed;
    V3 = {0.0f, random().range(kSpinLo, kSpinHi), 0.0f};
    // May be negative, in which case the spin builds up the other way.
    Ran1 = random().range(kGrowLo, kGrowHi);
    for (const Link* f : {&Fire1, &Fire2, &Fire3}) ds::hide(*f);
    Target.reserve(8);
}

void ChopperMove::on_start() { choose_target(); }

void ChopperMove::choose_target() {
    myTarget = world_air::nearest_target(*this, CrashZone, Target);
    // Drawn anew for every candidate examined; the last draw is kept.
    for (std::size_t i = 0; i < Target.size(); ++i) LOOKoffset = world_air::draw_offset(random(), kOffsets);
    // These are raw pointers, and a candidate may be destroyed before the next choice; only the
    // handle in myTarget is kept.
    Target.clear();
}

void ChopperMove::on_physics_step() {
    const float dt = float(time().delta);
    pf::Object& self = object();
    if (!GROUNDED) {
        timeUpdate -= dt;
        if (timeUpdate < 0.0f) {
            choose_target();
            // The upper bound is excluded, so the next choice comes after 1 to 9 s.
            timeUpdate = float(random().range(1, 10));
        }
        world_air::fly(self, mySpeed * dt, myTarget, LOOKoffset, dt * turnspeed);
    }
    // Outside the GROUNDED test, so a standing helicopter also spins its wreck and gets removed.
    if (!crashing) return;
    // After the move, so the measured velocity includes this step's flight.
    world_air::measure(self, previous, dt, VELx, VELy, VELz);
    mySpeed += kCrashSpeedGain;
    // The roll about x grows at a tenth of the rate about y: with Ran1 at 0.03, 100 steps add 3 to
    // y and 0.3 to x.
    V3.x += Ran1 / 10.0f;
    V3.y += Ran1;
    if (pf::Object* wreck = PlanHolder.get()) {
        // Set again every step, so the physics cannot slow the spin down.
        if (auto* body = wreck->get_component<pf::RigidBody>()) body->set_angular_velocity(V3);
        // ChopperCrash bursts on trigger contacts, so the wreck's box has to be a trigger.
        if (auto* box = wreck->get_component<pf::BoxCollider>()) box->set_trigger(true);
    }
    // This branch is reached every crashing step; the flag keeps it to one removal timer.
    if (Onoff1) {
        Onoff1 = false;
        start_routine(AlwaysDes());
    }
}

pf::Routine ChopperMove::AlwaysDes() {
    co_await pf::wait(kRemoveAfter);
    game().destroy(&object());
}

void ChopperMove::on_trigger_enter(pf::Collider& other) {
    for (const RoundDamage& r : kRoundDamage)
        if (other.object().compare_tag(r.tag)) PlaneHealth -= r.damage;
    // Further hits at zero health call this again, and it returns at once.
    if (PlaneHealth <= 0.0f) start_crash(false);
}

void ChopperMove::on_trigger_stay(pf::Collider& other) {
    if (other.object().compare_tag(tag::PlaneDelete)) game().destroy(&object());
}

bool ChopperMove::CheckChopperHealth() {
    // Read before the start, which clears OnlyOnce2; the stage counts as run only if this call
    // began the crash.
    const bool ran = PlaneHealth <= 0.0f && OnlyOnce2;
    if (ran) start_crash(true);
    return stages.note(ran, "CheckChopperHealth");
}

void ChopperMove::start_crash(bool blast) {
    if (!OnlyOnce2) return;
    crashing = true;
    // Gives the first measurement a true starting point. From a zero vector, a helicopter 300
    // units out would read 15000 units per second at a 0.02 s step.
    previous = object().position();
    ds::play_one_of(game(), playsound, object().position(), Soundlevel);
    // Only a blast makes the news; a crash caused by rounds writes nothing.
    if (blast && RecordNews) {
        ::prefs::write(prefs(), keys::BRAKINGNEWSplane, flag::PlaneDestroyed);
        ::prefs::write(prefs(), keys::BRAKINGNEWSplanetype, TypeOfplaneNews);
    }
    // Takes effect at the next choice of target; until then the helicopter keeps heading for the
    // old one.
    CrashZone = std::string(tag::CrashPoint);
    for (const FireChance& f : kFires) {
        const Link& fire = this->*f.fire;
        // A fire that is not set is skipped before its chance is drawn.
        if (!fire) continue;
        if (f.hi == 0 || ds::draw_hits(random(), 1, f.hi, f.hit)) ds::show(fire);
    }
    pf::Object* wreck = PlanHolder.get();
    ds::fall(wreck);
    start_routine(DebryTime());
    if (wreck)
        if (auto* crash = wreck->get_component<ChopperCrash>()) crash->set_enabled(true);
    if (auto* own = object().get_component<pf::Collider>()) own->set_enabled(false);
    OnlyOnce2 = false;
}

pf::Routine ChopperMove::DebryTime() {
    // The wait lets the physics steps measure a velocity first, as the fields start at zero. The
    // values are copied once, so later changes do not reach the wreck.
    co_await pf::wait(kVelocityHandOver);
    if (pf::Object* wreck = PlanHolder.get())
        if (auto* crash = wreck->get_component<ChopperCrash>()) {
            crash->VELx = VELx;
            crash->VELy = VELy;
            crash->VELz = VELz;
        }
}
