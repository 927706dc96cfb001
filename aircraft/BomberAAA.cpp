#include "aircraft/BomberAAA.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "aircraft/AnroidMoveArrowcontrol.hpp"
#include "aircraft/CameraShake.hpp"
#include "aircraft/GuidedMissileControl.hpp"
#include "aircraft/RoundPool.hpp"
#include "contract/SceneContract.hpp"
#include "level/LevelPointControl.hpp"
#include "level/NumberChecker.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_fields.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/text.hpp"

using B = BomberAAA;
using L = LevelPointControl;

// The three guns. Timer values below coolDown's own make a gun wait longer than coolDown between
// shots; values above make it fire faster (the interval is coolDown - value + one physics step).
const std::array<B::GunSpec, 3> B::kGuns{{
    {"7.21 mm centre gatling",
     1,
     &B::CentreGun,
     &B::GatlingGun,
     &B::AmmoSelectGatling,
     {{{&B::GatlingtypeStandard, &L::GatlingtypeStandard, &L::CentreGunammo, &B::GatlingtypeStandardGBJ, 0.13f,
        &B::projectileGatling},
       {&B::GatlingTYPE1, &L::GatlingTYPE1, &L::CentreGunammoT1, &B::GatlingTYPE1GBJ, 0.136f, &B::projectileGatlingT1},
       {&B::GatlingTYPE2, &L::GatlingTYPE2, &L::CentreGunammoT2, &B::GatlingTYPE2GBJ, 0.144f, &B::projectileGatlingT2},
       {&B::GatlingTYPE3, &L::GatlingTYPE3, &L::CentreGunammoT3, &B::GatlingTYPE3GBJ, 0.15f, &B::projectileGatlingT3}}},
     1.0f,
     B::Muzzles::Centre,
     1.1f,
     &B::playsoundminigun,
     B::Sound::EveryFourth,
     &L::firGAT,
     &L::TOTALGunammoCennter,
     HudText::TextNoCentreGunammo},
    {"twin 50 cal guns",
     2,
     &B::Gun,
     &B::FiftymmGun,
     &B::AmmoSelectAA,
     {{{&B::AAtypeStandard, &L::AAtypeStandard, &L::Gunammo, &B::AAtypeStandardGBJ, -0.02f, nullptr},
       {&B::AATYPE1, &L::AATYPE1, &L::GunammoT1, &B::AATYPE1GBJ, -0.005f, &B::projectileAAT1},
       {&B::AATYPE2, &L::AATYPE2, &L::GunammoT2, &B::AATYPE2GBJ, 0.02f, &B::projectileAAT2},
       {&B::AATYPE3, &L::AATYPE3, &L::GunammoT3, &B::AATYPE3GBJ, 0.04f, &B::projectileAAT3}}},
     2.0f,
     B::Muzzles::CentreAndSides,
     1.0f,
     &B::playsound,
     B::Sound::EveryShot,
     &L::firAA,
     &L::TOTALGunammoAA,
     HudText::TextNoGunammo},
    {"20 mm cannon",
     0,
     &B::ValcenGun,
     &B::BigFookenGun,
     &B::AmmoSelectValcan,
     {{{&B::ValctypeStandard, &L::ValctypeStandard, &L::ValcenGunammo, &B::ValctypeStandardGBJ, -0.12f,
        &B::projectileValcan},
       {&B::ValcTYPE1, &L::ValcTYPE1, &L::ValcenGunammoT1, &B::ValcTYPE1GBJ, -0.1f, &B::projectileValcanT1},
       {&B::ValcTYPE2, &L::ValcTYPE2, &L::ValcenGunammoT2, &B::ValcTYPE2GBJ, -0.07f, &B::projectileValcanT2},
       {&B::ValcTYPE3, &L::ValcTYPE3, &L::ValcenGunammoT3, &B::ValcTYPE3GBJ, -0.03f, &B::projectileValcanT3}}},
     1.0f,
     B::Muzzles::Centre,
     1.3f,
     &B::playsoundVulcungun,
     B::Sound::EveryShot,
     &L::firVA,
     &L::TOTALGunammoValcen,
     HudText::TextNoValcenGunammo},
}};

namespace {

void show(const B::ObjectLink& link, bool on) {
    if (pf::Object* o = link.get()) o->set_active(on);
}

void emit_one(const pf::Handle<pf::ParticleSystem>& emitter) {
    if (pf::ParticleSystem* p = emitter.get()) p->emit(1);
}

// The angle in degrees between two rotations.
float angle_between(const pf::Quat& a, const pf::Quat& b) {
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

pf::Quat toward(const pf::Quat& from, const pf::Quat& to, float t) {
    return glm::normalize(glm::slerp(from, to, std::clamp(t, 0.0f, 1.0f)));
}

}  // namespace

void B::describe(pf::TypeBuilder<B>& t) {
    t.field("Maskedlayers", pf::field(&B::Maskedlayers));
    t.field("RefrancePoint", pf::field(&B::RefrancePoint));
    t.field("GunPos1", pf::field(&B::GunPos1));
    t.field("GunPos2", pf::field(&B::GunPos2));
    t.field("GunPosCentre", pf::field(&B::GunPosCentre));
    t.field("DropPoint", pf::field(&B::DropPoint));
    t.field("WeaponSelect", pf::field(&B::WeaponSelect));
    t.field("AmmoSelectGatling", pf::field(&B::AmmoSelectGatling));
    t.field("AmmoSelectAA", pf::field(&B::AmmoSelectAA));
    t.field("AmmoSelectValcan", pf::field(&B::AmmoSelectValcan));
    t.field("GatlingtypeStandardGBJ", pf::field(&B::GatlingtypeStandardGBJ));
    t.field("GatlingTYPE1GBJ", pf::field(&B::GatlingTYPE1GBJ));
    t.field("GatlingTYPE2GBJ", pf::field(&B::GatlingTYPE2GBJ));
    t.field("GatlingTYPE3GBJ", pf::field(&B::GatlingTYPE3GBJ));
    t.field("AAtypeStandardGBJ", pf::field(&B::AAtypeStandardGBJ));
    t.field("AATYPE1GBJ", pf::field(&B::AATYPE1GBJ));
    t.field("AATYPE2GBJ", pf::field(&B::AATYPE2GBJ));
    t.field("AATYPE3GBJ", pf::field(&B::AATYPE3GBJ));
    t.field("ValctypeStandardGBJ", pf::field(&B::ValctypeStandardGBJ));
    t.field("ValcTYPE1GBJ", pf::field(&B::ValcTYPE1GBJ));
    t.field("ValcTYPE2GBJ", pf::field(&B::ValcTYPE2GBJ));
    t.field("ValcTYPE3GBJ", pf::field(&B::ValcTYPE3GBJ));
    t.field("GatlingGun", pf::field(&B::GatlingGun));
    t.field("FiftymmGun", pf::field(&B::FiftymmGun));
    t.field("BigFookenGun", pf::field(&B::BigFookenGun));
    t.field("projectileSpeed", pf::field(&B::projectileSpeed));
    t.field("coolDown", pf::field(&B::coolDown));
    t.field("AAAammo", pf::field(&B::AAAammo));
    t.field("projectileGatling", pf::field(&B::projectileGatling));
    t.field("projectileGatlingT1", pf::field(&B::projectileGatlingT1));
    t.field("projectileGatlingT2", pf::field(&B::projectileGatlingT2));
    t.field("projectileGatlingT3", pf::field(&B::projectileGatlingT3));
    t.field("projectileAA", pf::field(&B::projectileAA));
    t.field("projectileAAT1", pf::field(&B::projectileAAT1));
    t.field("projectileAAT2", pf::field(&B::projectileAAT2));
    t.field("projectileAAT3", pf::field(&B::projectileAAT3));
    t.field("projectileAAhidden", pf::field(&B::projectileAAhidden));
    t.field("projectileValcan", pf::field(&B::projectileValcan));
    t.field("projectileValcanT1", pf::field(&B::projectileValcanT1));
    t.field("projectileValcanT2", pf::field(&B::projectileValcanT2));
    t.field("projectileValcanT3", pf::field(&B::projectileValcanT3));
    t.field("Emmiter1L", pf::field(&B::Emmiter1L));
    t.field("Emmiter2R", pf::field(&B::Emmiter2R));
    t.field("EmmiterCenter", pf::field(&B::EmmiterCenter));
    t.field("Soundlevel", pf::field(&B::Soundlevel));
    t.field("playsoundminigun", pf::field(&B::playsoundminigun));
    t.field("playsound", pf::field(&B::playsound));
    t.field("playsoundVulcungun", pf::field(&B::playsoundVulcungun));
    t.field("Missile", pf::field(&B::Missile));
    t.field("Missile2guided", pf::field(&B::Missile2guided));
    t.field("AirStrikeButton", pf::field(&B::AirStrikeButton));
    t.method("SwithAAweapons", &B::SwithAAweapons)
        .method("SwithAAammoTypesGatling", &B::SwithAAammoTypesGatling)
        .method("SwithAAammoTypesAA", &B::SwithAAammoTypesAA)
        .method("SwithAAammoTypesValcan", &B::SwithAAammoTypesValcan)
        .method("AirStrikeCall", &B::AirStrikeCall)
        .method("CheckAAweapons", &B::CheckAAweapons)
        .method("BackToGuns", &B::BackToGuns)
        .method("DelayStart", &B::DelayStart)
        .method("FireCenter", &B::FireCenter)
        .method("Fire", &B::Fire)
        .method("FireCenterValcen", &B::FireCenterValcen);
}

// ---------------------------------------------------------------- set-up

void B::on_create() {
    if (pf::Object* bomber = find(obj::BOMBERPLANE)) {
        MainMomber = bomber;
        RD = bomber->get_component<pf::RigidBody>();
    }
    if (pf::Object* cam = find(obj::Main_Camera)) MCam = cam->get_component<pf::Camera>();
    if (pf::Object* ref = find(obj::ReferancePoint2)) ReferancePoint2 = ref;
    if (pf::Object* lc = find(obj::LevelControl)) LevelControl = lc;
    Secondfire = 3;
}

void B::on_start() { invoke(&B::DelayStart, kStartDelay); }

void B::DelayStart() {
    SwithAAweapons();
    SwithAAammoTypesGatling();
    SwithAAammoTypesAA();
    SwithAAammoTypesValcan();
}

LevelPointControl* B::level() {
    pf::Object* o = LevelControl.get();
    auto* l = o ? o->get_component<LevelPointControl>() : nullptr;
    if (!l) pf::log_once("BomberAAA:LevelControl", "BomberAAA: no LevelPointControl on \"LevelControl\"");
    return l;
}

// ---------------------------------------------------------------- selection

void B::SwithAAweapons() {
    WeaponSelect += 1;
    apply_weapon_select();
}

void B::CheckAAweapons() { apply_weapon_select(); }

void B::apply_weapon_select() {
    if (WeaponSelect >= 3) WeaponSelect = 0;
    for (const GunSpec& gun : kGuns) {
        if (WeaponSelect != static_cast<float>(gun.select)) continue;
        for (const GunSpec& g : kGuns) {
            this->*g.flag = &g == &gun;
            show(this->*g.model, &g == &gun);
        }
        AirStrike = false;
        follow_stock(gun);
    }
}

// The gun dot ("REDarmA") shows the selected gun's stock: only that gun's stock checker stays
// enabled, and enabling it colours the dot at once. The other stock texts stay in view.
void B::follow_stock(const GunSpec& selected) {
    L* l = level();
    if (!l) return;
    for (const GunSpec& g : kGuns) {
        pf::Text* text = l->hud(g.stock_text);
        NumberChecker* checker = text ? text->object().get_component<NumberChecker>() : nullptr;
        if (checker) checker->set_enabled(&g == &selected);
    }
}

void B::SwithAAammoTypesGatling() { switch_ammo(kGuns[kGatling]); }
void B::SwithAAammoTypesAA() { switch_ammo(kGuns[kFiftyCal]); }
void B::SwithAAammoTypesValcan() { switch_ammo(kGuns[kCannon]); }

void B::switch_ammo(const GunSpec& gun) {
    float& counter = this->*gun.ammo_select;
    counter += 1;
    std::size_t chosen = 0;
    if (counter >= 4) {
        counter = 0;
        chosen = 3;
    } else if (counter >= 1) {
        chosen = static_cast<std::size_t>(counter) - 1;
    } else {
        return;
    }
    for (std::size_t i = 0; i < gun.types.size(); ++i) {
        this->*gun.types[i].flag = i == chosen;
        show(this->*gun.types[i].indicator, i == chosen);
    }
    if (L* l = level()) {
        for (const AmmoType& type : gun.types) l->*type.level_flag = this->*type.flag;
        report(gun.channel);
    }
}

const B::AmmoType* B::selected_type(const GunSpec& gun) const {
    for (const AmmoType& type : gun.types)
        if (this->*type.flag) return &type;
    return nullptr;
}

void B::report(bool L::*channel) {
    L* l = level();
    if (!l) return;
    l->*channel = true;
    l->UpdateStats();
    l->*channel = false;
}

// ---------------------------------------------------------------- every physics step

void B::on_physics_step() {
    aim();
    AutoAming = false;
    const float dt = static_cast<float>(time().delta);
    pf::Input& input = game().system<pf::Input>();
    pf::Camera* cam = MCam.get();
    // A touch that began on a button belongs to the UI: it neither aims nor fires.
    if (input.mouse_held() && !input.pointer_over_ui() && cam && cam->object().active()) {
        pf::Vec2 pixel = input.mouse_position();
        if (!AirStrike) pixel.y += kAimAbovePixels;
        const pf::Ray ray = cam->screen_point_to_ray(pixel);
        pf::RaycastHit hit;
        if (game().system<pf::Physics>().raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(),
                                                Maskedlayers, hit, pf::QueryTriggers::Collide) &&
            hit.collider->object().compare_tag(tag::AAtarget)) {
            AutoAming = true;
            swing_camera();
            if (pf::RigidBody* body = RD.get()) {
                const float turn = cam->object().rotation().y;
                const float k = turn <= kPushLeftTurn ? kPushLeft : turn * kPushPerTurn;
                body->add_force({dt * k, 0.0f, 0.0f});
            }
            myTarget = hit.point;
            if (AirStrike) {
                launch_missile();
                return;
            }
            if (timer > coolDown && (Gun || CentreGun || ValcenGun)) {
                if (AAAammo >= 1) {
                    if (Gun) Fire();
                    else if (CentreGun) FireCenter();
                    else FireCenterValcen();
                }
                return;
            }
            Targetobj = true;
        }
    }
    timer += dt;
    if (!AutoAming && cam && ReferancePoint2.get()) {
        pf::Object& c = cam->object();
        c.set_rotation(toward(c.rotation(), pf::look_rotation(ReferancePoint2->forward()), dt * kCameraFollow));
    }
}

void B::aim() {
    if (!Targetobj) return;
    const float e = random().range(0.0f, 1.0f);
    AimError = e;
    const pf::Vec3 side = myTarget + pf::Vec3(e, e, e);
    const pf::Vec3 centre = myTarget + pf::Vec3(2.0f * e, 1.5f * e, 2.0f * e);
    if (Gun) {
        if (pf::Object* o = GunPos1.get()) o->look_at(side);
        if (pf::Object* o = GunPos2.get()) o->look_at(side);
    }
    if (Gun || CentreGun || ValcenGun) {
        if (pf::Object* o = GunPosCentre.get()) o->look_at(centre);
        if (pf::Object* o = RefrancePoint.get()) o->look_at(centre);
    }
}

void B::swing_camera() {
    pf::Camera* cam = MCam.get();
    pf::Object* ref = RefrancePoint.get();
    pf::Object* settle = ReferancePoint2.get();
    if (!cam || !ref || !settle) return;
    const float dt = static_cast<float>(time().delta);
    pf::Object& c = cam->object();
    c.set_rotation(toward(c.rotation(), pf::look_rotation(ref->forward()), dt * kCameraFollow));
    const float apart = angle_between(ref->rotation(), settle->rotation());
    c.set_rotation(toward(c.rotation(), pf::look_rotation(settle->forward()), apart * kCameraSettle * dt));
}

// ---------------------------------------------------------------- guns

void B::FireCenter() { fire(kGuns[kGatling]); }
void B::Fire() { fire(kGuns[kFiftyCal]); }
void B::FireCenterValcen() { fire(kGuns[kCannon]); }

void B::fire(const GunSpec& gun) {
    if (pf::Object* bomber = MainMomber.get())
        if (auto* flight = bomber->get_component<AnroidMoveArrowcontrol>(); flight && flight->HaltFire) return;
    const AmmoType* type = selected_type(gun);
    L* l = level();
    if (!type || !l || l->*type->stock <= 0.0f) return;

    const float speed = projectileSpeed / gun.speed_divisor;
    if (gun.muzzles == Muzzles::Centre) {
        round(this->*type->round, GunPosCentre, speed);
    } else {
        round(projectileAAhidden, GunPosCentre, speed);
        for (const ObjectLink* side : {&GunPos1, &GunPos2}) {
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

    timer = type->timer_after_shot;
    l->*type->stock -= gun.stock_per_shot;
    l->*gun.total += 1;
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

void B::round(const pf::TemplateRef& templ, const ObjectLink& muzzle, float speed) {
    const pf::Object* m = muzzle.get();
    if (!m) return;
    pf::Object* r = game().system<RoundPool>().spawn(templ, m->position(), m->rotation());
    if (!r) return;
    if (auto* body = r->get_component<pf::RigidBody>()) body->set_velocity(m->forward() * speed);
}

// ---------------------------------------------------------------- missiles

void B::launch_missile() {
    L* l = level();
    if (!l) return;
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
        pf::log_once("BomberAAA:missiles", "BomberAAA: no missile template to launch");
        return;
    }
    const pf::Object* drop = DropPoint.get();
    if (!drop) {
        pf::log_once("BomberAAA:DropPoint", "BomberAAA: no DropPoint");
        return;
    }
    Gun = CentreGun = ValcenGun = AirStrike = false;
    pf::Object* missile = game().instantiate(templ->name, drop->position() + kMissileOffset, drop->rotation());
    if (missile) {
        auto* control = missile->get_component<GuidedMissileControl>();
        if (!control) control = missile->get_component_in_children<GuidedMissileControl>();
        if (control) control->myTarget = myTarget;
    }
    *stock -= 1;
    l->TOTALmisslies += 1;
    report(&L::Bombing);
}

void B::AirStrikeCall() {
    AirStrike = true;
    Gun = false;
    show(AirStrikeButton, false);
    start_routine(ResetAirStrike());
}

pf::Routine B::ResetAirStrike() {
    co_await pf::wait(kAirStrikeWindow);
    AirStrike = false;
    Gun = true;
}

void B::BackToGuns() {
    AirStrike = false;
    CheckAAweapons();
}
