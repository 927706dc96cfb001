/*
 * Turns one trigger contact into the whole break-up of a helicopter wreck. The contact handler
 * filters by tag and passes on whether it was water; the burst then does the sound, rotors, pieces
 * and level counts at once, while a routine spawns the explosion and two lots of debris and
 * finally switches the wreck off. The velocity fields are filled from outside, by ChopperMove, and
 * only read here.
 */
#include "world/ChopperCrash.hpp"

#include <array>
#include <string_view>

#include "contract/SceneContract.hpp"
#include "contract/SpawnTemplate.hpp"
#include "destruction/PartOps.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/audio/audio_fields.hpp"
#include "platform/core/game.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "world/AircraftMotion.hpp"
#include "world/chopperBlades.hpp"

namespace {

namespace ds = destruction;

// What a falling wreck bursts on.
constexpr std::array<std::string_view, 5> kBurstTags{tag::Ground, tag::DoorWindow, tag::BuildingSegment,
                                                     tag::Metalsurface, tag::WaterRiver};
// Seconds between the two debris spawns.
constexpr double kDebrisGap = 0.1;
// The count of a burst: n = 1..3; casualties 3n (2n civilians, n soldiers); cost 1500..2499.
constexpr int kCrewLo = 1, kCrewHi = 3;
constexpr int kCostLo = 1500, kCostHi = 2499;

}  // namespace

void ChopperCrash::describe(pf::TypeBuilder<ChopperCrash>& t) {
    t.field("Soundlevel", pf::field(&ChopperCrash::Soundlevel))
        .field("playsound", pf::field(&ChopperCrash::playsound))
        .field("ParticalHolder", pf::field(&ChopperCrash::ParticalHolder))
        .field("ChopperCockpit", pf::field(&ChopperCrash::ChopperCockpit))
        .field("ChopperBody", pf::field(&ChopperCrash::ChopperBody))
        .field("ChopperTail", pf::field(&ChopperCrash::ChopperTail))
        .field("ChopperBlade1", pf::field(&ChopperCrash::ChopperBlade1))
        .field("ChopperBlade2", pf::field(&ChopperCrash::ChopperBlade2))
        .field("ChopperBlade3", pf::field(&ChopperCrash::ChopperBlade3))
        .field("ChopperBlade4", pf::field(&ChopperCrash::ChopperBlade4))
        .field("CrashDebry1", pf::field(&ChopperCrash::CrashDebry1))
        .field("PlaneExplode", pf::field(&ChopperCrash::PlaneExplode))
        .field("PlaneExplodeWATER", pf::field(&ChopperCrash::PlaneExplodeWATER));
}

void ChopperCrash::on_start() { OnlyOnce = true; }

void ChopperCrash::on_trigger_enter(pf::Collider& other) {
    // Several contacts may arrive while the wreck falls; the flag lets just the first matching one
    // through, so nothing is counted twice.
    if (!OnlyOnce) return;
    for (std::string_view t : kBurstTags)
        if (other.object().compare_tag(t)) {
            // Water is in the burst list too; it only changes which explosion list is used.
            burst(other.object().compare_tag(tag::WaterRiver));
            return;
        }
}

void ChopperCrash::burst(bool water) {
    pf::Object& wreck = object();
    // Looked up before the new clip starts, so the lookup cannot find the burst's own sound and
    // mute it.
    if (pf::Object* previous_sound = find(obj::One_shot_audio)) previous_sound->set_active(false);
    ds::play_one_of(game(), playsound, wreck.position(), Soundlevel);
    for (const Link* rotor : {&ChopperBlade1, &ChopperBlade2, &ChopperBlade3, &ChopperBlade4})
        if (pf::Object* r = rotor->get())
            if (auto* blades = r->get_component<chopperBlades>()) blades->EnableBlades();
    ds::release(ParticalHolder);
    // The handed-over part is still zero if the wreck bursts before the hand-over; the pieces then
    // get the body's own velocity alone.
    pf::Vec3 velocity{VELx, VELy, VELz};
    if (auto* body = wreck.get_component<pf::RigidBody>()) velocity += body->velocity();
    for (const Link* piece : {&ChopperCockpit, &ChopperBody, &ChopperTail}) {
        pf::Object* p = piece->get();
        if (!p) continue;
        // The pieces are hidden inside the wreck, so each is shown and detached before it gets its
        // velocity, and switching the wreck off later does not hide it.
        p->set_active(true);
        p->detach();
        // A piece resting kinematic inside the wreck would hang in the air once freed: it falls.
        if (pf::RigidBody* body = ds::fall(p)) body->set_velocity(velocity);
    }
    OnlyOnce = false;
    wreck.detach();  // the helicopter's removal no longer takes it
    start_routine(Debris(water));
    // Without a level state the burst still plays out in full, but nothing is counted.
    if (LevelPointControl* l = level_state(*this)) {
        // With n = 2 the level gets 6 casualties, 4 of them civilians and 2 soldiers.
        const int n = random().range(kCrewLo, kCrewHi + 1);
        l->Casulties += float(3 * n);
        l->CasultiescounterCIV += float(2 * n);
        l->CasultiescounterMIL += float(n);
        l->AirCraftcounterHelicopter += 1.0f;
        l->AirCraftcounter += 1.0f;
        l->EconomyCost += float(random().range(kCostLo, kCostHi + 1));
        l->UpdateStats();
    }
}

pf::Routine ChopperCrash::Debris(bool water) {
    pf::Object& wreck = object();
    // An empty list gives no template, so that effect is left out.
    if (const pf::TemplateRef* e = world_air::pick_of(random(), water ? PlaneExplodeWATER : PlaneExplode))
        contract::spawn_template(game(), *e, wreck.position());
    if (const pf::TemplateRef* d = world_air::pick_of(random(), CrashDebry1))
        contract::spawn_template(game(), *d, wreck.position(), wreck.rotation());
    // The wreck stays active through the wait, so the second debris appears where the wreck has
    // got to by then.
    co_await pf::wait(kDebrisGap);
    if (const pf::TemplateRef* d = world_air::pick_of(random(), CrashDebry1))
        contract::spawn_template(game(), *d, wreck.position(), wreck.rotation());
    // Last, because the spawns above still follow the wreck's pose.
    wreck.set_active(false);
}
