/*
 * Runs the bomber's weapons from the physics step: it points the guns at the last target, turns a
 * held touch into a ray and, on a tagged hit, launches a missile or fires the selected gun once
 * its timer allows. The kGuns table describes each gun through member pointers, so selection,
 * firing and warm-up share one path for all three. Button methods change flags and counters that a
 * later step reads. Rounds are warmed in on_start, and the first gun and ammunition types are
 * chosen by the delayed DelayStart.
 */
#include "aircraft/BomberAAA.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "aircraft/AAfireControl.hpp"
#include "aircraft/AnroidMoveArrowcontrol.hpp"
#include "aircraft/BulletBounce.hpp"
#include "aircraft/CameraShake.hpp"
#include "aircraft/GuidedMissileControl.hpp"
#include "aircraft/ViewPoint.hpp"
#include "contract/RoundPool.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/DestroyObjectTimer.hpp"
#include "level/LevelPointControl.hpp"
#include "level/NumberChecker.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_fields.hpp"
#include "platform/core/game.hpp"
#include "platform/input/input.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/text.hpp"

// The three guns. Timer values below coolDown's own make a gun wait longer than coolDown between
// shots; values above make it fire faster (the interval is coolDown - value + one physics step).
const std::array<BomberAAA::GunSpec, 3> BomberAAA::kGuns{{
    {"7.21 mm centre gatling",
     1,
     &BomberAAA::CentreGun,
     &BomberAAA::GatlingGun,
     &BomberAAA::AmmoSelectGatling,
     {{{&BomberAAA::GatlingtypeStandard,
        &LevelPointControl::GatlingtypeStandard,
        &LevelPointControl::CentreGunammo, &BomberAAA::GatlingtypeStandardGBJ,
        0.13f, &BomberAAA::projectileGatling},
       {&BomberAAA::GatlingTYPE1, &LevelPointControl::GatlingTYPE1,
        &LevelPointControl::CentreGunammoT1, &BomberAAA::GatlingTYPE1GBJ,
        0.136f, &BomberAAA::projectileGatlingT1},
       {&BomberAAA::GatlingTYPE2, &LevelPointControl::GatlingTYPE2,
        &LevelPointControl::CentreGunammoT2, &BomberAAA::GatlingTYPE2GBJ,
        0.144f, &BomberAAA::projectileGatlingT2},
       {&BomberAAA::GatlingTYPE3, &LevelPointControl::GatlingTYPE3,
        &LevelPointControl::CentreGunammoT3, &BomberAAA::GatlingTYPE3GBJ, 0.15f,
        &BomberAAA::projectileGatlingT3}}},
     1.0f,
     BomberAAA::Muzzles::Centre,
     1.1f,
     &BomberAAA::playsoundminigun,
     BomberAAA::Sound::EveryFourth,
     &LevelPointControl::firGAT,
     &LevelPointControl::TOTALGunammoCennter,
     HudText::TextNoCentreGunammo},
    {"twin 50 cal guns",
     2,
     &BomberAAA::Gun,
     &BomberAAA::FiftymmGun,
     &BomberAAA::AmmoSelectAA,
     {{{&BomberAAA::AAtypeStandard, &LevelPointControl::AAtypeStandard,
        &LevelPointControl::Gunammo, &BomberAAA::AAtypeStandardGBJ, -0.02f,
        nullptr},
       {&BomberAAA::AATYPE1, &LevelPointControl::AATYPE1,
        &LevelPointControl::GunammoT1, &BomberAAA::AATYPE1GBJ, -0.005f,
        &BomberAAA::projectileAAT1},
       {&BomberAAA::AATYPE2, &LevelPointControl::AATYPE2,
        &LevelPointControl::GunammoT2, &BomberAAA::AATYPE2GBJ, 0.02f,
        &BomberAAA::projectileAAT2},
       {&BomberAAA::AATYPE3, &LevelPointControl::AATYPE3,
        &LevelPointControl::GunammoT3, &BomberAAA::AATYPE3GBJ, 0.04f,
        &BomberAAA::projectileAAT3}}},
     2.0f,
     BomberAAA::Muzzles::CentreAndSides,
     1.0f,
     &BomberAAA::playsound,
     BomberAAA::Sound::EveryShot,
     &LevelPointControl::firAA,
     &LevelPointControl::TOTALGunammoAA,
     HudText::TextNoGunammo},
    {"20 mm cannon",
     0,
     &BomberAAA::ValcenGun,
     &BomberAAA::BigFookenGun,
     &BomberAAA::AmmoSelectValcan,
     {{{&BomberAAA::ValctypeStandard, &LevelPointControl::ValctypeStandard,
        &LevelPointControl::ValcenGunammo, &BomberAAA::ValctypeStandardGBJ,
        -0.12f, &BomberAAA::projectileValcan},
       {&BomberAAA::ValcTYPE1, &LevelPointControl::ValcTYPE1,
        &LevelPointControl::ValcenGunammoT1, &BomberAAA::ValcTYPE1GBJ, -0.1f,
        &BomberAAA::projectileValcanT1},
       {&BomberAAA::ValcTYPE2, &LevelPointControl::ValcTYPE2,
        &LevelPointControl::ValcenGunammoT2, &BomberAAA::ValcTYPE2GBJ, -0.07f,
        &BomberAAA::projectileValcanT2},
       {&BomberAAA::ValcTYPE3, &LevelPointControl::ValcTYPE3,
        &LevelPointControl::ValcenGunammoT3, &BomberAAA::ValcTYPE3GBJ, -0.03f,
        &BomberAAA::projectileValcanT3}}},
     1.0f,
     BomberAAA::Muzzles::Centre,
     1.3f,
     &BomberAAA::playsoundVulcungun,
     BomberAAA::Sound::EveryShot,
     &LevelPointControl::firVA,
     &LevelPointControl::TOTALGunammoValcen,
     HudText::TextNoValcenGunammo},
}};

namespace {

// A link that resolves to null is skipped, so a scene lacking a gun model or an indicator can
// still switch guns.
void show(const BomberAAA::ObjectLink& link, bool on) {
    if (pf::Object* o = link.get()) o->set_active(on);
}

void emit_one(const pf::Handle<pf::ParticleSystem>& emitter) {
    if (pf::ParticleSystem* p = emitter.get()) p->emit(1);
}

// The angle in degrees between two rotations.
float angle_between(const pf::Quat& a, const pf::Quat& b) {
    // A quaternion and its negative are the same rotation, so the absolute value picks the shorter
    // way round. The cap at 1 keeps rounding error from handing acos a value outside its domain,
    // which would give NaN.
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling: 0.7071 gives 45 degrees
    // from acos and 90 in all.
    return glm::degrees(2.0f * std::acos(d));
}

// Covers the fraction t of the remaining turn, so repeated calls slow down as they near the goal.
// The clamp stops a long step from overshooting.
pf::Quat toward(const pf::Quat& from, const pf::Quat& to, float t) {
    return glm::normalize(glm::slerp(from, to, std::clamp(t, 0.0f, 1.0f)));
}

}  // namespace

// Registers the links, templates and tuning values; running state such as timer, myTarget and the
// gun flags is left out, and so are the links that on_create finds by name.
void BomberAAA::describe(pf::TypeBuilder<BomberAAA>& t) {
    t.field("Maskedlayers", pf::field(&BomberAAA::Maskedlayers));
    t.field("RefrancePoint", pf::field(&BomberAAA::RefrancePoint));
    t.field("GunPos1", pf::field(&BomberAAA::GunPos1));
    t.field("GunPos2", pf::field(&BomberAAA::GunPos2));
    t.field("GunPosCentre", pf::field(&BomberAAA::GunPosCentre));
    t.field("DropPoint", pf::field(&BomberAAA::DropPoint));
    t.field("WeaponSelect", pf::field(&BomberAAA::WeaponSelect));
    t.field("AmmoSelectGatling", pf::field(&BomberAAA::AmmoSelectGatling));
    t.field("AmmoSelectAA", pf::field(&BomberAAA::AmmoSelectAA));
    t.field("AmmoSelectValcan", pf::field(&BomberAAA::AmmoSelectValcan));
    t.field("GatlingtypeStandardGBJ", pf::field(&BomberAAA::GatlingtypeStandardGBJ));
    t.field("GatlingTYPE1GBJ", pf::field(&BomberAAA::GatlingTYPE1GBJ));
    t.field("GatlingTYPE2GBJ", pf::field(&BomberAAA::GatlingTYPE2GBJ));
    t.field("GatlingTYPE3GBJ", pf::field(&BomberAAA::GatlingTYPE3GBJ));
    t.field("AAtypeStandardGBJ", pf::field(&BomberAAA::AAtypeStandardGBJ));
    t.field("AATYPE1GBJ", pf::field(&BomberAAA::AATYPE1GBJ));
    t.field("AATYPE2GBJ", pf::field(&BomberAAA::AATYPE2GBJ));
    t.field("AATYPE3GBJ", pf::field(&BomberAAA::AATYPE3GBJ));
    t.field("ValctypeStandardGBJ", pf::field(&BomberAAA::ValctypeStandardGBJ));
    t.field("ValcTYPE1GBJ", pf::field(&BomberAAA::ValcTYPE1GBJ));
    t.field("ValcTYPE2GBJ", pf::field(&BomberAAA::ValcTYPE2GBJ));
    t.field("ValcTYPE3GBJ", pf::field(&BomberAAA::ValcTYPE3GBJ));
    t.field("GatlingGun", pf::field(&BomberAAA::GatlingGun));
    t.field("FiftymmGun", pf::field(&BomberAAA::FiftymmGun));
    t.field("BigFookenGun", pf::field(&BomberAAA::BigFookenGun));
    t.field("projectileSpeed", pf::field(&BomberAAA::projectileSpeed));
    t.field("coolDown", pf::field(&BomberAAA::coolDown));
    t.field("AAAammo", pf::field(&BomberAAA::AAAammo));
    t.field("projectileGatling", pf::field(&BomberAAA::projectileGatling));
    t.field("projectileGatlingT1", pf::field(&BomberAAA::projectileGatlingT1));
    t.field("projectileGatlingT2", pf::field(&BomberAAA::projectileGatlingT2));
    t.field("projectileGatlingT3", pf::field(&BomberAAA::projectileGatlingT3));
    t.field("projectileAA", pf::field(&BomberAAA::projectileAA));
    t.field("projectileAAT1", pf::field(&BomberAAA::projectileAAT1));
    t.field("projectileAAT2", pf::field(&BomberAAA::projectileAAT2));
    t.field("projectileAAT3", pf::field(&BomberAAA::projectileAAT3));
    t.field("projectileAAhidden", pf::field(&BomberAAA::projectileAAhidden));
    t.field("projectileValcan", pf::field(&BomberAAA::projectileValcan));
    t.field("projectileValcanT1", pf::field(&BomberAAA::projectileValcanT1));
    t.field("projectileValcanT2", pf::field(&BomberAAA::projectileValcanT2));
    t.field("projectileValcanT3", pf::field(&BomberAAA::projectileValcanT3));
    t.field("Emmiter1L", pf::field(&BomberAAA::Emmiter1L));
    t.field("Emmiter2R", pf::field(&BomberAAA::Emmiter2R));
    t.field("EmmiterCenter", pf::field(&BomberAAA::EmmiterCenter));
    t.field("Soundlevel", pf::field(&BomberAAA::Soundlevel));
    t.field("playsoundminigun", pf::field(&BomberAAA::playsoundminigun));
    t.field("playsound", pf::field(&BomberAAA::playsound));
    t.field("playsoundVulcungun", pf::field(&BomberAAA::playsoundVulcungun));
    t.field("Missile", pf::field(&BomberAAA::Missile));
    t.field("Missile2guided", pf::field(&BomberAAA::Missile2guided));
    t.field("AirStrikeButton", pf::field(&BomberAAA::AirStrikeButton));
    t.method("SwithAAweapons", &BomberAAA::SwithAAweapons)
        .method("SwithAAammoTypesGatling", &BomberAAA::SwithAAammoTypesGatling)
        .method("SwithAAammoTypesAA", &BomberAAA::SwithAAammoTypesAA)
        .method("SwithAAammoTypesValcan", &BomberAAA::SwithAAammoTypesValcan)
        .method("AirStrikeCall", &BomberAAA::AirStrikeCall)
        .method("CheckAAweapons", &BomberAAA::CheckAAweapons)
        .method("BackToGuns", &BomberAAA::BackToGuns)
        .method("DelayStart", &BomberAAA::DelayStart)
        .method("FireCenter", &BomberAAA::FireCenter)
        .method("Fire", &BomberAAA::Fire)
        .method("FireCenterValcen", &BomberAAA::FireCenterValcen);
}

// ---------------------------------------------------------------- set-up

void BomberAAA::on_create() {
    // A link stays null when its object is absent. Later code tests each one before use, so the
    // component still runs without a bomber, camera or level.
    if (pf::Object* bomber = find(obj::BOMBERPLANE)) {
        MainMomber = bomber;
        RD = bomber->get_component<pf::RigidBody>();
    }
    if (pf::Object* cam = find(obj::Main_Camera)) MCam = cam->get_component<pf::Camera>();
    if (pf::Object* ref = find(obj::ReferancePoint2)) ReferancePoint2 = ref;
    if (pf::Object* lc = find(obj::LevelControl)) LevelControl = lc;
    // One short of kGatlingSoundEvery, so the first gatling shot already sounds: 3 + 1 reaches 4,
    // the count returns to 0, and the next sounds come with shots 5 and 9.
    Secondfire = 3;
}

void BomberAAA::on_start() {
    // Goes through every gun and type, so it can run before DelayStart has selected any.
    warm_rounds();
    invoke(&BomberAAA::DelayStart, kStartDelay);
}

// Each call advances its counter before applying it. Counters left at 0 therefore give
// WeaponSelect 1, the gatling, and the standard type of each gun; a WeaponSelect of 1 set
// beforehand would start with the 50 cal guns.
void BomberAAA::DelayStart() {
    SwithAAweapons();
    SwithAAammoTypesGatling();
    SwithAAammoTypesAA();
    SwithAAammoTypesValcan();
}

// Callers test the result for null and then leave out whatever needs stocks or statistics.
LevelPointControl* BomberAAA::level() {
    return level_state(*this, LevelControl.get());
}

// ---------------------------------------------------------------- selection

void BomberAAA::SwithAAweapons() {
    WeaponSelect += 1;
    apply_weapon_select();
}

void BomberAAA::CheckAAweapons() { apply_weapon_select(); }

void BomberAAA::apply_weapon_select() {
    // Wrapping past 2 gives the order gatling (1), 50 cal (2), cannon (0), then the gatling again.
    if (WeaponSelect >= 3) WeaponSelect = 0;
    for (const GunSpec& gun : kGuns) {
        // A value equal to no gun's number, such as 1.5, leaves the flags, the models and
        // AirStrike as they were.
        if (WeaponSelect != static_cast<float>(gun.select)) continue;
        for (const GunSpec& g : kGuns) {
            // Every gun is written, not just the old and new one, so exactly one flag is on
            // afterwards, even when launch_missile had cleared them all.
            this->*g.flag = &g == &gun;
            show(this->*g.model, &g == &gun);
        }
        // Choosing a gun has to disarm the missile, because on_physics_step tests AirStrike before
        // the gun flags.
        AirStrike = false;
        follow_stock(gun);
    }
}

// The gun dot ("REDarmA") shows the selected gun's stock: only that gun's stock checker stays
// enabled, and enabling it colours the dot at once. The other stock texts stay in view.
void BomberAAA::follow_stock(const GunSpec& selected) {
    LevelPointControl* l = level();
    if (!l) return;
    for (const GunSpec& g : kGuns) {
        pf::Text* text = l->hud(g.stock_text);
        NumberChecker* checker = text ? text->object().get_component<NumberChecker>() : nullptr;
        if (checker) checker->set_enabled(&g == &selected);
    }
}

void BomberAAA::SwithAAammoTypesGatling() { switch_ammo(kGuns[kGatling]); }
void BomberAAA::SwithAAammoTypesAA() { switch_ammo(kGuns[kFiftyCal]); }
void BomberAAA::SwithAAammoTypesValcan() { switch_ammo(kGuns[kCannon]); }

// The counter runs 1, 2, 3, 0 and picks types 0, 1, 2, 3. The fourth press makes it 4, which is
// stored as 0 but selects type 3, so the press after that returns to the standard type.
void BomberAAA::switch_ammo(const GunSpec& gun) {
    float& counter = this->*gun.ammo_select;
    counter += 1;
    std::size_t chosen = 0;
    if (counter >= 4) {
        counter = 0;
        chosen = 3;
    } else if (counter >= 1) {
        chosen = static_cast<std::size_t>(counter) - 1;
    } else {
        // Reached when the advanced counter is still below 1, as after a negative start value; the
        // current type then stays selected.
        return;
    }
    for (std::size_t i = 0; i < gun.types.size(); ++i) {
        this->*gun.types[i].flag = i == chosen;
        show(this->*gun.types[i].indicator, i == chosen);
    }
    // The copy follows the loop above so that the level gets the new flags before report() runs
    // UpdateStats. Without a level the gun's own selection still changes.
    if (LevelPointControl* l = level()) {
        for (const AmmoType& type : gun.types) l->*type.level_flag = this->*type.flag;
        report(gun.channel);
    }
}

// Null until switch_ammo has set a flag for this gun; fire() then does nothing.
const BomberAAA::AmmoType* BomberAAA::selected_type(const GunSpec& gun) const {
    for (const AmmoType& type : gun.types)
        if (this->*type.flag) return &type;
    return nullptr;
}

// Change stocks, totals or type flags before calling this, since UpdateStats runs inside it and
// the channel flag is down again on return.
void BomberAAA::report(bool LevelPointControl::*channel) {
    LevelPointControl* l = level();
    if (!l) return;
    l->*channel = true;
    l->UpdateStats();
    l->*channel = false;
}

// ---------------------------------------------------------------- every physics step

void BomberAAA::on_physics_step() {
    // Runs before the touch is read, so the muzzles point at the target stored by an earlier step.
    aim();
    // Cleared in each step and set again only by a tagged hit; the camera return at the end
    // depends on it.
    AutoAming = false;
    const float dt = static_cast<float>(time().delta);
    pf::Input& input = game().system<pf::Input>();
    pf::Camera* cam = MCam.get();
    // A touch that began on a button belongs to the UI: it neither aims nor fires.
    if (input.mouse_held() && !input.pointer_over_ui() && cam && cam->object().active()) {
        const pf::Ray ray = cam->view_point_to_ray(aim_point(input.mouse_position(), input.screen_size()));
        pf::RaycastHit hit;
        // The ray has no length limit and trigger colliders count as hits. A hit without the
        // AAtarget tag is treated as no target.
        if (game().system<pf::Physics>().raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(),
                                                Maskedlayers, hit, pf::QueryTriggers::Collide) &&
            hit.collider->object().compare_tag(tag::AAtarget)) {
            AutoAming = true;
            swing_camera();
            if (pf::RigidBody* body = RD.get()) {
                const float turn = cam->object().rotation().y;
                // The two branches meet at the limit: -0.11 * 22000 is -2420, so the push does not
                // jump there. A turn of 0.05 gives 1100. Only the negative side is capped, and the
                // force is scaled by the step length below.
                const float k = turn <= kPushLeftTurn ? kPushLeft : turn * kPushPerTurn;
                body->add_force({dt * k, 0.0f, 0.0f});
            }
            myTarget = hit.point;
            // Comes before the gun test, so an armed missile wins whatever gun flags are set. If
            // the launch is refused, AirStrike stays on and the next step with a target tries
            // again.
            if (AirStrike) {
                launch_missile();
                return;
            }
            // A step that gets in here returns without adding to the timer, and shot_interval
            // counts on that. When fire() refuses for lack of stock, the timer stays above
            // coolDown, so a held touch fires in the first step that finds stock again.
            if (timer > coolDown && (Gun || CentreGun || ValcenGun)) {
                if (AAAammo >= 1) {
                    if (Gun) Fire();
                    else if (CentreGun) FireCenter();
                    else FireCenterValcen();
                }
                return;
            }
            // Reached while the gun is still cooling down or no gun is selected. From then on
            // aim() turns the muzzles on every step, even after the touch has ended.
            Targetobj = true;
        }
    }
    // Grows without a touch too, so after a long enough pause the next touch can fire at once.
    timer += dt;
    // With no target in this step the camera eases back to its resting direction; a 0.02 s step
    // would cover 0.5 * 0.02, or 1 percent, of the remaining angle.
    if (!AutoAming && cam && ReferancePoint2.get()) {
        pf::Object& c = cam->object();
        c.set_rotation(toward(c.rotation(), pf::look_rotation(ReferancePoint2->forward()), dt * kCameraFollow));
    }
}

pf::Vec2 BomberAAA::aim_point(const pf::Vec2& pixel, const pf::Vec2& screen) const {
    // Missiles go to the touched point itself, while guns aim above it so that the finger does not
    // cover the target.
    return aim::view_point(pixel, screen, AirStrike ? 0.0f : kAimAbovePixels);
}

void BomberAAA::aim() {
    if (!Targetobj) return;
    // One draw serves all axes and muzzles, so the error lies along a fixed diagonal. With e = 0.5
    // the side guns aim 0.5 off on each axis and the centre gun 1.0, 0.75 and 1.0 off.
    const float e = random().range(0.0f, 1.0f);
    AimError = e;
    const pf::Vec3 side = myTarget + pf::Vec3(e, e, e);
    const pf::Vec3 centre = myTarget + pf::Vec3(2.0f * e, 1.5f * e, 2.0f * e);
    if (Gun) {
        if (pf::Object* o = GunPos1.get()) o->look_at(side);
        if (pf::Object* o = GunPos2.get()) o->look_at(side);
    }
    // RefrancePoint turns together with the centre muzzle; swing_camera takes its direction from
    // there. After a launch has cleared the gun flags, both hold still.
    if (Gun || CentreGun || ValcenGun) {
        if (pf::Object* o = GunPosCentre.get()) o->look_at(centre);
        if (pf::Object* o = RefrancePoint.get()) o->look_at(centre);
    }
}

void BomberAAA::swing_camera() {
    pf::Camera* cam = MCam.get();
    pf::Object* ref = RefrancePoint.get();
    pf::Object* settle = ReferancePoint2.get();
    if (!cam || !ref || !settle) return;
    const float dt = static_cast<float>(time().delta);
    pf::Object& c = cam->object();
    // Built from the forward vector alone, so a roll of the reference point is not passed to the
    // camera.
    c.set_rotation(toward(c.rotation(), pf::look_rotation(ref->forward()), dt * kCameraFollow));
    // The pull back grows with the angle between aim and rest: at 10 degrees its rate is 0.2 per
    // second against 0.5 toward the aim, and at 25 degrees the two rates are equal. This holds the
    // camera near its resting direction however far the guns turn.
    const float apart = angle_between(ref->rotation(), settle->rotation());
    c.set_rotation(toward(c.rotation(), pf::look_rotation(settle->forward()), apart * kCameraSettle * dt));
}

// ---------------------------------------------------------------- guns

void BomberAAA::FireCenter() { fire(kGuns[kGatling]); }
void BomberAAA::Fire() { fire(kGuns[kFiftyCal]); }
void BomberAAA::FireCenterValcen() { fire(kGuns[kCannon]); }

// Every check that can refuse the shot comes before the first change, so a refused shot costs no
// stock and does not restart the timer.
void BomberAAA::fire(const GunSpec& gun) {
    if (pf::Object* bomber = MainMomber.get())
        if (auto* flight = bomber->get_component<AnroidMoveArrowcontrol>(); flight && flight->HaltFire) return;
    const AmmoType* type = selected_type(gun);
    LevelPointControl* l = level();
    if (!type || !l || l->*type->stock <= 0.0f) return;

    // From the default 150, the gatling's rounds leave at about 136, the 50 cal's at 150 and the
    // cannon's at about 115.
    const float speed = projectileSpeed / gun.speed_divisor;
    if (gun.muzzles == Muzzles::Centre) {
        round(this->*type->round, GunPosCentre, speed);
    } else {
        round(projectileAAhidden, GunPosCentre, speed);
        for (const ObjectLink* side : {&GunPos1, &GunPos2}) {
            // Without a template of its own, the type draws from projectileAA separately for each
            // side, so left and right may differ. An empty list fires nothing from the sides.
            if (type->round) {
                round(this->*type->round, *side, speed);
            } else if (const pf::TemplateRef* t = random().pick(projectileAA)) {
                round(*t, *side, speed);
            }
        }
    }

    bool sound = true;
    if (gun.sound == Sound::EveryFourth) {
        Secondfire += 1;
        sound = Secondfire >= kGatlingSoundEvery;
        if (sound) Secondfire = 0;
    }
    if (sound)
        if (const pf::AudioClip* const* clip = random().pick(this->*gun.clips))
            pf::play_clip_at_point(game(), *clip, object().position(), Soundlevel);

    // A higher restart value means a shorter wait: with coolDown at 0.2, gatling type 3 restarts
    // at 0.15 and has just over 0.05 to go, while the standard cannon restarts at -0.12 and has
    // over 0.32.
    timer = type->timer_after_shot;
    // Charged per shot, not per round: the 50 cal pays 2 for its centre and side rounds together,
    // and its total rises by 1.
    l->*type->stock -= gun.stock_per_shot;
    l->*gun.total += 1;
    // Guns are told apart by address, which works only while callers pass elements of kGuns; a
    // copied GunSpec would match neither branch.
    if (&gun == &kGuns[kFiftyCal]) {
        emit_one(Emmiter1L);
        emit_one(Emmiter2R);
    } else if (&gun == &kGuns[kCannon]) {
        if (pf::Object* bomber = MainMomber.get())
            if (auto* shake = bomber->get_component<CameraShake>()) shake->GunShake();
        emit_one(EmmiterCenter);
    }
    report(gun.channel);
}

void BomberAAA::round(const pf::TemplateRef& templ, const ObjectLink& muzzle, float speed) {
    const pf::Object* m = muzzle.get();
    if (!m) return;
    pf::Object* r = game().system<RoundPool>().spawn(templ, m->position(), m->rotation());
    if (!r) return;
    // Set on every spawn, because a pooled round may have flown before.
    if (auto* body = r->get_component<pf::RigidBody>()) body->set_velocity(m->forward() * speed);
}

// ---------------------------------------------------------------- the round pool, warm

double BomberAAA::shot_interval(const AmmoType& type) const {
    // As on_physics_step counts: no step adds to the timer in the step of a shot.
    constexpr int kLongest = 10000;  // steps; a cool-down the timer never passes leaves no interval
    // The added 1 is the step of the shot itself. Taking a 0.02 s step and coolDown 0.2, a restart
    // at -0.005 needs 11 additions to get past 0.2, so shots come 12 steps, or 0.24 s, apart.
    return (1 + RoundPool::steps_past(type.timer_after_shot, coolDown, kLongest - 1)) * pf::Time::kFixedStep;
}

// The results point at this component's own template fields, so they must not outlive it or a
// change to projectileAA.
void BomberAAA::shot_rounds(const GunSpec& gun, const AmmoType& type, std::vector<ShotRounds>& out) const {
    out.clear();
    if (gun.muzzles == Muzzles::Centre) {
        if (type.round) out.push_back({&(this->*type.round), 1});
        return;
    }
    out.push_back({&projectileAAhidden, 1});
    if (type.round) {
        out.push_back({&(this->*type.round), 2});
    } else {
        for (const pf::TemplateRef& t : projectileAA) out.push_back({&t, 2});
    }
}

namespace {

// What a level needs of one template: the most that any one gun and type can have out at once.
struct Need {
    // Borrowed, not owned: it points into the gun component or into a pool sample, which must both
    // last until the warm calls are done.
    const pf::TemplateRef* templ;
    std::size_t count;
};
void need(std::vector<Need>& needs, const pf::TemplateRef& templ, std::size_t count) {
    // Matches by template name and keeps the larger count instead of adding: needs of 12 and 30
    // give 30. The hidden centre round, shared by all 50 cal types, is thus warmed once.
    for (Need& n : needs)
        if (n.templ->name == templ.name) {
            n.count = std::max(n.count, count);
            return;
        }
    needs.push_back({&templ, count});
}

// The effects a round hands out from the pool.
void effects_of(const pf::Object& round, std::vector<const pf::TemplateRef*>& out) {
    // The list is reused from round to round, so old entries must go first. The scanner may sit on
    // a child, whereas BulletBounce is looked for on the round itself.
    out.clear();
    if (const auto* scanner = round.get_component_in_children<AAfireControl>(true)) scanner->pooled_effects(out);
    if (const auto* life = round.get_component<BulletBounce>())
        for (const pf::TemplateRef& t : life->HitsWater) out.push_back(&t);
}

}  // namespace

void BomberAAA::warm_rounds() {
    LevelPointControl* l = level();
    if (!l) return;
    RoundPool& pool = game().system<RoundPool>();
    std::vector<Need> rounds, effects;
    std::size_t sounds = 0;  // one-shot sounds playing at once
    std::vector<ShotRounds> shot;
    std::vector<const pf::TemplateRef*> hands_out;
    // Only one gun and type fires at a time: each template gets what the one that needs most of it
    // needs, and no more than that type's stock can fire.
    for (const GunSpec& gun : kGuns)
        for (const AmmoType& type : gun.types) {
            const float stock = l->*type.stock;
            // Written as a negation so that a NaN stock is skipped along with zero and negative
            // ones.
            if (!(stock > 0.0f)) continue;
            // Rounded up because fire() accepts any stock above 0: with 5 left at 2 a shot, the 50
            // cal fires at 5, 3 and 1, which is 3 shots.
            const auto shots = static_cast<std::size_t>(std::ceil(static_cast<double>(stock) / gun.stock_per_shot));
            const double shots_a_second = 1.0 / shot_interval(type);
            double longest_clip = 0.0;
            for (const pf::AudioClip* clip : this->*gun.clips)
                if (clip) longest_clip = std::max(longest_clip, clip->length);
            // The gatling sounds on one shot in four, so it needs voices at a quarter of its
            // firing rate.
            const double sounds_a_second = shots_a_second / (gun.sound == Sound::EveryFourth ? kGatlingSoundEvery : 1);
            if (longest_clip > 0.0)
                sounds = std::max(sounds, std::min(RoundPool::out_at_once(sounds_a_second, longest_clip), shots));
            shot_rounds(gun, type, shot);
            // Any round of the shot may trigger an effect, so effects are counted against the
            // whole shot: 50 cal type 1 has one hidden and two side rounds, making 3.
            std::size_t per_shot = 0;  // rounds of every muzzle
            for (const ShotRounds& r : shot) per_shot += static_cast<std::size_t>(r.per_shot);
            for (const ShotRounds& r : shot) {
                const pf::Object* sample = pool.sample(*r.round);
                if (!sample) continue;
                const auto* life = sample->get_component<BulletBounce>();
                const auto k = static_cast<std::size_t>(r.per_shot);
                // The smaller of two limits: the rounds fired within one round's lifetime, and all
                // the rounds the stock allows. A round without BulletBounce counts with a lifetime
                // of 0.
                need(rounds, *r.round, std::min(k * RoundPool::out_at_once(shots_a_second, life ? life->DeleteTime : 0.0), k * shots));
                effects_of(*sample, hands_out);
                for (const pf::TemplateRef* t : hands_out) {
                    const pf::Object* effect = t->empty() ? nullptr : pool.sample(*t);
                    const auto* timer = effect ? effect->get_component<DestroyObjectTimer>() : nullptr;
                    if (!timer) continue;  // an effect that never ends by itself is not used again
                    need(effects, *t,
                         std::min(RoundPool::out_at_once(shots_a_second * static_cast<double>(per_shot), timer->DeleteTime),
                                  per_shot * shots));
                }
            }
        }
    // Warming waits until all guns and types are compared, so each template is requested once with
    // its final count.
    for (const Need& n : rounds) pool.warm(*n.templ, n.count);
    for (const Need& n : effects) pool.warm(*n.templ, n.count);
    if (sounds) game().system<pf::Audio>().warm_one_shots(sounds);
}

// ---------------------------------------------------------------- missiles

void BomberAAA::launch_missile() {
    LevelPointControl* l = level();
    if (!l) return;
    // Points at the counter that will pay for the launch, so the choice is made once. Unguided
    // missiles use AirStrikeammo before AirStrikeammoTemp; guided ones have a single stock and do
    // not fall back on the others.
    float* stock = nullptr;
    if (!Guidedmissile) {
        if (l->AirStrikeammo > 0.0f) stock = &l->AirStrikeammo;
        else if (l->AirStrikeammoTemp > 0.0f) stock = &l->AirStrikeammoTemp;
    } else if (l->typeMissileStrikeUserGuidedammo > 0.0f) {
        stock = &l->typeMissileStrikeUserGuidedammo;
    }
    if (!stock) return;
    // A missile list without templates launches nothing and keeps the stock.
    const pf::TemplateRef* templ = random().pick(Guidedmissile ? Missile2guided : Missile);
    if (!templ || !game().has_template(templ->name)) {
        missing("missile template to launch");
        return;
    }
    const pf::Object* drop = DropPoint.get();
    if (!drop) {
        missing("DropPoint");
        return;
    }
    // Placed after all the refusals, so a failed launch leaves the selection alone. Once cleared,
    // no gun fires until BackToGuns, a gun button or the end of the air-strike window sets a flag
    // again.
    Gun = CentreGun = ValcenGun = AirStrike = false;
    pf::Object* missile = game().instantiate(templ->name, drop->position() + kMissileOffset, drop->rotation());
    if (missile) {
        auto* control = missile->get_component<GuidedMissileControl>();
        if (!control) control = missile->get_component_in_children<GuidedMissileControl>();
        // Passes on the point stored from this step's ray hit, as myTarget is written just before
        // the launch.
        if (control) control->myTarget = myTarget;
    }
    *stock -= 1;
    l->TOTALmisslies += 1;
    report(&LevelPointControl::Bombing);
}

void BomberAAA::AirStrikeCall() {
    AirStrike = true;
    // The other gun flags may stay set, since the step tests AirStrike first.
    Gun = false;
    show(AirStrikeButton, false);
    start_routine(ResetAirStrike());
}

pf::Routine BomberAAA::ResetAirStrike() {
    // The routine is suspended here while play goes on; the lines below run once the window has
    // passed, whether or not a missile was launched.
    co_await pf::wait(kAirStrikeWindow);
    AirStrike = false;
    Gun = true;
}

// Rebuilds the gun flags from WeaponSelect, which a launch leaves untouched, so the player gets
// back the gun chosen before.
void BomberAAA::BackToGuns() {
    AirStrike = false;
    CheckAAweapons();
}
