#include "content/air_traffic.hpp"

#include <string>
#include <vector>

#include "content/blast_templates.hpp"
#include "content/gun_objects.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/ClearDelete.hpp"
#include "platform/anim/clip.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/game.hpp"
#include "platform/fields/fields.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/light.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/layout.hpp"
#include "destruction/RandomRotate.hpp"
#include "platform/anim/animator.hpp"
#include "world/AircraftWing.hpp"
#include "world/ChopperCrash.hpp"
#include "world/ChopperMove.hpp"
#include "world/DeleteObjectWhileMoving.hpp"
#include "world/PlaneCrash.hpp"
#include "world/PlaneHitG.hpp"
#include "world/chopperBlades.hpp"
#include "world/EnginStart.hpp"
#include "world/PlaneEngin.hpp"
#include "world/Planemove.hpp"

namespace content {
namespace {

namespace n = air_names;

// ---------------------------------------------------------------- looks

constexpr pf::Color kFlame{1.0f, 0.55f, 0.1f, 0.9f}, kFlameCore{1.0f, 0.9f, 0.35f, 0.9f}, kSmoke{0.2f, 0.2f, 0.2f, 0.6f};
constexpr pf::Color kContrail{0.95f, 0.95f, 0.95f, 0.7f}, kSplash{0.9f, 0.95f, 1.0f, 0.9f};
constexpr pf::Color kWreck{0.25f, 0.24f, 0.23f, 1.0f}, kEngine{0.3f, 0.3f, 0.32f, 1.0f};
constexpr float kAimSpotAhead = 8.5f;

// What tells one aircraft from another: its size and colour, the engines, its speed and hit points,
// its kind and news, and whether it waits parked on a runway.
struct Look {
    std::string_view name;
    pf::Color colour;
    float length, body, span;  // fuselage length and width, wingspan
    int engines;               // 0, 1 (in the nose), 2 or 4 under the wings
    bool jets;                 // the tail carries jet plumes (EnginStart)
    float speed, health;
    bool plane, small, fighter, drone;
    std::string_view news, alert;
    bool parked, fighter_take_off;
};
constexpr Look kLooks[] = {
    {n::Airliner, {0.95f, 0.95f, 0.97f, 1.0f}, 12.0f, 1.6f, 12.0f, 2, true, 14.0f, 60.0f, true, false, false, false,
     "PLANE", "", false, false},
    {n::CargoPlane, {0.62f, 0.64f, 0.6f, 1.0f}, 11.0f, 1.8f, 13.0f, 4, false, 11.0f, 80.0f, true, false, false,
     false, "PLANE", "", false, false},
    {n::SmallPlane, {0.95f, 0.85f, 0.3f, 1.0f}, 6.0f, 0.9f, 7.0f, 1, false, 9.0f, 40.0f, true, true, false, false,
     "PLANE", "", false, false},
    {n::FighterJet, {0.55f, 0.58f, 0.62f, 1.0f}, 7.0f, 0.9f, 5.0f, 2, true, 22.0f, 60.0f, false, false, true, false,
     "PLANE", "", false, false},
    {n::SurveyDrone, {0.35f, 0.37f, 0.4f, 1.0f}, 3.2f, 0.5f, 4.5f, 0, false, 8.0f, 20.0f, false, false, false, true,
     "DRONE", "UNIDENTIFIED DRONE OVERHEAD", false, false},
    {n::RunwayPlane, {0.95f, 0.95f, 0.97f, 1.0f}, 10.0f, 1.4f, 10.0f, 2, true, 12.0f, 100.0f, true, false, false,
     false, "PLANE", "", true, false},
    {n::RunwayFighter, {0.55f, 0.58f, 0.62f, 1.0f}, 7.0f, 0.9f, 5.0f, 2, true, 18.0f, 60.0f, false, false, true,
     false, "PLANE", "", true, true},
};

pf::Object* shape(pf::Game& g, pf::Object* parent, std::string_view name, std::string_view mesh, const pf::Color& c,
                  const pf::Vec3& at, const pf::Vec3& scale, const pf::Vec3& euler = {}) {
    pf::Object* o = g.create_object(name, parent);
    o->set_local_position(at);
    o->set_local_euler(euler);
    o->set_local_scale(scale);
    auto* r = o->add_component<pf::MeshRenderer>();
    r->set_mesh(mesh);
    r->material().color = c;
    return o;
}

// A looping particle stream (fire rises, smoke drifts up behind it).
pf::Object* stream(pf::Game& g, pf::Object& parent, std::string_view name, const pf::Color& c, float rate, float life,
                   float size, float gravity, const pf::Vec3& at) {
    pf::Object* o = g.create_object(name, &parent);
    o->set_local_position(at);
    o->set_local_euler({-90.0f, 0.0f, 0.0f});  // emits upwards
    auto* ps = o->add_component<pf::ParticleSystem>();
    ps->start_color = c;
    ps->start_lifetime = pf::MinMax(life * 0.7f, life);
    ps->start_speed = pf::MinMax(0.5f, 2.0f);
    ps->start_size = pf::MinMax(size * 0.7f, size);
    ps->gravity_modifier = gravity;
    ps->shape_angle = 20.0f;
    ps->shape_radius = size * 0.3f;
    ps->emission_rate = rate;
    ps->max_particles = int(rate * life) + 8;
    return o;
}

// Fire with smoke above it: the look of a burning engine, wing or crash trail.
void fire_and_smoke(pf::Game& g, pf::Object& parent, float size) {
    stream(g, parent, "Flames", kFlame, 40.0f, 0.8f, size * 1.6f, -0.15f, {});
    stream(g, parent, "FlameCore", kFlameCore, 25.0f, 0.5f, size, -0.1f, {});
    stream(g, parent, "Smoke", kSmoke, 10.0f, 3.0f, size * 2.0f, -0.06f, {0.0f, size * 0.5f, 0.0f});
}

pf::RigidBody* kinematic_body(pf::Object& o, float mass) {
    auto* b = o.add_component<pf::RigidBody>();
    b->set_mass(mass);
    b->set_kinematic(true);
    b->set_use_gravity(false);
    return b;
}

// What a touch aims the guns at: a box `size` under `box_holder` tagged as an aiming target, a trigger
// on a body of its own (rounds fly through it, and only the aircraft's own trigger counts them). And
// where a finger goes to aim at one flying towards the bomber, "<name>AimSpot" under `spot_holder`: the
// guns aim a little above the touch, which in the main view looking down is further along the map, so
// a touch this far ahead of its nose aims through its body. The spot's collider is only there to be
// found on screen (scripts tap it) and takes no part in the physics.
void aim_parts(pf::Game& g, pf::Object& box_holder, pf::Object& spot_holder, std::string_view name,
               const pf::Vec3& size) {
    pf::Object* aim = g.create_object("AimBox", &box_holder);
    aim->set_tag(tag::AAtarget);
    aim->set_layer(kAimLayer);
    aim->add_component<pf::BoxCollider>(size)->set_trigger(true);
    kinematic_body(*aim, 1.0f);
    pf::Object* spot = g.create_object(std::string(name) + "AimSpot", &spot_holder);
    spot->set_local_position({0.0f, 0.0f, kAimSpotAhead});
    spot->add_component<pf::SphereCollider>(0.2f)->set_enabled(false);
}

// A break-up piece: a box in the aircraft's colour with a solid collider, resting until freed.
pf::Object* piece(pf::Game& g, pf::Object& root, std::string_view name, const pf::Color& c, const pf::Vec3& at,
                  const pf::Vec3& size) {
    pf::Object* o = g.create_object(name, &root);
    o->set_local_position(at);
    shape(g, o, "Mesh", "Cube", c, {}, size);
    o->add_component<pf::BoxCollider>(size)->set_material(res::PhysicMaterials_Crash);
    kinematic_body(*o, 50.0f);
    return o;
}

// An engine: a nacelle with hidden smoke and fire; a round breaks it off.
pf::Object* engine(pf::Game& g, pf::Object& wing, int index, float radius, float length, const pf::Vec3& at) {
    pf::Object* o = g.create_object("Engin" + std::to_string(index), &wing);
    o->set_local_position(at);
    shape(g, o, "Nacelle", "Cylinder", kEngine, {}, {radius * 2.0f, length * 0.5f, radius * 2.0f}, {90.0f, 0.0f, 0.0f});
    auto* capsule = o->add_component<pf::CapsuleCollider>();
    capsule->set_radius(radius * 1.3f);
    capsule->set_height(length + radius);
    capsule->set_direction(pf::CapsuleCollider::Axis::Z);
    capsule->set_trigger(true);
    kinematic_body(*o, 20.0f);
    auto* e = o->add_component<PlaneEngin>();
    pf::Object* smoke = stream(g, *o, "Smoke", kSmoke, 14.0f, 3.0f, radius * 3.0f, -0.06f, {0.0f, 0.0f, -length * 0.5f});
    pf::Object* fire = stream(g, *o, "Fire", kFlame, 30.0f, 0.7f, radius * 1.8f, -0.15f, {0.0f, 0.0f, -length * 0.3f});
    fire->add_component<pf::LensFlare>()->color = kFlame;
    e->Smoke = smoke;
    e->Fire = fire;
    return o;
}

// A wing on one side: a solid box for the ground and a trigger that feels trees and the ground.
pf::Object* wing(pf::Game& g, pf::Object& root, const Look& look, float side) {
    const float half = look.span * 0.5f;
    const float chord = look.length * (look.fighter ? 0.3f : 0.16f);
    pf::Object* o = g.create_object(side > 0 ? "Wing1" : "Wing2", &root);
    o->set_local_position({side * (look.body * 0.5f + half * 0.5f), -look.body * 0.15f, look.length * 0.02f});
    const pf::Vec3 size{half, look.body * 0.15f, chord};
    shape(g, o, "Mesh", "Cube", look.colour, {}, size, {0.0f, side * (look.fighter ? 25.0f : 12.0f), 0.0f});
    o->add_component<pf::BoxCollider>(size);
    auto* feel = o->add_component<pf::CapsuleCollider>();
    feel->set_radius(chord * 0.5f);
    feel->set_height(half);
    feel->set_direction(pf::CapsuleCollider::Axis::X);
    feel->set_trigger(true);
    kinematic_body(*o, 40.0f);
    auto* w = o->add_component<AircraftWing>();
    w->MainAircraft = &root;
    pf::Object* smoke = g.create_object("WingSmoke", o);
    fire_and_smoke(g, *smoke, 0.8f);
    w->WingSmoke = smoke;
    return o;
}

pf::Object* build_aircraft(pf::Game& g, pf::Object* parent, const Look& look) {
    const float L = look.length, B = look.body;
    pf::Object* root = g.create_object(look.name, parent);
    root->set_tag(tag::Plane);
    // The aircraft's trigger reaches well above it: the bomber's rounds come down at it at a shallow angle.
    auto* trigger = root->add_component<pf::BoxCollider>(pf::Vec3(look.span, B * 4.0f, L * 1.2f));
    trigger->set_center({0.0f, B, 0.0f});
    trigger->set_trigger(true);
    kinematic_body(*root, 1000.0f);
    auto* p = root->add_component<Planemove>();
    p->mySpeed = look.speed;
    p->PlaneHealth = look.health;
    p->Plane1 = look.plane;
    p->Plane1small = look.small;
    p->Fighter1 = look.fighter;
    p->Drone1 = look.drone;
    p->RecordNews = true;
    p->TypeOfplaneNews = std::string(look.news);
    p->AlertText = std::string(look.alert);
    p->EnginsOff = p->TakeOff = look.parked;
    p->FighterTakeOff = look.fighter_take_off;
    p->Soundlevel = 0.8f;
    if (const pf::AudioClip* c = pf::find_clip("ExplosionSmall")) p->playsound = {c};
    if (const pf::AudioClip* c = pf::find_clip("ExplosionBig")) p->playsound2 = {c};
    p->CrashDebry1 = {{std::string(n::PlaneDebris)}};
    p->PlaneExplode = {{std::string(n::PlaneExplosion)}};
    p->PlaneExplodeWATER = {{std::string(n::PlaneExplosionWater)}};

    // The intact body: the fuselage from the nose to the tail section, a canopy.
    pf::Object* holder = g.create_object("PlanHolder", root);
    shape(g, holder, "Fuselage", "Capsule", look.colour, {0.0f, 0.0f, L * 0.12f}, {B, L * 0.38f, B}, {90.0f, 0.0f, 0.0f});
    shape(g, holder, "Canopy", "Sphere", {0.25f, 0.35f, 0.45f, 1.0f}, {0.0f, B * 0.3f, L * 0.38f}, {B * 0.6f, B * 0.4f, B});
    p->PlanHolder = holder;
    // What a touch on the aircraft aims the guns at; it goes with the intact body at the break-up.
    aim_parts(g, *holder, *root, look.name, {look.span * 0.7f, B, L * 0.8f});
    // The tail is seen in flight and falls at the break-up with its fin, tailplane and jet plumes.
    pf::Object* tail = piece(g, *root, "Tail", look.colour, {0.0f, 0.0f, -L * 0.38f}, {B * 0.8f, B * 0.8f, L * 0.25f});
    shape(g, tail, "Fin", "Cube", look.colour, {0.0f, B * 0.9f, -L * 0.05f}, {0.15f, B * 1.4f, L * 0.14f});
    shape(g, tail, "Tailplane", "Cube", look.colour, {0.0f, B * 0.2f, -L * 0.06f}, {look.span * 0.35f, 0.12f, L * 0.1f});
    auto* jets = tail->add_component<EnginStart>();
    jets->JejEnjine = look.jets;
    if (look.jets) {
        for (int i = 0; i < (look.fighter ? 1 : 2); ++i) {
            pf::Object* plume = g.create_object("Plume" + std::to_string(i + 1), tail);
            plume->set_local_position({look.fighter ? 0.0f : (i == 0 ? 1.0f : -1.0f) * B * 0.3f, 0.0f, -L * 0.13f});
            auto* trail = plume->add_component<pf::TrailRenderer>();
            trail->time = 1.5f;
            trail->start_width = B * 0.4f;
            trail->end_width = 0.0f;
            trail->start_color = kContrail;
            trail->end_color = pf::Color{kContrail.r, kContrail.g, kContrail.b, 0.0f};
            auto* flare = plume->add_component<pf::LensFlare>();
            flare->color = kFlame;
            (i == 0 ? jets->EngineTrailPlume1 : jets->EngineTrailPlume2) = trail;
            (i == 0 ? jets->EngineFlare1 : jets->EngineFlare2) = flare;
        }
    }
    p->Tail = tail;
    // The pieces the fuselage breaks into, hidden until then.
    p->PlaneBody = piece(g, *root, "PlaneBody", kWreck, {0.0f, 0.0f, L * 0.02f}, {B, B, L * 0.4f});
    p->Cockpit = piece(g, *root, "Cockpit", look.colour, {0.0f, 0.0f, L * 0.36f}, {B * 0.9f, B * 0.9f, L * 0.2f});

    pf::Object* right = wing(g, *root, look, 1.0f);
    pf::Object* left = wing(g, *root, look, -1.0f);
    p->Wing1 = right;
    p->Wing2 = left;
    // Engines under the wings (freed with them); a single engine sits in the nose.
    const float r = B * (look.fighter ? 0.22f : 0.28f), len = L * 0.2f;
    const float half = look.span * 0.5f;
    Planemove::Link* slots[] = {&p->Engin1, &p->Engin2, &p->Engin3, &p->Engin4};
    if (look.engines == 1) {
        *slots[0] = engine(g, *holder, 1, r, len, {0.0f, 0.0f, L * 0.45f});
    } else {
        for (int i = 0; i < look.engines; ++i) {
            const bool right_side = i % 2 == 0;
            const float across = look.fighter ? 0.0f : (i < 2 ? -half * 0.15f : half * 0.2f);
            pf::Object& w = right_side ? *right : *left;
            const pf::Vec3 at = look.fighter ? pf::Vec3{(right_side ? -1.0f : 1.0f) * (half * 0.5f + B * 0.15f), 0.0f, -L * 0.3f}
                                             : pf::Vec3{across, -B * 0.35f, L * 0.05f};
            *slots[i] = engine(g, w, i + 1, r, len, at);
        }
    }
    // Smoke trails of a downed aircraft: the tail first, the wing tips and the body.
    const pf::Vec3 smokes[] = {{0.0f, 0.0f, -L * 0.4f}, {half * 0.8f, 0.0f, 0.0f}, {-half * 0.8f, 0.0f, 0.0f}, {}};
    Planemove::Link* smoke_slots[] = {&p->CrashSmoke1, &p->CrashSmoke2, &p->CrashSmoke3, &p->CrashSmoke4};
    for (int i = 0; i < 4; ++i) {
        pf::Object* s = g.create_object("CrashSmoke" + std::to_string(i + 1), root);
        s->set_local_position(smokes[i]);
        fire_and_smoke(g, *s, B * 1.2f);
        s->set_active(false);
        *smoke_slots[i] = s;
    }
    // A parked aircraft stands on its wheels with its trigger clear of the ground.
    if (look.parked)
        for (float x : {-B * 0.8f, B * 0.8f})
            shape(g, root, "Wheel", "Cylinder", {0.08f, 0.08f, 0.08f, 1.0f}, {x, -B * 1.1f, 0.0f}, {0.5f, 0.15f, 0.5f},
                  {0.0f, 0.0f, 90.0f});
    return root;
}

// ---------------------------------------------------------------- helicopters

// A helicopter's look: size and colour, rotors, speed and hit points, news, and whether it stands.
struct HeliLook {
    std::string_view name;
    pf::Color colour;
    float length, body;
    int rotors;
    float speed, health;
    std::string_view news;
    bool grounded;
};
constexpr HeliLook kHelis[] = {
    {n::BusinessHelicopter, {0.2f, 0.3f, 0.55f, 1.0f}, 7.0f, 1.6f, 1, 9.0f, 30.0f, "CHOPPERBUSINESS", false},
    {n::Chinook, {0.35f, 0.4f, 0.28f, 1.0f}, 12.0f, 2.2f, 2, 7.0f, 120.0f, "CHINOCK", false},
    {n::GroundedHelicopter, {0.2f, 0.3f, 0.55f, 1.0f}, 7.0f, 1.6f, 1, 0.0f, 60.0f, "CHOPPERBUSINESS", true},
};

constexpr std::string_view kRotorSpin = "RotorSpin";
void register_rotor_spin() {
    if (pf::find_animator_controller(kRotorSpin)) return;
    using K = pf::Keyframe;
    pf::AnimatorController c;
    c.default_state = "Spin";
    c.states = {{.name = "Spin",
                 .length = 0.3f,
                 .loop = true,
                 .tracks = {{.path = "",
                             .property = pf::TrackProperty::Rotation,
                             .keys = {K{0.0f, {0, 0, 0}}, K{0.1f, {0, 120, 0}}, K{0.2f, {0, 240, 0}}, K{0.3f, {0, 360, 0}}}}}}};
    pf::register_animator_controller(kRotorSpin, std::move(c));
}

pf::Object* build_helicopter(pf::Game& g, pf::Object* parent, const HeliLook& look) {
    register_rotor_spin();
    const float L = look.length, B = look.body;
    pf::Object* root = g.create_object(look.name, parent);
    root->set_tag(tag::Plane);
    root->add_component<pf::BoxCollider>(pf::Vec3(B * 2.5f, B * 3.0f, L * 1.2f))->set_trigger(true);
    kinematic_body(*root, 500.0f);
    auto* c = root->add_component<ChopperMove>();
    c->mySpeed = look.speed;
    c->PlaneHealth = look.health;
    c->GROUNDED = look.grounded;
    c->RecordNews = true;
    c->TypeOfplaneNews = std::string(look.news);
    c->Soundlevel = 0.8f;
    if (const pf::AudioClip* clip = pf::find_clip("ExplosionSmall")) c->playsound = {clip};
    // The wreck: the intact body while it flies, its pieces hidden inside.
    pf::Object* wreck = g.create_object("PlanHolder", root);
    shape(g, wreck, "Cabin", "Capsule", look.colour, {}, {B, L * 0.35f, B}, {90.0f, 0.0f, 0.0f});
    shape(g, wreck, "Boom", "Cube", look.colour, {0.0f, B * 0.2f, -L * 0.45f}, {B * 0.3f, B * 0.3f, L * 0.5f});
    shape(g, wreck, "Skids", "Cube", {0.1f, 0.1f, 0.1f, 1.0f}, {0.0f, -B * 0.6f, 0.0f}, {B * 1.1f, 0.1f, L * 0.5f});
    wreck->add_component<pf::BoxCollider>(pf::Vec3(B, B, L * 0.8f));
    kinematic_body(*wreck, 300.0f);
    auto* crash = wreck->add_component<ChopperCrash>();
    crash->set_enabled(false);
    crash->Soundlevel = 0.8f;
    if (const pf::AudioClip* clip = pf::find_clip("ExplosionBig")) crash->playsound = {clip};
    crash->CrashDebry1 = {{std::string(n::HeliDebris)}};
    crash->PlaneExplode = {{std::string(n::PlaneExplosion)}};
    crash->PlaneExplodeWATER = {{std::string(n::PlaneExplosionWater)}};
    crash->ChopperCockpit = piece(g, *wreck, "ChopperCockpit", look.colour, {0.0f, 0.0f, L * 0.3f}, {B, B, L * 0.2f});
    crash->ChopperBody = piece(g, *wreck, "ChopperBody", kWreck, {0.0f, 0.0f, 0.0f}, {B, B, L * 0.3f});
    crash->ChopperTail = piece(g, *wreck, "ChopperTail", look.colour, {0.0f, B * 0.2f, -L * 0.5f}, {B * 0.3f, B * 0.3f, L * 0.4f});
    for (const Planemove::Link* hidden : {&crash->ChopperCockpit, &crash->ChopperBody, &crash->ChopperTail})
        (*hidden)->set_active(false);
    // The freed tail breaks up when enough burning debris strikes it, or at once in a nuclear blast.
    auto* tail_break = crash->ChopperTail->add_component<DeleteObjectWhileMoving>();
    tail_break->Srapnal = {std::string(n::HeliShrapnel)};
    tail_break->Srapnal2 = {std::string(n::HeliShrapnel)};
    tail_break->Explode = {{std::string(n::HeliShrapnel)}};
    tail_break->SrapnalSpeed = 8.0f;
    tail_break->humanSpeed = 5.0f;
    // Rotors: a spinning flat disc over the cabin (two, fore and aft, on the transport), each with two
    // blade pieces that come free at the burst.
    Planemove::Link* rotor_slots[] = {&crash->ChopperBlade1, &crash->ChopperBlade2};
    for (int i = 0; i < look.rotors; ++i) {
        const float z = look.rotors == 1 ? 0.0f : (i == 0 ? L * 0.35f : -L * 0.35f);
        pf::Object* rotor = g.create_object("Rotor" + std::to_string(i + 1), wreck);
        rotor->set_local_position({0.0f, B * 0.75f, z});
        pf::Object* disc = shape(g, rotor, "Disc", "Cube", {0.15f, 0.15f, 0.15f, 0.8f}, {}, {L * 0.9f, 0.05f, 0.35f});
        disc->add_component<pf::Animator>()->set_controller(kRotorSpin);
        auto* blades = rotor->add_component<chopperBlades>();
        for (int b = 0; b < 2; ++b) {
            pf::Object* blade = g.create_object("Blade" + std::to_string(b + 1), rotor);
            shape(g, blade, "Mesh", "Cube", {0.15f, 0.15f, 0.15f, 1.0f}, {}, {L * 0.45f, 0.05f, 0.3f},
                  {0.0f, b * 90.0f, 0.0f});
            blade->add_component<pf::BoxCollider>(pf::Vec3(L * 0.45f, 0.05f, 0.3f));
            blade->add_component<pf::RigidBody>()->set_mass(10.0f);
            blade->add_component<RandomRotate>();
            blade->set_active(false);
            (b == 0 ? blades->BladePart1 : blades->BladePart2) = blade;
        }
        *rotor_slots[i] = rotor;
    }
    // Smoke that stays where the wreck burst, and the fires of the crash.
    pf::Object* particles = g.create_object("ParticalHolder", wreck);
    stream(g, *particles, "Smoke", kSmoke, 10.0f, 3.0f, B * 2.0f, -0.06f, {});
    crash->ParticalHolder = particles;
    const pf::Vec3 fires[] = {{0.0f, B * 0.5f, L * 0.2f}, {0.0f, B * 0.3f, 0.0f}, {0.0f, B * 0.3f, -L * 0.3f}};
    Planemove::Link* fire_slots[] = {&c->Fire1, &c->Fire2, &c->Fire3};
    for (int i = 0; i < 3; ++i) {
        pf::Object* f = g.create_object("Fire" + std::to_string(i + 1), wreck);
        f->set_local_position(fires[i]);
        fire_and_smoke(g, *f, B * 1.3f);
        *fire_slots[i] = f;
    }
    // What a touch on the helicopter aims the guns at, and its aiming spot: both fall with the wreck
    // and go with it at the burst.
    aim_parts(g, *wreck, *wreck, look.name, {B * 2.0f, B * 1.5f, L});
    c->PlanHolder = wreck;
    return root;
}

// The jets of a formation: the aircraft's look without behaviour or colliders.
pf::Object* build_formation(pf::Game& g, pf::Object* parent) {
    const Look& f = kLooks[3];
    pf::Object* o = g.create_object(n::FighterFormation, parent);
    const pf::Vec3 slots[] = {{0.0f, 0.0f, 0.0f}, {-14.0f, -2.0f, -12.0f}, {14.0f, -2.0f, -12.0f}};
    for (const pf::Vec3& at : slots) {
        pf::Object* jet = g.create_object("Jet", o);
        jet->set_local_position(at);
        shape(g, jet, "Fuselage", "Capsule", f.colour, {}, {f.body, f.length * 0.5f, f.body}, {90.0f, 0.0f, 0.0f});
        shape(g, jet, "Wings", "Cube", f.colour, {0.0f, 0.0f, -0.5f}, {f.span, 0.12f, f.length * 0.3f});
        shape(g, jet, "Fin", "Cube", f.colour, {0.0f, 0.8f, -f.length * 0.4f}, {0.12f, 1.2f, 1.2f});
        pf::Object* plume = g.create_object("Plume", jet);
        plume->set_local_position({0.0f, 0.0f, -f.length * 0.5f});
        auto* trail = plume->add_component<pf::TrailRenderer>();
        trail->time = 2.0f;
        trail->start_width = 0.6f;
        trail->start_color = kContrail;
        trail->end_color = pf::Color{kContrail.r, kContrail.g, kContrail.b, 0.0f};
    }
    return o;
}

// Debris: dark tumbling bits that come to rest, gone after a while.
constexpr double kDebrisLife = 12.0, kExplosionLife = 5.0;
pf::Object* build_debris(pf::Game& g, pf::Object* parent) {
    pf::Object* o = g.create_object(n::PlaneDebris, parent);
    auto* ps = o->add_component<pf::ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.1f;
    ps->emission_rate = 16.0f / ps->duration;
    ps->max_particles = 32;
    ps->start_color = kWreck;
    ps->start_lifetime = pf::MinMax(6.0f, 10.0f);
    ps->start_speed = pf::MinMax(4.0f, 9.0f);
    ps->start_size = pf::MinMax(0.3f, 0.8f);
    ps->gravity_modifier = 1.0f;
    ps->shape_angle = 70.0f;
    ps->collision_enabled = true;
    ps->collision_bounce = 0.2f;
    ps->collision_lifetime_loss = 0.0f;
    g.destroy(o, kDebrisLife);
    return o;
}

// A helicopter's burst: dark bits as a plane's, and four burning pieces thrown out; each explodes where
// it strikes the ground (PlaneCrash), two at every contact with the ground, a building, water or a roof
// (PlaneHitG). The pieces are tagged "AAplane": they wear down the breakable tail they strike.
constexpr float kHeliPieceLife = 6.0f, kHeliPieceSink = 3.0f;
pf::Object* build_heli_debris(pf::Game& g, pf::Object* parent) {
    pf::Object* o = build_debris(g, parent);
    o->set_name(n::HeliDebris);
    const pf::Vec3 throws[] = {{6.0f, 7.0f, 2.0f}, {-5.0f, 8.0f, -3.0f}, {2.0f, 9.0f, -6.0f}, {-3.0f, 6.0f, 5.0f}};
    for (int i = 0; i < 4; ++i) {
        pf::Object* p = g.create_object("HeliDebrisPiece" + std::to_string(i + 1), o);
        p->set_tag(tag::AAplane);
        p->set_local_position(throws[i] * 0.15f);
        const pf::Vec3 size{0.6f, 0.3f, 0.9f};
        shape(g, p, "Mesh", "Cube", kWreck, {}, size);
        p->add_component<pf::BoxCollider>(size)->set_material(res::PhysicMaterials_Crash);
        // Feels what it strikes: a trigger a little larger than the piece.
        pf::Object* feel = g.create_object("Feel", p);
        feel->add_component<pf::BoxCollider>(size * 1.4f)->set_trigger(true);
        auto* b = p->add_component<pf::RigidBody>();
        b->set_mass(15.0f);
        b->set_velocity(throws[i]);
        pf::Object* burn = g.create_object("Fire", p);
        fire_and_smoke(g, *burn, 0.3f);
        auto* crash = p->add_component<PlaneCrash>();
        crash->Explosion2 = {std::string(n::PlaneExplosion)};
        crash->Explosion22 = {std::string(n::PlaneDebris)};
        crash->timeLeft = kHeliPieceLife;
        crash->destroyTime = kHeliPieceSink;
        if (i % 2 == 0) p->add_component<PlaneHitG>()->PlaneExp = {{std::string(n::PlaneExplosion)}};
    }
    return o;
}

// A bit of a broken tail: it sinks after a while and explodes on the ground.
pf::Object* build_heli_shrapnel(pf::Game& g, pf::Object* parent) {
    pf::Object* o = g.create_object(n::HeliShrapnel, parent);
    const pf::Vec3 size{0.4f, 0.2f, 0.5f};
    shape(g, o, "Mesh", "Cube", kWreck, {}, size);
    o->add_component<pf::BoxCollider>(size)->set_material(res::PhysicMaterials_Crash);
    pf::Object* feel = g.create_object("Feel", o);
    feel->add_component<pf::BoxCollider>(size * 1.5f)->set_trigger(true);
    o->add_component<pf::RigidBody>()->set_mass(5.0f);
    auto* crash = o->add_component<PlaneCrash>();
    crash->Explosion22 = {std::string(n::PlaneDebris)};
    crash->destroyTime = kHeliPieceSink;
    return o;
}

pf::Object* build_explosion(pf::Game& g, pf::Object* parent, bool water) {
    pf::Object* o = g.create_object(water ? n::PlaneExplosionWater : n::PlaneExplosion, parent);
    add_explosion_look(g, *o, {water ? 4.0f : 7.0f, water ? kSplash : kFlame, water ? "PlaneSplashBall" : "PlaneFireball",
                               kExplosionLife, false});
    if (water) {
        pf::Object* spray = stream(g, *o, "Spray", kSplash, 60.0f, 1.5f, 1.2f, 1.0f, {});
        spray->get_component<pf::ParticleSystem>()->duration = 0.5f;
        spray->get_component<pf::ParticleSystem>()->looping = false;
    }
    g.destroy(o, kExplosionLife);
    return o;
}

// ---------------------------------------------------------------- animations

// A formation crosses the map diagonally below the bomber (the main view looks down from above it)
// and comes round again; the fly-by once in 12 s.
void register_controllers() {
    using K = pf::Keyframe;
    struct Pass {
        std::string_view name;
        std::vector<K> position;
        pf::Vec3 heading;  // euler degrees
        float length;
        bool loop;
    };
    const Pass passes[] = {
        {n::FormationPassWest, {K{0.0f, {-420.0f, 32.0f, -260.0f}}, K{30.0f, {380.0f, 32.0f, 420.0f}}}, {0.0f, 50.0f, 0.0f},
         40.0f, true},
        {n::FormationPassEast, {K{0.0f, {420.0f, 36.0f, -200.0f}}, K{28.0f, {-380.0f, 36.0f, 440.0f}}},
         {0.0f, 309.0f, 0.0f}, 36.0f, true},
        {n::FighterFlyBy, {K{0.0f, {-360.0f, 30.0f, 60.0f}}, K{12.0f, {360.0f, 30.0f, 60.0f}}}, {0.0f, 90.0f, 0.0f}, 12.0f,
         false},
    };
    for (const Pass& pass : passes) {
        if (pf::find_animator_controller(pass.name)) continue;
        pf::AnimatorController c;
        c.default_state = "Cross";
        c.states = {{.name = "Cross",
                     .length = pass.length,
                     .loop = pass.loop,
                     .tracks = {{.path = "", .property = pf::TrackProperty::Position, .keys = pass.position},
                                {.path = "",
                                 .property = pf::TrackProperty::Rotation,
                                 .keys = {K{0.0f, pass.heading}, K{pass.length, pass.heading}}}}}};
        pf::register_animator_controller(pass.name, std::move(c));
    }
    // The spawner's scene events: a drone, a cargo plane, a transport helicopter crossing from the side,
    // a jet, then a helicopter over the map (the helicopters after the airliner episode of 20-30 s).
    if (!pf::find_animator_controller(n::AirTrafficEvents)) {
        pf::AnimatorController c;
        c.default_state = "Traffic";
        c.states = {{.name = "Traffic",
                     .length = 60.0f,
                     .loop = false,
                     .events = {{12.0f, "SpawnDrones1"},
                                {30.0f, "SpawnCargoPlanes1"},
                                {40.0f, "SpawnChinookSide"},
                                {48.0f, "SpawnJet1"},
                                {54.0f, "SpawnChoppers1"}}}};
        pf::register_animator_controller(n::AirTrafficEvents, std::move(c));
    }
}

}  // namespace

void check_aircraft_template(const pf::TemplateBuilder& build, std::string_view name) {
    pf::Game scratch;
    scratch.begin_batch();  // no created calls: only the parts are looked at
    pf::Object* root = build(scratch, nullptr);
    std::string kind = "Planemove", lack = "Planemove";
    if (const Planemove* p = root ? root->get_component<Planemove>() : nullptr) {
        lack = p->missing_link();
    } else if (const ChopperMove* c = root ? root->get_component<ChopperMove>() : nullptr) {
        kind = "ChopperMove";
        lack = c->missing_link();
    }
    if (!lack.empty())
        throw pf::ContentError("template \"" + std::string(name) + "\": " + kind + " needs " + lack + ", which it lacks");
}

void register_air_traffic(pf::Game& game) {
    register_controllers();
    for (const Look& look : kLooks) {
        pf::TemplateBuilder build = [&look](pf::Game& g, pf::Object* parent) { return build_aircraft(g, parent, look); };
        check_aircraft_template(build, look.name);
        game.register_template(look.name, std::move(build));
    }
    for (const HeliLook& look : kHelis) {
        pf::TemplateBuilder build = [&look](pf::Game& g, pf::Object* parent) { return build_helicopter(g, parent, look); };
        check_aircraft_template(build, look.name);
        game.register_template(look.name, std::move(build));
    }
    game.register_template(n::FighterFormation, build_formation);
    game.register_template(n::PlaneDebris, build_debris);
    game.register_template(n::HeliDebris, build_heli_debris);
    game.register_template(n::HeliShrapnel, build_heli_shrapnel);
    game.register_template(n::PlaneExplosion, [](pf::Game& g, pf::Object* p) { return build_explosion(g, p, false); });
    game.register_template(n::PlaneExplosionWater, [](pf::Game& g, pf::Object* p) { return build_explosion(g, p, true); });
}

}  // namespace content
