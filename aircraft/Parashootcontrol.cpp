/*
 * Looks below a parachuted load on each physics step and acts on the tag of the object met, for as
 * long as ONCE is true. on_start arms that scan, and in bomb mode also queues the shedding of the
 * chute. Plain ground queues Bounce and then Disconect for a trooper, and Disconect ends the scan;
 * a landing zone, a supply object or a blast ends it at once. Targets, payouts and pop-ups are
 * looked up only at the moment of contact, and most missing pieces are reported while the rest
 * still runs.
 */
#include "aircraft/Parashootcontrol.hpp"

#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "level/LEVELtargets.hpp"
#include "level/LevelPointControl.hpp"
#include "level/TextPopUp.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/fields/fields.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/joint.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"

using PC = Parashootcontrol;

void Parashootcontrol::describe(pf::TypeBuilder<Parashootcontrol>& t) {
    t.field("Marrien", pf::field(&PC::Marrien));
    t.field("Medic", pf::field(&PC::Medic));
    t.field("Macannic", pf::field(&PC::Macannic));
    t.field("Cargo", pf::field(&PC::Cargo));
    t.field("BOMBmode", pf::field(&PC::BOMBmode));
    t.field("ShootFire", pf::field(&PC::ShootFire));
    t.field("Parashoottop", pf::field(&PC::Parashoottop));
    t.field("Parashootbottom", pf::field(&PC::Parashootbottom));
    t.field("MainBody", pf::field(&PC::MainBody));
    t.field("HipBone", pf::field(&PC::HipBone));
    t.field("OnFire", pf::field(&PC::OnFire));
    t.field("Body", pf::field(&PC::Body));
    t.field("Leg", pf::field(&PC::Leg));
    t.field("Leg2", pf::field(&PC::Leg2));
    t.field("Maskedlayers", pf::field(&PC::Maskedlayers));
    t.method("Detachnow", &PC::Detachnow)
        .method("Bounce", &PC::Bounce)
        .method("Disconect", &PC::Disconect);
}

void Parashootcontrol::on_start() {
    ONCE = true;
    // Detachnow leaves ONCE alone, so a load that has shed its chute goes on scanning as it falls.
    if (BOMBmode) invoke(&PC::Detachnow, kDetachAfter);
}

void Parashootcontrol::Detachnow() {
    if (pf::Object* bottom = Parashootbottom.get()) {
        if (auto* joint = bottom->get_component<pf::FixedJoint>()) {
            joint->set_break_force(0.0f);
            joint->set_break_torque(0.0f);
        } else {
            missing("joint on Parashootbottom");
        }
    } else {
        missing("Parashootbottom");
    }
    // Runs even when the chute or its joint was missing above, so the canopy still shrinks.
    canopy(param::Shrink);
}

// ---------------------------------------------------------------- the ground scan

void Parashootcontrol::on_physics_step() {
    // This is the only gate on the scan, so code that ends a landing must clear ONCE or the same
    // contact is handled again on the next step.
    if (!ONCE) return;
    // The loads are built lying along their own z axis and dropped turned 90 degrees about x, so they
    // hang from the chute with that axis pointing down: the ray looks along it. The load's own parts lie
    // on a layer outside Maskedlayers, so the ray never meets them.
    pf::RaycastHit hit;
    if (!game().system<pf::Physics>().raycast(object().position(), object().forward(), kScanLength, Maskedlayers, hit))
        return;
    pf::Object& other = hit.collider->object();
    // Each test that matches acts; the later ones still run.
    if (other.compare_tag(tag::Ground)) landed_on_ground();
    if (other.compare_tag(tag::ParaLandingZone)) landed_on_zone(other);
    if (other.compare_tag(tag::Supplies)) landed_on_supplies(other);
}

// A trooper's scan stays on after contact. Ground seen at 0 s queues Bounce for 0.2 s and
// Disconect for 0.6 s, and a step at 0.1 s queues them again for 0.3 s and 0.7 s, so both must
// bear being run more than once.
void Parashootcontrol::landed_on_ground() {
    canopy(param::CalapsShoot);
    if (BOMBmode || Cargo) return;  // these keep scanning, the canopy collapsed
    // Again every step that still sees the ground, until the first release has run.
    invoke(&PC::Bounce, kBounceAfter);
    // The gap between the two delays leaves the landing animation 0.4 s before the rag-doll takes
    // over.
    invoke(&PC::Disconect, kReleaseAfter);
}

void Parashootcontrol::landed_on_zone(pf::Object& zone) {
    pf::log_info("Landing Detected");
    // Cleared before the lookup, so a zone is handled once per load even if it has no target. A
    // cargo load stops scanning here too, but leaves the target alone.
    ONCE = false;
    auto* target = zone.get_component<LEVELtargets>();
    if (!target || Cargo) return;
    // Set before the call below so that the flag is in place when it runs. Other loads leave it as
    // it was rather than clearing it.
    if (Medic) target->Medic = true;
    target->TargetKilledRescueCapture();
}

void Parashootcontrol::landed_on_supplies(pf::Object& supplies) {
    // Cleared first, so one landing draws one reward. A load that fits neither branch below, such
    // as a crate away from the drop zone, just stops scanning.
    ONCE = false;
    pf::Object* lc = find(obj::LevelControl);
    LevelControler = lc;
    auto* level = lc ? lc->get_component<LevelPointControl>() : nullptr;
    const bool dropzone = supplies.name() == obj::cmp::DROPZONE;
    if (!dropzone && Marrien) {
        const int gold = random().range(kGoldMin, kGoldEnd);
        // The saved balance and the level's tally get the same draw: with 12 saved and a draw of
        // 3, 15 is written back and the tally grows by 3. Without a LevelPointControl the balance
        // is still paid.
        prefs::write(prefs(), keys::GovernmentCredits2,
                     prefs::read(prefs(), keys::GovernmentCredits2) + static_cast<float>(gold));
        if (level) level->CratePickupGOLD += gold;
        else missing("LevelPointControl on \"LevelControl\"");
        show_on_big_channel("Gold Collected");
    }
    if (Cargo && dropzone) {
        const int cash = random().range(kCashMin, kCashEnd);
        prefs::write(prefs(), keys::HARDCASH2, prefs::read(prefs(), keys::HARDCASH2) + static_cast<float>(cash));
        if (level) {
            level->CratePickupMoney += cash;
            level->UpdateSupplies();
        } else {
            missing("LevelPointControl on \"LevelControl\"");
        }
        show_on_big_channel("Supplies Delivered");
    }
}

// ---------------------------------------------------------------- the trooper's landing

void Parashootcontrol::Bounce() {
    // A repeated call changes nothing more, since the flag is only set to true again.
    pf::Object* body = MainBody.get();
    auto* anim = body ? body->get_component<pf::Animator>() : nullptr;
    if (anim) anim->set_bool(param::Landtroop, true);
    else missing("animator on MainBody");
}

// Hands the trooper over to physics: the hip bone stops being kinematic and gets gravity, and the
// body leaves this object's hierarchy. The object left behind loses gravity and its box collider,
// so it neither falls after the body nor blocks it. Clearing ONCE stops further steps from
// queueing this again.
void Parashootcontrol::Disconect() {
    if (pf::Object* bottom = Parashootbottom.get()) bottom->detach();
    if (pf::Object* hip = HipBone.get()) {
        if (auto* rb = hip->get_component<pf::RigidBody>()) {
            rb->set_kinematic(false);
            rb->set_use_gravity(true);
        } else {
            missing("rigid body on HipBone");
        }
    }
    if (pf::Object* body = MainBody.get()) body->detach();
    if (auto* rb = object().get_component<pf::RigidBody>()) rb->set_use_gravity(false);
    if (auto* box = object().get_component<pf::BoxCollider>()) box->set_enabled(false);
    ONCE = false;
}

// ---------------------------------------------------------------- burning

bool Parashootcontrol::CatchFire() {
    ONCE = false;
    // A later blast gets false here, so the burning set-up below runs at most once.
    if (!stages.note(contract::first_time(burning), "CatchFire")) return false;
    if (!ShootFire) return true;  // the scan stops, nothing burns
    if (pf::Object* fire = OnFire.get()) fire->set_active(true);
    // A burning crate keeps its body; only the other loads break into loose parts.
    if (Cargo) return true;
    // The parts are shown and detached before MainBody is switched off, because a part still below
    // it in the hierarchy would vanish with it.
    for (pf::Handle<pf::Object> PC::*part : {&PC::Body, &PC::Leg, &PC::Leg2}) {
        if (pf::Object* o = (this->*part).get()) {
            o->set_active(true);
            o->detach();
        }
    }
    if (pf::Object* body = MainBody.get()) body->set_active(false);
    return true;
}

// ---------------------------------------------------------------- helpers

void Parashootcontrol::canopy(std::string_view parameter) {
    // Parameters are only switched on, so a bomb-mode load that sheds its chute and then meets the
    // ground ends with both Shrink and CalapsShoot true.
    pf::Object* top = Parashoottop.get();
    auto* anim = top ? top->get_component<pf::Animator>() : nullptr;
    if (anim) anim->set_bool(parameter, true);
    else missing("animator on Parashoottop");
}

void Parashootcontrol::show_on_big_channel(std::string_view text) {
    pf::Object* plane = find(obj::BOMBERPLANE);
    auto* popup = plane ? plane->get_component<TextPopUp>() : nullptr;
    if (!popup) {
        missing("TextPopUp on \"BOMBERPLANE\"");
        return;
    }
    // The text must be in place before the display call. Callers have already paid the reward, so
    // a missing pop-up costs only the message.
    popup->PlaceHolderText = std::string(text);
    popup->INFOcubeDisplay();
}
