/*
 * Assembles the enemy's turrets, missiles and gun boat as object trees, tunes the scripts on them,
 * and fits the bomber with the colliders and tags those scripts react to. The register function
 * first makes the animations and the gun sound, then hands the game one builder per template.
 * Builders refer to the rounds, explosions and wrecks they spawn by template name only, so a name
 * used in a script's field must also be registered at the end. Trigger volumes start most of the
 * action: a range on a turret or launcher meets a collider on the bomber. The sizes of the two
 * sides, the bomber's height and the physics layers therefore have to be changed together.
 */
#include "content/air_defence_objects.hpp"

#include <string>
#include <vector>

#include "content/blast_templates.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/DestroyObjectTimer.hpp"
#include "level/MissileDetect.hpp"
#include "level/QuickScoreAdd.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/clip.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/game.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/assets.hpp"
#include "platform/render/material.hpp"
#include "platform/render/renderer.hpp"
#include "world/AATurretShip.hpp"
#include "world/AirStrike.hpp"
#include "world/EnemieAA.hpp"
#include "world/ICBM.hpp"
#include "world/SAMlaunch.hpp"
#include "world/SAMrocket.hpp"
#include "world/SamTurret.hpp"
#include "world/TurretControl.hpp"
#include "world/TurretFireAA.hpp"
#include "world/TurretfireAAAShip.hpp"
#include "world/launchICBM.hpp"

namespace content {

namespace n = air_defence_names;

namespace {

constexpr pf::Color rgb(float r, float g, float b, float a = 1.0f) { return pf::Color{r, g, b, a}; }
constexpr pf::Color kOlive = rgb(0.33f, 0.38f, 0.2f), kOliveDark = rgb(0.24f, 0.28f, 0.15f);
constexpr pf::Color kSteel = rgb(0.2f, 0.2f, 0.22f), kMissileWhite = rgb(0.9f, 0.9f, 0.88f);
constexpr pf::Color kEnemyRed = rgb(0.85f, 0.12f, 0.1f), kFlame = rgb(1.0f, 0.6f, 0.15f);
constexpr pf::Color kSmoke = rgb(0.75f, 0.75f, 0.75f, 0.8f);
constexpr pf::Color kTracerRed = rgb(1.0f, 0.15f, 0.45f);

// Ranges and sizes (units). A gun site's column reaches above the bomber's height, so the aim point
// passes through it and leaves it again; the guns reach the bomber overhead and ahead.
constexpr pf::Vec3 kGunSiteColumn{24.0f, 120.0f, 24.0f};
// The radius is a slant distance. With the muzzle about 2.2 up and the bomber at 45, the sphere
// still covers sqrt(75² - 42.8²), about 61 units of ground on every side. A higher bomber shrinks
// that circle.
constexpr float kGunRange = 75.0f;
// The bomber's "RunPoints" trigger rides high above it (so people, who run towards the nearest run
// point, never take it for one of the map's); a missile site's trigger reaches up to it.
constexpr pf::Vec3 kBomberRunPointOffset{0.0f, 400.0f, 0.0f};
// It reaches 95 back along the approach (entered after the sweep, 105 ahead of the bomber, has armed
// the site) and 30 beyond it.
constexpr pf::Vec3 kSamSiteRange{120.0f, 560.0f, 125.0f};
// Half of the depth of 125 is 62.5, so a centre at -32.5 makes the box run from -95 to +30 along
// the site's z axis. Changing the depth alone moves both ends.
constexpr float kSamSiteRangeCentre = -32.5f;
constexpr pf::Vec3 kSamSiteBox{12.0f, 8.0f, 12.0f};
// Slant distances too: against a bomber at 45 they leave about 83 and 66 units along the ground.
constexpr float kInterceptorRange = 95.0f, kBoatRange = 80.0f;
constexpr pf::Vec3 kHolderBox{5.0f, 1.6f, 7.0f};  // "BomBerHolder"'s box on the bomber
constexpr float kBomberHeight = 45.0f;
// Its thin side lies along the rocket's axis: 16 deep around 45 covers heights 37 to 53 once the
// rocket stands upright.
constexpr pf::Vec3 kRocketLaunchSlab{150.0f, 150.0f, 16.0f};

constexpr std::string_view kMuzzleController = "EnemyMuzzleFlash";
constexpr std::string_view kCoverController = "SAMsiteCover";

// Materials are shared by name and the first definition wins: a later call with the same name and
// another colour gets the existing material, its colour argument ignored. A new shade therefore
// needs a new name.
pf::MaterialRef material(pf::Game& game, std::string_view name, const pf::Color& colour) {
    auto& assets = game.system<pf::Assets>();
    if (!assets.has_material(name)) assets.define_material(pf::Material(std::string(name), colour));
    return assets.material(name);
}

// Makes a visible piece without a collider; position and scale are local to the parent. The scale
// would also stretch whatever is hung below it, which is why pivots and muzzles are unscaled
// empties and the pieces hang from those.
pf::Object* part(pf::Game& game, pf::Object* parent, std::string_view name, std::string_view mesh, std::string_view mat,
                 const pf::Color& colour, const pf::Vec3& scale, const pf::Vec3& at = pf::Vec3(0.0f)) {
    pf::Object* o = game.create_object(name, parent);
    o->set_local_position(at);
    o->set_local_scale(scale);
    auto* r = o->add_component<pf::MeshRenderer>();
    r->set_mesh(mesh);
    r->set_shared_material(material(game, mat, colour));
    return o;
}

// An unscaled, invisible node used as a pivot, a muzzle or the carrier of a trigger.
pf::Object* empty(pf::Game& game, pf::Object* parent, std::string_view name, const pf::Vec3& at = pf::Vec3(0.0f)) {
    pf::Object* o = game.create_object(name, parent);
    o->set_local_position(at);
    return o;
}

// Sets the common values of an emitter and returns it, so that a caller can override single fields
// afterwards, such as the cone angle or the duration.
pf::ParticleSystem* particles(pf::Object& o, const pf::Color& colour, float rate, float life, float speed, float size,
                              bool looping = true) {
    auto* p = o.add_component<pf::ParticleSystem>();
    p->looping = looping;
    p->emission_rate = rate;
    p->start_lifetime = life;
    p->start_speed = speed;
    p->start_size = size;
    p->start_color = colour;
    p->shape_angle = 15.0f;
    // Rate times lifetime is the number of particles alive at once in a steady stream, and 8 is
    // headroom: the missile's flame needs 60 * 0.25 = 15 and gets 23. Raising the rate or the
    // lifetime after this call leaves the cap too low.
    p->max_particles = int(rate * life) + 8;
    return p;
}

// The body is moved by code and not by forces. On a child object it also makes the child's
// triggers report separately from those of the parent.
pf::RigidBody* kinematic_body(pf::Object& o) {
    auto* b = o.add_component<pf::RigidBody>();
    b->set_kinematic(true);
    b->set_use_gravity(false);
    return b;
}

// Both controllers are looked up by name before they are made, so calling this again, for instance
// for a second game, registers nothing twice.
void register_controllers() {
    if (!pf::find_animator_controller(kMuzzleController)) {
        pf::AnimatorController c;
        c.default_state = "Idle";
        // "Idle" has no tracks and so never touches the flash, which build_gun creates switched
        // off. The firing state switches it on at 0 and off at 0.07, just inside its length of
        // 0.08, so the off key falls within the state.
        c.states = {{.name = "Idle", .length = 1.0f},
                    {.name = std::string(anim::MuzzleFlash),
                     .length = 0.08f,
                     .tracks = {{.path = "Flash",
                                 .property = pf::TrackProperty::Active,
                                 .keys = {{0.0f, pf::Vec3(1.0f)}, {0.07f, pf::Vec3(0.0f)}}}}}};
        pf::register_animator_controller(kMuzzleController, std::move(c));
    }
    if (!pf::find_animator_controller(kCoverController)) {
        pf::AnimatorController c;
        c.default_state = "Closed";
        // The empty path turns the object that carries the animator, here the hinge, and the lid
        // below it swings along. The last key sits exactly at the state's length, at 110 degrees
        // open.
        c.states = {{.name = "Closed", .length = 1.0f},
                    {.name = std::string(anim::MissileCapOpen),
                     .length = 0.6f,
                     .tracks = {{.path = "",
                                 .property = pf::TrackProperty::Rotation,
                                 .keys = {{0.0f, pf::Vec3(0.0f)}, {0.6f, pf::Vec3(-110.0f, 0.0f, 0.0f)}}}}}};
        pf::register_animator_controller(kCoverController, std::move(c));
    }
}

// ---- rounds and effects

pf::Object* build_round(pf::Game& game, pf::Object* parent, std::string_view name, bool gatling) {
    // The flag picks the smaller ball and thinner streak and is passed on to EnemieAA; everything
    // else is common to both kinds of round.
    pf::Object* o = part(game, parent, name, "Sphere", "EnemyTracer", kEnemyRed, pf::Vec3(gatling ? 0.2f : 0.3f));
    // The streak glows in the enemy's red, a rose red of its own: the roofs' terracotta and fire are
    // oranger, the warning lights and red shirts without blue, the bomber's own tracers warm white.
    auto* trail = o->add_component<pf::TrailRenderer>();
    trail->time = 0.15f;
    trail->start_width = gatling ? 0.5f : 0.8f;
    trail->end_width = 0.0f;
    trail->start_color = kTracerRed;
    // The same red with zero alpha, so the tail fades out without shifting in hue.
    trail->end_color = rgb(kTracerRed.r, kTracerRed.g, kTracerRed.b, 0.0f);
    trail->min_vertex_distance = 0.5f;
    trail->set_shared_material(material(game, "EnemyTracerGlow", rgb(1.0f, 1.0f, 1.0f)));
    // The radius is multiplied by the object's scale: 1.5 * 0.3 = 0.45 for the gun's round and 1.5
    // * 0.2 = 0.3 for the gatling's. Resizing the ball resizes what it can hit.
    o->add_component<pf::SphereCollider>(1.5f)->set_trigger(true);  // against the round's own small scale
    auto* body = o->add_component<pf::RigidBody>();
    body->set_use_gravity(false);
    body->set_mass(0.05f);
    // At a speed of 70 a round covers more than one unit in a sixtieth of a second, which is more
    // than the width of its own trigger. Without continuous detection it could pass through a thin
    // collider between two steps.
    body->set_continuous(true);
    o->add_component<EnemieAA>()->GattlingGun = gatling;
    // The life has to outlast the flight to the edge of the range: 75 units at speed 70 take about
    // 1.1 s, the boat's 80 at 75 about the same, both within the 2 s.
    o->add_component<DestroyObjectTimer>()->DeleteTime = kEnemyRoundLife;
    return o;
}

// The lifetime is used twice, for the look and for the removal below, so that the two end
// together. The flag marks a turret's end both in the look and in the score.
pf::Object* build_explosion(pf::Game& game, pf::Object* parent, std::string_view name, float size, double lifetime,
                            bool turret) {
    pf::Object* o = game.create_object(name, parent);
    add_explosion_look(game, *o, {size, rgb(1.0f, 0.55f, 0.15f), "EnemyExplosion", lifetime, turret});
    if (turret) o->add_component<QuickScoreAdd>()->Turret = true;  // counted under TURRETS
    // Removal is scheduled while the object is being built, so whoever spawns the explosion need
    // not keep track of it. The smoke, the wreck and the hit bits do the same.
    game.destroy(o, lifetime);
    return o;
}

pf::Object* build_smoke(pf::Game& game, pf::Object* parent) {
    pf::Object* o = game.create_object(n::LaunchSmoke, parent);
    auto* p = particles(*o, kSmoke, 40.0f, 2.5f, 3.0f, 3.0f, false);
    // A single puff: 40 per second for 0.6 s gives about 24 particles, thrown out in a wide cone.
    p->duration = 0.6f;
    p->shape_angle = 70.0f;
    game.destroy(o, 3.0);
    return o;
}

pf::Object* build_wreck(pf::Game& game, pf::Object* parent) {
    pf::Object* o = part(game, parent, n::MissileWreck, "Cylinder", "EnemyMissileWreck", rgb(0.15f, 0.15f, 0.14f),
                         {0.5f, 1.4f, 0.5f});
    // In local units, which the part's scale turns into a box of 0.5 by 2.8 by 0.5. The body added
    // next is not kinematic, so the wreck tumbles under physics.
    o->add_component<pf::BoxCollider>(pf::Vec3(1.0f, 2.0f, 1.0f));
    o->add_component<pf::RigidBody>()->set_mass(40.0f);
    game.destroy(o, 8.0);
    return o;
}

pf::Object* build_hit_bits(pf::Game& game, pf::Object* parent) {
    pf::Object* o = game.create_object(n::MissileHitBits, parent);
    auto* p = particles(*o, rgb(0.25f, 0.25f, 0.27f), 60.0f, 1.2f, 8.0f, 0.5f, false);
    // About 60 * 0.2 = 12 bits. The last is born at 0.2 s and lives 1.2 s, so all have gone before
    // the object is removed at 1.5 s.
    p->duration = 0.2f;
    p->gravity_modifier = 1.0f;
    p->shape_angle = 80.0f;
    game.destroy(o, 1.5);
    return o;
}

// ---- the homing missile

// `parked`: under a site's cover, its AirStrike and box collider off until the site launches it.
pf::Object* build_missile(pf::Game& game, pf::Object* parent, bool parked) {
    pf::Object* o = game.create_object(n::EnemyMissile, parent);
    o->set_tag(tag::Missile);
    kinematic_body(*o);
    // The solid hull, as opposed to the fuse's larger trigger further down. The pointer is kept
    // because a parked missile has it switched off at the end.
    auto* box = o->add_component<pf::BoxCollider>(pf::Vec3(0.8f, 0.8f, 3.2f));
    part(game, o, "Body", "Cylinder", "EnemyMissileBody", kMissileWhite, {0.45f, 1.4f, 0.45f})->set_local_euler({90, 0, 0});
    part(game, o, "Nose", "Sphere", "EnemyMissileNose", kEnemyRed, pf::Vec3(0.5f), {0, 0, 1.5f});
    // What meets the ground or the bomber.
    pf::Object* fuse = empty(game, o, "Fuse");
    fuse->add_component<pf::SphereCollider>(4.0f)->set_trigger(true);  // a proximity fuse
    pf::Object* engine = empty(game, o, "Engine", {0, 0, -1.7f});
    // Turned round so that the flame streams backwards, away from the nose at +z.
    engine->set_local_euler({0, 180, 0});
    particles(*engine, kFlame, 60.0f, 0.25f, 6.0f, 0.7f);
    // The smoke and the ribbon are children of this object, so this one switch holds back flame,
    // smoke and ribbon together until the engine is started.
    engine->set_active(false);
    // The smoke trail rides with the engine: nothing streams from a missile still on its launcher.
    pf::Object* trail_obj = empty(game, engine, "Trail", {0, 0, 0.1f});
    auto* trail = particles(*trail_obj, kSmoke, 30.0f, 2.5f, 0.4f, 1.4f);
    trail->shape_angle = 5.0f;
    auto* ribbon = trail_obj->add_component<pf::TrailRenderer>();
    ribbon->time = 2.0f;
    ribbon->start_width = 1.0f;
    ribbon->end_width = 0.2f;
    ribbon->start_color = rgb(0.95f, 0.95f, 0.95f, 0.9f);
    ribbon->end_color = rgb(0.8f, 0.8f, 0.8f, 0.0f);
    ribbon->min_vertex_distance = 0.5f;
    ribbon->set_shared_material(material(game, "EnemyMissileTrail", kSmoke));

    // The script gets the templates it spawns as names and the engine and smoke as direct
    // references. The ones it needs must therefore exist before this point, while the templates
    // may be registered later.
    auto* strike = o->add_component<AirStrike>();
    strike->Health = 200.0f;
    strike->mySpeed = 20.0f;
    strike->myTurnSpeed = 0.6f;
    strike->myRange = 420.0f;
    strike->explosion = {std::string(n::MissileExplosion)};
    strike->Fallexp = {std::string(n::MissileWreck)};
    strike->HitBits = {std::string(n::MissileHitBits)};
    strike->LaunchSmoke = {std::string(n::LaunchSmoke)};
    strike->EnginStart = engine;
    strike->MissileParticals1 = trail;
    // Only the script and the hull are switched off. The fuse's trigger stays enabled, and the
    // engine is already inactive for either kind of missile.
    if (parked) {
        strike->set_enabled(false);
        box->set_enabled(false);
    }
    return o;
}

// ---- the gun site

// The gun's barrel tip: its trigger is the range, the flash and shell case come from its children.
pf::Object* build_gun(pf::Game& game, pf::Object* tilt, const pf::Vec3& at) {
    pf::Object* gun = empty(game, tilt, obj::cmp::TurretFireAA, at);
    gun->set_layer(::layer_index(layer::GunRange));  // the range meets the bomber and the sweep alone
    gun->add_component<pf::SphereCollider>(kGunRange)->set_trigger(true);
    kinematic_body(*gun);  // its own, so rounds in its range do not reach the turret's volume
    // The name must stay "Flash": the muzzle animation finds this child by that path, relative to
    // the gun that carries the animator.
    part(game, gun, "Flash", "Sphere", "EnemyMuzzleFlash", rgb(1.0f, 0.85f, 0.3f), pf::Vec3(1.2f))->set_active(false);
    auto* anim = gun->add_component<pf::Animator>();
    anim->set_controller(kMuzzleController);
    pf::Object* shells = empty(game, gun, "Shells", {0.6f, 0, -2.0f});
    // A rate of zero means nothing streams by itself; the emitter is handed to the firing script
    // below as its shell spawner. The usual formula would allow only 8 particles here, so the cap
    // is raised to 20.
    auto* shell = particles(*shells, rgb(0.8f, 0.65f, 0.2f), 0.0f, 1.0f, 3.0f, 0.2f);
    shell->gravity_modifier = 1.0f;
    shell->max_particles = 20;
    auto* fire = gun->add_component<TurretFireAA>();
    fire->projectile = {std::string(n::EnemyRoundAA)};
    fire->projectileSpeed = 70.0f;
    fire->coolDown = 1.2f;
    fire->StartDelay = 1.0f;
    fire->MissDistance = 4.0f;
    // Looked up once, while the gun is built, so the clip has to be defined before any gun site is
    // created.
    fire->FireShellSound = pf::find_clip(n::GunFireClip);
    fire->Soundlevel = 0.8f;
    fire->MuzzleFlash = anim;
    fire->EmptyShellsON = true;
    fire->ShellSpawn = shell;
    return gun;
}

// The tree is site, "Base", "Tilt", gun. TurretControl gets the base for turning and the tilt for
// elevation, and because each hangs from the one before, the barrels, the muzzles and the range
// follow both movements.
pf::Object* build_gun_site(pf::Game& game, pf::Object* parent) {
    pf::Object* o = game.create_object(n::AAturret, parent);
    o->set_tag(tag::SAMsite);  // blasts reach turrets through the missile-site row
    kinematic_body(*o);        // blasts treat bodies
    // Raised by half its height, the column stands on the ground and reaches up to 120, well past
    // the bomber at 45.
    o->add_component<pf::BoxCollider>(kGunSiteColumn)->set_center({0, kGunSiteColumn.y * 0.5f, 0});
    o->get_component<pf::BoxCollider>()->set_trigger(true);
    part(game, o, "Emplacement", "Cylinder", "EnemyOliveDark", kOliveDark, {5.0f, 0.4f, 5.0f}, {0, 0.4f, 0});
    pf::Object* base = empty(game, o, "Base", {0, 1.2f, 0});
    part(game, base, "Turntable", "Cylinder", "EnemyOlive", kOlive, {2.6f, 0.6f, 2.6f});
    pf::Object* tilt = empty(game, base, "Tilt", {0, 1.0f, 0});
    part(game, tilt, "Cradle", "Cube", "EnemyOlive", kOlive, {1.6f, 1.0f, 1.8f});
    part(game, tilt, "Barrel", "Cylinder", "EnemySteel", kSteel, {0.25f, 1.6f, 0.25f}, {-0.35f, 0, 1.6f})
        ->set_local_euler({90, 0, 0});
    part(game, tilt, "Barrel2", "Cylinder", "EnemySteel", kSteel, {0.25f, 1.6f, 0.25f}, {0.35f, 0, 1.6f})
        ->set_local_euler({90, 0, 0});
    pf::Object* gun = build_gun(game, tilt, {-0.35f, 0, 3.3f});
    // Mirrors the gun's position for the second barrel. It hangs from the tilt, so it aims along,
    // but it carries no range or script of its own: the one TurretFireAA serves both barrels.
    pf::Object* barrel2 = empty(game, tilt, "Muzzle2", {0.35f, 0, 3.3f});
    auto* fire = gun->get_component<TurretFireAA>();
    fire->twobarrell = true;
    fire->barrell2 = barrel2;

    // Sits on the root with the column's collider and body, apart from the gun, whose own body
    // keeps the range's contacts to itself.
    auto* turret = o->add_component<TurretControl>();
    turret->TurretHealth = 30.0f;
    turret->turnspeed = 45.0f;
    turret->BASEturn = base;
    turret->aimtilt = tilt;
    turret->TurretExplode = {{std::string(n::TurretExplosion)}};
    return o;
}

// ---- the missile site

pf::Object* build_sam_site(pf::Game& game, pf::Object* parent) {
    // Two volumes with separate jobs share this tree: a box of 12 by 8 by 12 on the root for hits,
    // and a far larger one on a child for launching. Putting both on one object would mix up their
    // events.
    pf::Object* o = game.create_object(n::SAMsite, parent);
    o->set_tag(tag::SAMsite);
    // The turret's own volume is the site (what the player's rounds hit); the launcher's trigger on a
    // child of its own reaches out for the bomber's run point.
    o->add_component<pf::BoxCollider>(kSamSiteBox)->set_center({0, kSamSiteBox.y * 0.5f, 0});
    o->get_component<pf::BoxCollider>()->set_trigger(true);
    kinematic_body(*o);  // blasts treat bodies
    pf::Object* launcher = empty(game, o, "LaunchRange");
    kinematic_body(*launcher);  // its own, so its events do not reach the turret's volume
    auto* range = launcher->add_component<pf::BoxCollider>(kSamSiteRange);
    range->set_trigger(true);
    // The height runs from 270 - 280 = -10 to 550. The bomber's run point rides at 45 + 400 = 445
    // and so passes through it.
    range->set_center({0, kSamSiteRange.y * 0.5f - 10.0f, kSamSiteRangeCentre});
    part(game, o, "Pad", "Cube", "EnemyOliveDark", kOliveDark, {9.0f, 0.5f, 9.0f}, {0, 0.25f, 0});
    pf::Object* base = empty(game, o, "Base", {0, 1.0f, 0});
    part(game, base, "Turntable", "Cylinder", "EnemyOlive", kOlive, {4.0f, 0.5f, 4.0f});
    pf::Object* tilt = empty(game, base, "Tilt", {0, 1.6f, 0});
    part(game, tilt, "Rack", "Cube", "EnemyOlive", kOlive, {3.6f, 0.4f, 4.0f}, {0, -0.5f, 0});

    auto* launch = launcher->add_component<SAMlaunch>();
    // The launcher sits on the child with the range, so it needs this reference back to the root
    // that carries the turret.
    launch->SamCntrol = o;
    launch->runOnce = true;
    using Missile = pf::Handle<pf::Object> SAMlaunch::*;
    using Cover = pf::Handle<pf::Animator> SAMlaunch::*;
    // Member pointers let the loop fill the separately named fields by index. The order here
    // decides which tube belongs to which field, counted from -x to +x.
    const Missile missiles[4] = {&SAMlaunch::SAMmissile, &SAMlaunch::SAMmissile2, &SAMlaunch::SAMmissile3,
                                 &SAMlaunch::SAMmissile4};
    const Cover covers[3] = {&SAMlaunch::MissileCap, &SAMlaunch::MissileCap2, &SAMlaunch::MissileCap3};
    for (int i = 0; i < 4; ++i) {
        // Gives -1.35, -0.45, 0.45 and 1.35, evenly spread about the middle. A spacing of 0.9
        // leaves 0.1 between tubes 0.8 wide.
        const float x = -1.35f + 0.9f * float(i);
        // Tubes point up and ahead; the missile lies in its tube.
        part(game, tilt, "Tube" + std::to_string(i + 1), "Cube", "EnemyOliveDark", kOliveDark, {0.8f, 0.8f, 3.6f},
             {x, 0.3f, -0.3f});
        // Parked, and a child of the tilt, so it turns and tips with the rack until it is
        // launched.
        pf::Object* missile = build_missile(game, tilt, true);
        missile->set_local_position({x, 0.3f, 0.2f});
        launch->*missiles[i] = missile;
        // There are only three cover fields, so the fourth tube stays open.
        if (i < 3) {
            // The hinge sits just above the tube's top at 0.7 and ahead of its front end at 1.5.
            // The lid is set back by 0.4, about half its length, so it swings about its front edge
            // and not its middle.
            pf::Object* hinge = empty(game, tilt, "Cover" + std::to_string(i + 1), {x, 0.72f, 1.8f});
            part(game, hinge, "Lid", "Cube", "EnemyOlive", kOlive, {0.82f, 0.08f, 0.82f}, {0, 0, -0.4f});
            auto* a = hinge->add_component<pf::Animator>();
            a->set_controller(kCoverController);
            launch->*covers[i] = a;
        }
    }
    auto* turret = o->add_component<TurretControl>();
    turret->TurretHealth = 60.0f;
    turret->turnspeed = 30.0f;
    turret->BASEturn = base;
    turret->aimtilt = tilt;
    turret->TurretExplode = {{std::string(n::TurretExplosion)}};
    return o;
}

// ---- the long-range rocket

pf::Object* build_long_range_rocket(pf::Game& game, pf::Object* parent) {
    // The root holds the hull and the flight script; the child "Rocket" holds the shape, the
    // engine, the trail and the launch trigger. The origin is at the tail: the hull's box is 8
    // long and centred at 4, so it covers 0 to 8.
    pf::Object* o = game.create_object(n::LongRangeRocket, parent);
    kinematic_body(*o);
    o->add_component<pf::BoxCollider>(pf::Vec3(1.4f, 1.4f, 8.0f))->set_center({0, 0, 4.0f});
    auto* icbm = o->add_component<ICBM>();
    icbm->explosion = {std::string(n::MissileExplosion)};
    icbm->myRange = 320.0f;
    // Starts disabled, as do the ribbon and the engine further down, so the rocket stands still
    // and smokeless until it is launched.
    icbm->set_enabled(false);
    // The rocket body stands along the object's forward (the scene stands it upright).
    pf::Object* rocket = empty(game, o, "Rocket");
    part(game, rocket, "Body", "Cylinder", "EnemyMissileBody", kMissileWhite, {1.2f, 4.0f, 1.2f}, {0, 0, 4.0f})
        ->set_local_euler({90, 0, 0});
    part(game, rocket, "Nose", "Sphere", "EnemyMissileNose", kEnemyRed, pf::Vec3(1.2f), {0, 0, 8.2f});
    // Even plates are wide along x and odd ones along y, which makes a cross at the tail.
    for (int i = 0; i < 4; ++i)
        part(game, rocket, "Fin", "Cube", "EnemyOliveDark", kOliveDark, {i % 2 ? 0.1f : 2.6f, i % 2 ? 2.6f : 0.1f, 1.2f},
             {0, 0, 0.6f});
    // The launch range: a thin slab at the bomber's height across the rocket's axis (the scene stands the
    // rocket upright), so what flies lower or moves on the ground never enters it.
    auto* range = rocket->add_component<pf::BoxCollider>(kRocketLaunchSlab);
    range->set_trigger(true);
    // Measured along the rocket's own axis from its tail, so this equals a height above ground
    // only while the rocket stands upright at ground level.
    range->set_center({0.0f, 0.0f, kBomberHeight});
    auto* ribbon = rocket->add_component<pf::TrailRenderer>();
    ribbon->time = 3.0f;
    ribbon->start_width = 2.0f;
    ribbon->end_width = 0.4f;
    ribbon->start_color = rgb(0.95f, 0.95f, 0.95f, 0.9f);
    ribbon->end_color = rgb(0.8f, 0.8f, 0.8f, 0.0f);
    ribbon->set_shared_material(material(game, "EnemyMissileTrail", kSmoke));
    ribbon->set_enabled(false);
    pf::Object* engine = empty(game, rocket, "Engine", {0, 0, -0.3f});
    engine->set_local_euler({0, 180, 0});
    particles(*engine, kFlame, 80.0f, 0.4f, 10.0f, 1.6f);
    engine->set_active(false);
    auto* launcher = rocket->add_component<launchICBM>();
    launcher->Longlaunch = true;
    launcher->Rocketengin = engine;
    return o;
}

// ---- interceptors

pf::Object* build_interceptor(pf::Game& game, pf::Object* parent) {
    pf::Object* o = game.create_object(n::InterceptorRocket, parent);
    part(game, o, "Body", "Cylinder", "EnemyMissileBody", kMissileWhite, {0.3f, 0.8f, 0.3f})->set_local_euler({90, 0, 0});
    kinematic_body(*o);
    // The rocket's root is unscaled, so the trigger really is 1.5 in radius, far wider than the
    // thin body, which is a scaled child.
    o->add_component<pf::SphereCollider>(1.5f)->set_trigger(true);
    auto* ribbon = o->add_component<pf::TrailRenderer>();
    ribbon->time = 1.2f;
    ribbon->start_width = 0.6f;
    ribbon->end_width = 0.1f;
    ribbon->start_color = rgb(1.0f, 1.0f, 1.0f, 0.9f);
    ribbon->end_color = rgb(0.8f, 0.8f, 0.8f, 0.0f);
    ribbon->set_shared_material(material(game, "EnemyMissileTrail", kSmoke));
    auto* r = o->add_component<SAMrocket>();
    r->explosion = {std::string(n::MissileExplosion)};
    r->myRange = 260.0f;
    r->mySpeed = 38.0f;
    return o;
}

pf::Object* build_interceptor_turret(pf::Game& game, pf::Object* parent) {
    pf::Object* o = game.create_object(n::InterceptorTurret, parent);
    o->set_layer(::layer_index(layer::GunRange));  // the range meets the bomber's sights and the sweep alone
    o->add_component<pf::SphereCollider>(kInterceptorRange)->set_trigger(true);
    part(game, o, "Pad", "Cube", "EnemyOliveDark", kOliveDark, {5.0f, 0.4f, 5.0f}, {0, 0.2f, 0});
    pf::Object* base = empty(game, o, "Base", {0, 0.9f, 0});
    part(game, base, "Turntable", "Cylinder", "EnemyOlive", kOlive, {2.4f, 0.5f, 2.4f});
    // Here the tilt is a sibling of the base and not its child, so turning the base does not carry
    // it along. The mount therefore receives both, plus a pair of pivots at the same spot as the
    // tilt.
    pf::Object* tilt = empty(game, o, "Tilt", {0, 2.0f, 0});
    part(game, tilt, "Box", "Cube", "EnemyOlive", kOlive, {2.2f, 1.0f, 2.6f});
    pf::Object* m1 = empty(game, tilt, "Muzzle1", {-0.6f, 0, 1.5f});
    pf::Object* m2 = empty(game, tilt, "Muzzle2", {0.6f, 0, 1.5f});
    pf::Object* pan_pivot = empty(game, o, "PanPivot", {0, 2.0f, 0});
    pf::Object* tilt_pivot = empty(game, pan_pivot, "TiltPivot");
    auto* t = o->add_component<SamTurret>();
    t->myProjectile = {std::string(n::InterceptorRocket)};
    t->reloadtime = 5.0f;
    t->turnspeed = 2.0f;
    t->muzzlePositions = {m1, m2};
    // The order counts: base, tilt, pan pivot, tilt pivot. The gun boat fills its mount in the
    // same order.
    t->mount = {base, tilt, pan_pivot, tilt_pivot};
    return o;
}

// ---- the gun boat

pf::Object* build_gun_boat(pf::Game& game, pf::Object* parent) {
    pf::Object* o = game.create_object(n::GunBoat, parent);
    o->set_layer(::layer_index(layer::GunRange));  // the range meets the bomber's sights and the sweep alone
    // The hull's range belongs to the script that turns the mount. The gun at the end of the tilt
    // has another of the same radius for the script that fires, so the two should be changed
    // together.
    o->add_component<pf::SphereCollider>(kBoatRange)->set_trigger(true);
    part(game, o, "Hull", "Cube", "BoatHull", rgb(0.92f, 0.92f, 0.9f), {3.0f, 1.0f, 9.0f}, {0, 0.3f, 0});
    part(game, o, "Cabin", "Cube", "BoatCabin", rgb(0.55f, 0.58f, 0.6f), {2.2f, 1.2f, 2.6f}, {0, 1.3f, -1.5f});
    pf::Object* pan = empty(game, o, "GunBase", {0, 1.1f, 2.5f});
    part(game, pan, "Turntable", "Cylinder", "EnemyOlive", kOlive, {1.2f, 0.3f, 1.2f});
    pf::Object* tilt = empty(game, o, "GunTilt", {0, 1.6f, 2.5f});
    part(game, tilt, "Barrel", "Cylinder", "EnemySteel", kSteel, {0.2f, 1.0f, 0.2f}, {0, 0, 1.0f})->set_local_euler({90, 0, 0});
    pf::Object* pan_pivot = empty(game, o, "PanPivot", {0, 1.6f, 2.5f});
    pf::Object* tilt_pivot = empty(game, pan_pivot, "TiltPivot");
    // Turning and firing are separate scripts here: this one on the hull moves the four mount
    // parts, while the one on "BoatGun" fires and follows because it hangs from the tilt.
    auto* mount = o->add_component<AATurretShip>();
    mount->turnspeed = 2.0f;
    mount->mount = {pan, tilt, pan_pivot, tilt_pivot};
    pf::Object* gun = empty(game, tilt, "BoatGun", {0, 0, 2.1f});
    gun->set_layer(::layer_index(layer::GunRange));
    gun->add_component<pf::SphereCollider>(kBoatRange)->set_trigger(true);
    auto* fire = gun->add_component<TurretfireAAAShip>();
    fire->projectile = {std::string(n::EnemyRoundGatling)};
    fire->projectileSpeed = 75.0f;
    fire->coolDown = 0.7f;
    return o;
}

}  // namespace

// The controllers and the clip come first because the builders refer to them by name. The lambdas
// only fix the extra arguments; builders that already take just a game and a parent are passed
// directly.
void register_air_defence_templates(pf::Game& game) {
    register_controllers();
    pf::define_clip(n::GunFireClip, 0.4, pf::ClipKind::Gun);
    game.register_template(n::EnemyRoundAA, [](pf::Game& g, pf::Object* p) { return build_round(g, p, n::EnemyRoundAA, false); });
    game.register_template(n::EnemyRoundGatling,
                           [](pf::Game& g, pf::Object* p) { return build_round(g, p, n::EnemyRoundGatling, true); });
    game.register_template(n::TurretExplosion,
                           [](pf::Game& g, pf::Object* p) { return build_explosion(g, p, n::TurretExplosion, 7.0f, 3.0, true); });
    game.register_template(n::MissileExplosion,
                           [](pf::Game& g, pf::Object* p) { return build_explosion(g, p, n::MissileExplosion, 4.0f, 2.5, false); });
    game.register_template(n::LaunchSmoke, build_smoke);
    game.register_template(n::MissileWreck, build_wreck);
    game.register_template(n::MissileHitBits, build_hit_bits);
    game.register_template(n::EnemyMissile, [](pf::Game& g, pf::Object* p) { return build_missile(g, p, false); });
    game.register_template(n::AAturret, build_gun_site);
    game.register_template(n::SAMsite, build_sam_site);
    game.register_template(n::LongRangeRocket, build_long_range_rocket);
    game.register_template(n::InterceptorRocket, build_interceptor);
    game.register_template(n::InterceptorTurret, build_interceptor_turret);
    game.register_template(n::GunBoat, build_gun_boat);
}

// Meant to run once per bomber: only the run point is checked for beforehand, so a second call
// would add another holder, "AAA" trigger and alarm.
void build_air_defence_fixture(pf::Game& game, pf::Object& bomber) {
    // A bomber without this descendant is accepted and simply gets no aim collider; the rest is
    // still built.
    if (pf::Object* aim = bomber.find_descendant(obj::TargetPlayer))
        aim->add_component<pf::SphereCollider>(2.0f)->set_trigger(true);  // untagged: it can leave a range
    pf::Object* holder = game.create_object(obj::BomBerHolder, &bomber);
    holder->set_tag(tag::Scud);
    // The holder is what the interceptors and ship guns go for: a trigger of its box on the sighting
    // layer, which their ranges meet instead of the rest of the map. Its solid box, which rockets hit,
    // is a child of the same place and tag.
    holder->set_layer(::layer_index(layer::GunSight));
    holder->add_component<pf::BoxCollider>(kHolderBox)->set_trigger(true);
    pf::Object* solid = game.create_object(n::HolderBox, holder);
    solid->set_tag(tag::Scud);
    solid->add_component<pf::BoxCollider>(kHolderBox);
    game.create_object(obj::cmp::AAA, &bomber)->add_component<pf::BoxCollider>(pf::Vec3(4.0f, 2.0f, 4.0f))->set_trigger(true);
    bool has_run_point = false;
    // Looks at direct children only and skips empty entries. A run point nested deeper does not
    // count, and a second one would be added.
    for (const pf::Object* c : bomber.children()) has_run_point |= c && c->compare_tag(tag::RunPoints);
    if (!has_run_point) {
        pf::Object* run = game.create_object(n::RunPoint, &bomber);
        run->set_tag(tag::RunPoints);
        run->set_local_position(kBomberRunPointOffset);
        run->add_component<pf::SphereCollider>(1.0f)->set_trigger(true);
    }
    // Created without a parent, so it stands at the top of the scene and does not move with the
    // bomber.
    game.create_object(obj::GLASS)->add_component<MissileDetect>();
}

}  // namespace content
