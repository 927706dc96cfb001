/*
 * Flies a released missile or drone from launch to explosion. on_start reads the payload choice,
 * finds the bomber's objects and starts the timed routines; WeaponArmed ends by setting Armed,
 * after which each physics step moves the weapon and turns it towards FinalTarget. While the user
 * guides, steering_input rewrites FinalTarget from the pointer through the missile camera. Range
 * and contact both end in Explode, which clears onoff so that later triggers are ignored. ExitView
 * can hand the view back earlier, and AlreadyExit then keeps Explode from changing the bomber's
 * view and speed.
 */
#include "aircraft/GuidedMissileControl.hpp"

#include <cmath>
#include <limits>

#include "aircraft/AnroidMoveArrowcontrol.hpp"
#include "aircraft/BombDropRotation.hpp"
#include "aircraft/BomberAAA.hpp"
#include "aircraft/CameraControl.hpp"
#include "aircraft/ViewPoint.hpp"
#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_fields.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/core/numfmt.hpp"
#include "platform/input/input.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/renderer.hpp"
#include "platform/ui/text.hpp"

namespace {

constexpr float kUnlimited = std::numeric_limits<float>::infinity();
constexpr std::string_view kExitLine = "DRONE EXIT";

}  // namespace

void GuidedMissileControl::describe(pf::TypeBuilder<GuidedMissileControl>& t) {
    using G = GuidedMissileControl;
    t.method("ExitView", &G::ExitView)
        .method("FindTarget", &G::FindTarget)
        .method("ActivateDetector", &G::ActivateDetector)
        .method("Explode", &G::Explode);
    t.field("NormalMissile", pf::field(&G::NormalMissile));
    t.field("GuidedMissile", pf::field(&G::GuidedMissile));
    t.field("UserGuided", pf::field(&G::UserGuided));
    t.field("Drone", pf::field(&G::Drone));
    t.field("myRange", pf::field(&G::myRange));
    t.field("mySpeed", pf::field(&G::mySpeed));
    t.field("Maskedlayers", pf::field(&G::Maskedlayers));
    t.field("MissileCam", pf::field(&G::MissileCam));
    t.field("DroneDropCam", pf::field(&G::DroneDropCam));
    t.field("MissileParticals1", pf::field(&G::MissileParticals1));
    t.field("MissileParticals2", pf::field(&G::MissileParticals2));
    t.field("DroneBody", pf::field(&G::DroneBody));
    t.field("MissileBodyHR", pf::field(&G::MissileBodyHR));
    t.field("EngineStart", pf::field(&G::EngineStart));
    t.field("ScorchMark", pf::field(&G::ScorchMark));
    t.field("Detector", pf::field(&G::Detector));
    t.field("ImpactDetector", pf::field(&G::ImpactDetector));
    t.field("Distance", pf::field(&G::Distance));
    t.field("AngleOfAttack", pf::field(&G::AngleOfAttack));
    t.field("Soundlevel", pf::field(&G::Soundlevel));
    t.field("MissileReleace", pf::field(&G::MissileReleace));
    t.field("MissileEngage", pf::field(&G::MissileEngage));
    t.field("MissileBeeps", pf::field(&G::MissileBeeps));
}

// Drone is tested first, so a weapon with both flags set counts as a drone; with neither it is an
// air strike.
weapons::MissileKind GuidedMissileControl::kind() const {
    if (Drone) return weapons::MissileKind::Drone;
    return GuidedMissile ? weapons::MissileKind::Guided : weapons::MissileKind::AirStrike;
}

std::string_view GuidedMissileControl::payload() const {
    // Picks the stored choice in the same order as kind(), so the two stay matched; a change to
    // one needs the same change in the other.
    const float choice = Drone ? DroneSelect : (GuidedMissile ? GUIDEDmissileSelect : NORMALmissileSelect);
    return weapons::missile_payload(kind(), choice, HitWater);
}

float GuidedMissileControl::shown_distance(float d) {
    // Rounds to tenths, then doubles: 12.34 gives 123.4, 123 and so 24.6. The figure shown is
    // about twice the real distance, in steps of 0.2.
    return std::nearbyint(d * 10.0f) * 0.2f;  // the default rounding mode: half to even
}

void GuidedMissileControl::show(const ObjectLink& link, bool on) {
    // An empty link, or one whose object is gone, is passed over without a report.
    if (pf::Object* o = link.get()) o->set_active(on);
}

// ---------------------------------------------------------------- set-up

void GuidedMissileControl::on_start() {
    // Reads just the settings payload() can need for this kind of weapon.
    if (Drone) {
        DroneSelect = prefs::read(prefs(), keys::DroneSet);
    } else {
        GUIDEDmissileSelect = prefs::read(prefs(), keys::GmissileSet);
        NORMALmissileSelect = prefs::read(prefs(), keys::NmissileSet);
    }
    TurnActive = true;
    invoke(&GuidedMissileControl::ActivateDetector, kDetectorDelay);

    Bomber = find(obj::Bombdrop);
    BomberFlyTooPoint = find(obj::FlyAimPoint);
    // Hidden while the weapon is out; Explode switches it on again.
    show(BomberFlyTooPoint, false);
    BomberMain = find(obj::BOMBERPLANE);
    show(MissileBodyHR, false);
    show(EngineStart, false);
    show(MissileCam, false);
    show(DroneDropCam, true);
    beepingOn = true;
    checkBeepingOn = false;
    voice_ = object().get_component<pf::AudioSource>();
    // Room for the longest display text, so its rewrites in flight never allocate.
    if (pf::Text* t = AngleOfAttack.get()) t->text.reserve(kAngleTextRoom);

    // The bomber flies at kLaunchSpeed from here until restore_bomber gives it back its cruise
    // speed.
    if (pf::Object* bomber = BomberMain.get())
        if (auto* flight = bomber->get_component<AnroidMoveArrowcontrol>()) flight->NormalizeSpeeds = kLaunchSpeed;

    start_routine(ColliderOn());
    // Started after the finds above, because WeaponArmed uses Bomber before its first wait.
    start_routine(WeaponArmed());
    start_routine(BeepDelay());

    play_random(MissileReleace);

    CloudsSide = find(obj::CloudsUpper_SIDE);
    CloudsSideSat = find(obj::CloudsUpper_SideSat);
    set_clouds(true);
}

void GuidedMissileControl::play_random(const std::vector<const pf::AudioClip*>& clips) {
    // An empty list, or an empty slot, skips the sound.
    if (const pf::AudioClip* const* clip = random().pick(clips); clip && *clip)
        pf::play_clip_at_point(game(), *clip, object().position(), Soundlevel);
}

// Switches the renderers under both cloud objects and leaves the objects' own active state alone.
// On at launch, off at the explosion.
void GuidedMissileControl::set_clouds(bool on) {
    std::vector<pf::Renderer*> renderers;
    for (const ObjectLink* link : {&CloudsSide, &CloudsSideSat}) {
        pf::Object* o = link->get();
        if (!o) continue;
        renderers.clear();
        o->get_components_in_children(renderers);
        for (pf::Renderer* r : renderers) r->set_enabled(on);
    }
}

void GuidedMissileControl::set_box_collider(bool on) {
    if (auto* box = object().get_component<pf::BoxCollider>()) box->set_enabled(on);
}

void GuidedMissileControl::set_exhaust_flare(bool on) {
    // The lens flare sits on the second exhaust's object, so without that particle system there is
    // no flare to switch.
    if (pf::ParticleSystem* p = MissileParticals2.get())
        if (auto* flare = p->object().get_component<pf::LensFlare>()) flare->set_enabled(on);
}

pf::Routine GuidedMissileControl::ColliderOn() {
    // Runs on its own clock beside WeaponArmed, so the box can take contacts before the weapon is
    // armed if this delay is the shorter.
    co_await pf::wait(kColliderDelay);
    set_box_collider(true);
}

pf::Routine GuidedMissileControl::BeepDelay() {
    co_await pf::wait(kBeepDelay);
    // Until this is set steering_input starts no beep; nothing in this class clears it again after
    // launch.
    checkBeepingOn = true;
}

void GuidedMissileControl::ActivateDetector() { show(ImpactDetector, true); }

pf::Routine GuidedMissileControl::WeaponArmed() {
    // This first part, up to the wait, sets the released state: no contact box, paused exhausts
    // and the bomber's cameras off. After the wait a drone takes the short branch and returns,
    // while a missile goes on through its engine stage; both finish by setting Armed and switching
    // the box on.
    set_box_collider(false);
    for (auto* exhaust : {&MissileParticals1, &MissileParticals2})
        if (pf::ParticleSystem* p = exhaust->get()) p->pause();
    if (pf::Object* bay = Bomber.get()) {
        if (auto* cameras = bay->get_component<CameraControl>()) {
            cameras->DroneViewOfplane();
            cameras->DisableAllCams();
        } else {
            missing("CameraControl on \"Bombdrop\"");
        }
    }
    co_await pf::wait(kArmingWait);

    // Gives flight() a target to start with. For a weapon the user steers, the next camera ray
    // that hits something replaces it.
    FinalTarget = myTarget;
    // An empty MissileEngage list drops more than the sound: the engine object, the exhausts and
    // the lens flare are left out too. The waits and the arming still run.
    const bool engage = !MissileEngage.empty();
    if (Drone) {
        co_await pf::wait(kDroneWait);
        play_random(MissileEngage);
        Detector.instantiate(game(), object().position(), object().rotation());
        if (auto* body = object().get_component<pf::RigidBody>()) body->set_drag(kDroneDrag);
        // Left with EXIT before this: the restored view stays and the drone flies on by itself.
        if (!AlreadyExit) {
            show(MissileCam, true);
            DroneActivate = true;
        }
        show(DroneDropCam, false);
        // From the next physics step on_physics_step calls flight(), so the movement starts here.
        Armed = true;
        set_box_collider(true);
        co_return;
    }
    if (engage) {
        show(EngineStart, true);
        play_random(MissileEngage);
        if (auto* spin = object().get_component<BombDropRotation>()) spin->set_enabled(false);
    }
    co_await pf::wait(kEngineWait);

    if (engage) {
        for (auto* exhaust : {&MissileParticals1, &MissileParticals2})
            if (pf::ParticleSystem* p = exhaust->get()) p->play();
        set_exhaust_flare(true);
        show(EngineStart, false);
    }
    // Tested after the waits, since EXIT can be pressed during them; the missile camera must not
    // take the view back then.
    if (!AlreadyExit) show(MissileCam, true);
    show(DroneDropCam, false);
    show(DroneBody, false);
    Detector.instantiate(game(), object().position(), object().rotation());
    show(MissileBodyHR, true);
    Armed = true;
    set_box_collider(true);
}

// ---------------------------------------------------------------- every step

void GuidedMissileControl::on_physics_step() {
    // Steering comes before flight, so a new FinalTarget is used in the same step. A user-guided
    // missile can be aimed before it is armed, but a drone must wait for DroneActivate.
    if (UserGuided || (Drone && DroneActivate)) steering_input();
    if (Armed) flight();
}

void GuidedMissileControl::steering_input() {
    auto& physics = game().system<pf::Physics>();
    pf::RaycastHit hit;
    // Two rays are cast in this method: this one straight ahead, for the display and the beeps,
    // and a second through the camera, for the target. Both ignore triggers and the weapon itself.
    if (physics.raycast(object().position(), object().forward(), kUnlimited, Maskedlayers, hit,
                        pf::QueryTriggers::Ignore, &object())) {
        DisTarget = hit.point;
        // Counts just the steps with something ahead; update_display sets it back to 0, so the
        // text is refreshed at intervals and not every step.
        Timerss += kTimerssStep;
        if (Timerss > kTimerssShow) update_display(hit.point);
        // beepingOn is false while a beep is pending, which keeps it to one alarm routine at a
        // time.
        if (checkBeepingOn && beepingOn) start_routine(EnableAlarm());
    }

    pf::Object* cam_object = MissileCam.get();
    pf::Camera* cam = cam_object ? cam_object->get_component<pf::Camera>() : nullptr;
    if (!cam) {
        missing("MissileCam camera");
        // Without a camera FinalTarget keeps its last value and the weapon flies on towards it.
        return;
    }
    // The pointer's place off the buttons: a touch on EXIT or FIND steers nowhere, and with no touch
    // held the last place stands.
    const auto& input = game().system<pf::Input>();
    // The first call takes the position even over the UI, so last_pointer_ holds a real place
    // before it is used.
    if (!input.pointer_over_ui() || !pointer_known_) {
        last_pointer_ = input.mouse_position();
        pointer_known_ = true;
    }
    const pf::Ray ray = cam->view_point_to_ray(aim::view_point(last_pointer_, input.screen_size(), -kPointerBelowPixels));
    // If the ray hits nothing, as when pointing at open sky, the previous target stands.
    if (physics.raycast(ray.origin, ray.direction, kUnlimited, Maskedlayers, hit, pf::QueryTriggers::Ignore, &object()))
        FinalTarget = hit.point;
}

void GuidedMissileControl::update_display(const pf::Vec3& ahead) {
    const pf::Vec3 here = object().position();
    // With ahead (0, 0, 50) and here (0, 20, 0) this is (0, -20, 50), 53.85 long, and the display
    // reads 107.8. The result in dist also sets the wait before the next beep.
    Intelvector = ahead - here;
    dist = shown_distance(pf::length(Intelvector));
    if (pf::Text* t = Distance.get()) t->text = pf::format_number(static_cast<double>(dist));
    if (pf::Text* t = AngleOfAttack.get()) {  // rewritten in place: a flying weapon's step does not allocate
        t->text.clear();
        pf::append_vector(t->text, ahead);
        t->text += ' ';
        pf::append_vector(t->text, here);
        t->text += '\n';
        pf::append_vector(t->text, Intelvector);
    }
    Timerss = 0.0f;
}

void GuidedMissileControl::flight() {
    const float dt = static_cast<float>(time().delta);
    // The limit is tested before the step is added, so the speed can end up to one kSpeedStep
    // above it.
    if (mySpeed <= kSpeedLimit) {
        mySpeed += kSpeedStep;
        if (turnAdd) myTurnSpeed += kTurnStep;
    }
    // Once the turn speed is found below kTurnRate it is set to that rate and the ramp ends for
    // good, as nothing here sets turnAdd again.
    if (turnAdd && myTurnSpeed < kTurnRate) {
        myTurnSpeed = kTurnRate;
        turnAdd = false;
    }
    const float move = dt * mySpeed * (Drone ? kDroneSpeedFactor : 1.0f);
    // Moves along the present heading first; the turn further down takes effect in the next step's
    // move.
    object().set_position(object().position() + object().forward() * move);
    // The range counts the full speed: a drone reaches it after half the distance.
    myDist += dt * mySpeed;
    // The onoff test matters because the weapon stays alive for kRemoveDelay after Explode, and
    // its range would be found used up again on each step.
    if (myDist >= myRange && onoff) Explode();
    if (!TurnActive) return;
    const pf::Vec3 to_target = FinalTarget - object().position();
    // At the target itself there is no direction to look along. Written as a negated test, it also
    // stops on a NaN.
    if (!(pf::dot(to_target, to_target) > 0.0f)) return;
    // A share of the remaining turn, not a fixed angle: for a missile, dt 0.02 and a turn speed of
    // 2 give 0.04, so 4 percent of what is left per step.
    const float blend = dt * myTurnSpeed * (Drone ? kDroneTurnFactor : 1.0f);
    object().set_rotation(pf::slerp(object().rotation(), pf::look_rotation(to_target), blend));
}

pf::Routine GuidedMissileControl::EnableAlarm() {
    beepingOn = false;
    // Uses the displayed distance, so the gap between beeps follows dist as last refreshed and not
    // the exact position.
    co_await pf::wait(static_cast<double>(dist * kBeepPerUnit) + kBeepPause);
    // The weapon's own source, when it has one, beeps as it flies (and a beep makes no object).
    pf::AudioSource* source = voice_.get();
    const pf::AudioClip* const* clip = random().pick(MissileBeeps);
    if (clip && *clip) {
        if (source) source->play_one_shot(*clip, Soundlevel);
        else pf::play_clip_at_point(game(), *clip, object().position(), Soundlevel);
    }
    // Set even when no clip was played, otherwise steering_input would never start another alarm.
    beepingOn = true;
}

// ---------------------------------------------------------------- contact and explosion

void GuidedMissileControl::on_collision_enter(const pf::Collision& c) {
    // Accepts contacts of the weapon's own box collider and ignores those reported for another of
    // its colliders.
    if (!c.other || c.self != object().get_component<pf::BoxCollider>()) return;
    const pf::Object& other = c.other->object();
    // Must be noted before Explode, where payload() uses it to choose the explosion.
    if (other.compare_tag(tag::WaterRiver)) HitWater = true;
    // A weapon that has already exploded leaves no scorch mark and does not explode twice.
    if (!onoff) return;
    if (other.compare_tag(tag::Ground)) ScorchMark.instantiate(game(), object().position(), object().rotation());
    Explode();
}

void GuidedMissileControl::restore_bomber() {
    if (pf::Object* bomber = BomberMain.get())
        if (auto* flight = bomber->get_component<AnroidMoveArrowcontrol>())
            flight->NormalizeSpeeds = flight->cruise_speed();
}

void GuidedMissileControl::Explode() {
    // flight() and on_collision_enter() test onoff before they call this function, which does not
    // test it itself.
    if (pf::Object* aim = BomberFlyTooPoint.get()) aim->set_active(true);
    set_clouds(false);
    if (!Drone) {
        for (auto* exhaust : {&MissileParticals1, &MissileParticals2}) {
            if (pf::ParticleSystem* p = exhaust->get()) {
                // Taken off the weapon so that the exhaust objects do not go with it when it is
                // destroyed.
                p->object().detach();
                p->stop();
            }
        }
        set_exhaust_flare(false);
    }
    onoff = false;
    // After EXIT the bomber's speed, view and guns were already given back, so the view the player
    // has now is left alone.
    if (!AlreadyExit) {
        restore_bomber();
        if (pf::Object* bay = Bomber.get()) {
            if (auto* cameras = bay->get_component<CameraControl>()) cameras->SelectCameraViewMain();
            if (auto* guns = bay->get_component<BomberAAA>()) guns->BackToGuns();
        }
    }
    const std::string_view explosion = payload();
    // An empty name means no explosion object and is not an error; a name that cannot be created
    // is reported.
    if (!explosion.empty() && !game().instantiate(explosion, object().position(), pf::kIdentity))
        missing("payload template");
    game().destroy(&object(), kRemoveDelay);
}

// ---------------------------------------------------------------- buttons

void GuidedMissileControl::ExitView() {
    pf::log_info(kExitLine);
    if (AlreadyExit) return;  // the view was given back once already
    // Set before the bomber is looked up, so WeaponArmed will not show the missile camera even if
    // that look-up fails.
    AlreadyExit = true;
    pf::Object* bay = Bomber.get();
    if (!bay) return;
    // Draws 1 or 2, as the upper bound is left out: an even chance of the main or the side view.
    const int view = random().range(1, 3);
    auto* cameras = bay->get_component<CameraControl>();
    if (cameras) {
        if (view == 2) cameras->SelectCameraViewSide();
        else cameras->SelectCameraViewMain();
    }
    show(MissileCam, false);
    show(DroneDropCam, false);
    // Clearing these two flags stops steering_input, but the weapon flies on. The payload does not
    // change, since it depends on Drone and GuidedMissile and not on UserGuided.
    DroneActivate = false;
    UserGuided = false;
    show(DroneBody, true);
    show(MissileBodyHR, false);
    restore_bomber();
    if (auto* guns = bay->get_component<BomberAAA>()) guns->BackToGuns();
}

// Points the weapon back at its preset target. While the user is steering, this lasts until the
// next camera ray that hits something.
void GuidedMissileControl::FindTarget() { FinalTarget = myTarget; }
