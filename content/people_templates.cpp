#include "content/people_templates.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "content/air_defence_objects.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/BlastRotation.hpp"
#include "destruction/DestroyObjectTimer.hpp"
#include "destruction/FlyShaddow.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/clip.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/assets.hpp"
#include "platform/render/renderer.hpp"
#include "world/AirStrike.hpp"
#include "world/BirdFly.hpp"
#include "world/Crowdcontrol.hpp"
#include "world/FlamingoDie.hpp"
#include "world/HightHit.hpp"
#include "world/NPCcontrol.hpp"
#include "world/PlayRandomAnim.hpp"
#include "world/TurretFireAA.hpp"

namespace content {
namespace {

using pf::Vec3;

// ---- materials (look: civilians in varied bright shirts, soldiers olive, farmers brown; chickens white,
// pigs pink, flamingos pink on thin legs, birds dark; shadows dark translucent discs)
struct Paint {
    std::string_view name;
    pf::Color colour;
};
constexpr std::array<Paint, 18> kPaints{{
    {"PersonSkin", {0.78f, 0.58f, 0.46f, 1.0f}},  // kept apart from the tracers' warm white
    {"PersonTrousers", {0.2f, 0.22f, 0.3f, 1.0f}},
    {"ShirtRed", {0.85f, 0.2f, 0.22f, 1.0f}},  // no orange: a player reads orange as fire
    {"ShirtYellow", {0.95f, 0.9f, 0.4f, 1.0f}},
    {"ShirtCyan", {0.2f, 0.8f, 0.9f, 1.0f}},
    {"ShirtMagenta", {0.9f, 0.25f, 0.6f, 1.0f}},
    {"ShirtLime", {0.55f, 0.9f, 0.25f, 1.0f}},
    {"FarmerBrown", {0.5f, 0.33f, 0.18f, 1.0f}},
    {"SoldierOlive", {0.36f, 0.4f, 0.2f, 1.0f}},
    {"GunMetal", {0.15f, 0.15f, 0.16f, 1.0f}},
    {"StrawBale", {0.78f, 0.6f, 0.28f, 1.0f}},
    {"ChickenWhite", {0.96f, 0.96f, 0.92f, 1.0f}},
    {"PigPink", {0.95f, 0.65f, 0.7f, 1.0f}},
    {"FlamingoPink", {0.97f, 0.45f, 0.6f, 1.0f}},
    {"BirdDark", {0.12f, 0.12f, 0.14f, 1.0f}},
    {"PeopleShadow", {0.0f, 0.0f, 0.0f, 0.45f}},
    {"CrowdPeople1", {0.85f, 0.55f, 0.35f, 1.0f}},
    {"CrowdPeople2", {0.35f, 0.45f, 0.75f, 1.0f}},
}};
constexpr std::array<std::string_view, 5> kShirts{"ShirtRed", "ShirtYellow", "ShirtCyan", "ShirtMagenta",
                                                  "ShirtLime"};

void define_paints() {
    for (const Paint& p : kPaints)
        if (!pf::has_material(p.name))
            pf::define_material(pf::Material(std::string(p.name), p.colour, {}, p.colour.a < 1.0f ? 3000 : 2000));
}

// ---- sounds
struct Clip {
    std::string_view name;
    double length;
};
constexpr std::string_view kRifleClip = "RifleShot";
constexpr std::array<Clip, 8> kClips{{
    {"DeathCry1", 0.9}, {"DeathCry2", 1.1}, {"Scream1", 1.4}, {"Scream2", 1.7},
    {"CrowdCry", 2.0},  {"Cluck", 0.5},     {"Squeal", 0.8},  {kRifleClip, 0.3},
}};
std::vector<const pf::AudioClip*> clips(std::initializer_list<std::string_view> names) {
    std::vector<const pf::AudioClip*> out;
    for (std::string_view n : names)
        if (const pf::AudioClip* c = pf::find_clip(n, false)) out.push_back(c);
    return out;
}

// ---- animation: the body's states, switched by the seven bools people set
constexpr std::string_view kPersonBody = "PersonBody", kAnimalBody = "AnimalBody";
constexpr std::string_view kFlamingoBody = "FlamingoBody", kBirdBody = "BirdBody";
constexpr std::array<std::string_view, 7> kBodyBools{"Running", "Panic", "Climb", "Dive", "Onfire", "Obstical",
                                                     "Shitting"};

// A swing of a limb about x between two angles over a looping state.
pf::Track swing(std::string_view path, float from, float to, float length, Vec3 rest = Vec3(0.0f)) {
    return {.path = std::string(path),
            .property = pf::TrackProperty::Rotation,
            .keys = {{0.0f, rest + Vec3(from, 0, 0)}, {length * 0.5f, rest + Vec3(to, 0, 0)}, {length, rest + Vec3(from, 0, 0)}}};
}

// The state of each bool and the one that wins when several are on comes first in this table.
struct BodyState {
    std::string_view state, when;
    float legs, arms, length;  // swing amplitudes (degrees) and cycle
    float arms_up;             // arms raised (degrees)
};
constexpr std::array<BodyState, 7> kBodyStates{{
    {"Climb", "Climb", 35, 60, 0.6f, -150},
    {"Onfire", "Onfire", 40, 80, 0.3f, -120},
    {"Dive", "Dive", 20, 50, 0.8f, -170},
    {"Panic", "Panic", 45, 40, 0.35f, -160},
    {"Shitting", "Shitting", 45, 70, 0.3f, -20},
    {"Obstical", "Obstical", 10, 10, 1.0f, -60},
    {"Run", "Running", 40, 40, 0.55f, 0},
}};

void register_body_controllers() {
    if (pf::find_animator_controller(kPersonBody)) return;
    pf::AnimatorController person;
    person.default_state = "Idle";
    person.states.push_back({.name = "Idle", .length = 1.0f, .loop = true});
    for (std::string_view b : kBodyBools) person.parameters.push_back({std::string(b), false});
    for (const BodyState& s : kBodyStates) {
        pf::AnimationClip c{.name = std::string(s.state), .length = s.length, .loop = true};
        c.tracks = {swing("LeftLeg", -s.legs, s.legs, s.length), swing("RightLeg", s.legs, -s.legs, s.length),
                    swing("LeftArm", s.arms_up + s.arms, s.arms_up - s.arms, s.length),
                    swing("RightArm", s.arms_up - s.arms, s.arms_up + s.arms, s.length)};
        person.states.push_back(std::move(c));
    }
    // A state holds while its bool is on; the first bool on (table order) picks the state.
    for (std::size_t i = 0; i < kBodyStates.size(); ++i) {
        pf::Transition t{.to = std::string(kBodyStates[i].state), .blend = 0.15f};
        for (std::size_t j = 0; j < i; ++j) t.conditions.push_back({std::string(kBodyStates[j].when), false});
        t.conditions.push_back({std::string(kBodyStates[i].when), true});
        person.transitions.push_back(std::move(t));
        pf::Transition back{.from = std::string(kBodyStates[i].state), .to = "Idle", .blend = 0.15f};
        back.conditions.push_back({std::string(kBodyStates[i].when), false});
        person.transitions.push_back(std::move(back));
    }
    pf::register_animator_controller(kPersonBody, person);

    // Animals bob while they run and shake while frightened.
    pf::AnimatorController animal;
    animal.default_state = "Idle";
    for (std::string_view b : kBodyBools) animal.parameters.push_back({std::string(b), false});
    auto bob = [](std::string_view name, float height, float length) {
        return pf::AnimationClip{.name = std::string(name), .length = length, .loop = true,
                                 .tracks = {{.path = "Body", .property = pf::TrackProperty::Position,
                                             .keys = {{0.0f, Vec3(0, 0, 0)}, {length * 0.5f, Vec3(0, height, 0)},
                                                      {length, Vec3(0, 0, 0)}}}}};
    };
    animal.states = {bob("Idle", 0.02f, 1.2f), bob("Run", 0.12f, 0.3f), bob("Shitting", 0.2f, 0.15f)};
    animal.transitions = {{.to = "Shitting", .conditions = {{"Shitting", true}}},
                          {.to = "Run", .conditions = {{"Shitting", false}, {"Running", true}}},
                          {.to = "Idle", .conditions = {{"Shitting", false}, {"Running", false}}}};
    pf::register_animator_controller(kAnimalBody, animal);

    // The flamingo: three idles (head down to feed, preening, standing tall) and the death fall.
    auto neck = [](std::string_view name, float tilt, float length) {
        return pf::AnimationClip{.name = std::string(name), .length = length, .loop = true,
                                 .tracks = {swing("Neck", 0.0f, tilt, length)}};
    };
    pf::AnimatorController flamingo;
    flamingo.default_state = "Stand";
    flamingo.parameters = {{"FlamingoDie", false}};
    flamingo.states = {neck("Feed", 70.0f, 3.0f), neck("Preen", 35.0f, 1.5f), neck("Stand", 10.0f, 2.5f),
                       {.name = "Die", .length = 0.8f, .tracks = {{.path = "Neck", .property = pf::TrackProperty::Rotation,
                                                                   .keys = {{0.0f, Vec3(0.0f)}, {0.8f, Vec3(100, 0, 0)}}}}}};
    flamingo.transitions = {{.to = "Die", .conditions = {{"FlamingoDie", true}}}};
    pf::register_animator_controller(kFlamingoBody, flamingo);

    pf::AnimatorController bird;
    bird.default_state = "Fly";
    bird.parameters = {{"FlamingoDie", false}};
    bird.states = {{.name = "Fly", .length = 0.4f, .loop = true,
                    .tracks = {{.path = "LeftWing", .property = pf::TrackProperty::Rotation,
                                .keys = {{0.0f, Vec3(0, 0, 30)}, {0.2f, Vec3(0, 0, -30)}, {0.4f, Vec3(0, 0, 30)}}},
                               {.path = "RightWing", .property = pf::TrackProperty::Rotation,
                                .keys = {{0.0f, Vec3(0, 0, -30)}, {0.2f, Vec3(0, 0, 30)}, {0.4f, Vec3(0, 0, -30)}}}}},
                   {.name = "Die", .length = 0.5f}};
    bird.transitions = {{.to = "Die", .conditions = {{"FlamingoDie", true}}}};
    pf::register_animator_controller(kBirdBody, bird);
}

// ---- crowd meshes: a group of standing figures (a box body and a box head each), eight layouts
constexpr int kCrowdLooks = 8;
std::string crowd_mesh(int look) { return "CrowdMesh" + std::to_string(look); }

void add_box(std::vector<Vec3>& pos, std::vector<std::uint32_t>& idx, Vec3 centre, Vec3 size) {
    const auto base = static_cast<std::uint32_t>(pos.size());
    const Vec3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i)
        pos.push_back(centre + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    constexpr std::array<std::uint32_t, 36> faces{0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                                  2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    for (std::uint32_t f : faces) idx.push_back(base + f);
}

void define_crowd_meshes() {
    for (int look = 1; look <= kCrowdLooks; ++look) {
        if (pf::has_mesh(crowd_mesh(look))) continue;
        std::vector<Vec3> pos;
        std::vector<std::uint32_t> idx;
        // A fixed scatter per look (no game draws): 9 to 16 figures over a 6 x 6 square.
        std::uint32_t h = 2654435761u * static_cast<std::uint32_t>(look);
        auto next = [&h] {
            h ^= h << 13;
            h ^= h >> 17;
            h ^= h << 5;
            return static_cast<float>(h % 1000u) / 1000.0f;
        };
        const int figures = 8 + look;
        for (int i = 0; i < figures; ++i) {
            const float x = next() * 5.4f - 2.7f, z = next() * 5.4f - 2.7f, tall = 1.6f + next() * 0.3f;
            add_box(pos, idx, {x, tall * 0.4f, z}, {0.45f, tall * 0.8f, 0.3f});
            add_box(pos, idx, {x, tall * 0.9f, z}, {0.28f, 0.28f, 0.28f});
        }
        pf::define_mesh(crowd_mesh(look), std::move(pos), std::move(idx));
    }
}

// ---- building blocks
pf::Object* shape(pf::Game& g, std::string_view name, pf::Object* parent, std::string_view mesh, std::string_view paint,
                  Vec3 at, Vec3 size) {
    pf::Object* o = g.create_object(name, parent);
    o->set_local_position(at);
    o->set_local_scale(size);
    auto* r = o->add_component<pf::MeshRenderer>();
    r->set_mesh(mesh);
    r->set_shared_material(pf::find_material(paint));
    return o;
}

// A ragdoll part: its shape, a box collider that is off while the person lives, and a rigid body.
pf::Object* limb(pf::Game& g, std::string_view name, pf::Object& person, std::string_view mesh, std::string_view paint,
                 Vec3 at, Vec3 size, float mass) {
    pf::Object* o = shape(g, name, &person, mesh, paint, at, size);
    o->set_layer(::layer_index(layer::ADFHum));
    o->add_component<pf::BoxCollider>()->set_enabled(false);
    auto* body = o->add_component<pf::RigidBody>();
    body->set_mass(mass);
    body->set_kinematic(true);
    return o;
}

// Something held in the hands: kinematic while held, its collider off until it is dropped.
pf::Object* held(pf::Game& g, std::string_view name, pf::Object& person, std::string_view mesh, std::string_view paint,
                 Vec3 at, Vec3 size) {
    pf::Object* o = shape(g, name, &person, mesh, paint, at, size);
    o->add_component<pf::BoxCollider>()->set_enabled(false);
    auto* body = o->add_component<pf::RigidBody>();
    body->set_mass(4.0f);
    body->set_kinematic(true);
    return o;
}

void shadow(pf::Game& g, pf::Object& owner, float size) {
    shape(g, "Shadow", &owner, "Cylinder", "PeopleShadow", {0.0f, 0.03f, 0.0f}, {size, 0.01f, size})
        ->add_component<FlyShaddow>();
}

// The root every person and farm animal shares: tag and layer "NPC", its own collider and rigid body.
pf::Object* npc_root(pf::Game& g, std::string_view name, pf::Object* parent, Vec3 size, float mass) {
    pf::Object* o = g.create_object(name, parent);
    o->set_tag(tag::NPC);
    o->set_layer(::layer_index(layer::NPC));
    auto* box = o->add_component<pf::BoxCollider>(size);
    box->set_center({0.0f, size.y * 0.5f, 0.0f});
    auto* body = o->add_component<pf::RigidBody>();
    body->set_mass(mass);
    body->set_freeze_rotation(true);  // people stay upright
    return o;
}

// What people's look-ahead ray sees: other people and the obstacles of the map.
constexpr pf::LayerMask kLookAhead = pf::layer_bit(::layer_index(layer::NPC)) | pf::layer_bit(::layer_index(layer::Default));

enum class Load { None, Bale, Rifle, Launcher };

// A soldier's rifle: raised 50 degrees (its rounds climb toward the bomber's height ahead of him), its
// range reaching the bomber's height (45) from about 33 units off, its rounds the enemy's gatling
// tracers.
constexpr pf::Vec3 kRifleSize{0.08f, 0.1f, 0.8f};
constexpr float kRifleRaised = -50.0f;
constexpr float kRifleRange = 55.0f;
constexpr float kRifleRoundSpeed = 60.0f;
struct PersonKind {
    std::string_view name, shirt;
    bool civ, mil;
    Load load;
    float speed;
};
constexpr std::array<PersonKind, 4> kPeople{{
    {Civilian, "", true, false, Load::None, 3.0f},
    {Farmer, "FarmerBrown", true, false, Load::Bale, 2.8f},
    {Soldier, "SoldierOlive", false, true, Load::Rifle, 3.2f},
    {StingerSoldier, "SoldierOlive", false, true, Load::Launcher, 3.2f},
}};

pf::Object* build_person(pf::Game& g, pf::Object* parent, const PersonKind& k) {
    static std::size_t next_shirt = 0;  // civilians take the bright shirts in turn
    const std::string_view shirt = k.shirt.empty() ? kShirts[next_shirt++ % kShirts.size()] : k.shirt;
    pf::Object* o = npc_root(g, k.name, parent, {0.6f, 1.8f, 0.6f}, 70.0f);
    o->add_component<pf::Animator>()->set_controller(kPersonBody);
    pf::Object* torso = limb(g, "Torso", *o, "Capsule", shirt, {0, 1.15f, 0}, {0.5f, 0.45f, 0.35f}, 30.0f);
    auto* height = torso->add_component<HightHit>();
    height->set_enabled(false);
    pf::Object* head = limb(g, "Head", *o, "Sphere", "PersonSkin", {0, 1.62f, 0}, Vec3(0.32f), 5.0f);
    pf::Object* hips = limb(g, "Hips", *o, "Cube", "PersonTrousers", {0, 0.8f, 0}, {0.45f, 0.2f, 0.3f}, 10.0f);
    pf::Object* left_leg = limb(g, "LeftLeg", *o, "Cube", "PersonTrousers", {-0.12f, 0.38f, 0}, {0.18f, 0.7f, 0.2f}, 10.0f);
    pf::Object* right_leg = limb(g, "RightLeg", *o, "Cube", "PersonTrousers", {0.12f, 0.38f, 0}, {0.18f, 0.7f, 0.2f}, 10.0f);
    pf::Object* left_arm = limb(g, "LeftArm", *o, "Cube", shirt, {-0.33f, 1.1f, 0}, {0.14f, 0.6f, 0.14f}, 4.0f);
    pf::Object* right_arm = limb(g, "RightArm", *o, "Cube", shirt, {0.33f, 1.1f, 0}, {0.14f, 0.6f, 0.14f}, 4.0f);
    shadow(g, *o, 0.9f);

    auto* n = o->add_component<NPCcontrol>();
    n->Civl = k.civ;
    n->Milit = k.mil;
    n->Human = true;
    n->Min = 0.9f;
    n->Max = 1.1f;
    n->mySpeed = k.speed;
    n->Maskedlayers = kLookAhead;
    n->AnimatorPeople = o;
    n->Torso = torso;
    n->LeftLeg = left_leg;
    n->RightLeg = right_leg;
    n->LeftArm = left_arm;
    n->RightArm = right_arm;
    n->ExtraCollider1 = head;
    n->ExtraCollider2 = hips;
    n->HeightOB = torso;
    n->SkinMeshBody = torso;
    n->Part1 = "Capsule";  // whole
    n->Part2 = "Cylinder";  // torn
    n->Part3 = "Cube";      // in pieces
    n->BODYpart = {{std::string(BodyPartArm)}, {std::string(BodyPartLeg)}};
    n->FireBit = {std::string(res::FireBit1)};
    n->DeathSound = clips({"DeathCry1", "DeathCry2"});
    n->ShittingSound = clips({"Scream1", "Scream2"});
    n->CloseGunfire = clips({"GunShot"});
    n->Soundlevel = 0.8f;
    switch (k.load) {
        case Load::None: break;
        case Load::Bale:
            n->DropObject = held(g, "Bale", *o, "Cube", "StrawBale", {0, 1.05f, 0.4f}, {0.6f, 0.4f, 0.4f});
            break;
        case Load::Rifle: {
            // Named as the sweep knows a gun, so the sweep arms it. Held up at the sky; its trigger is the
            // range in which the bomber draws its bursts, on the rifle's own kinematic body (so the range's
            // events stay the gun's) and on the guns' range layer, which meets the bomber and the sweep
            // alone (the town's parts, people, rounds and blasts pass through the range). The rifle's
            // own box, for when it is dropped, is on a layer no ray looks at but the ground meets.
            pf::Object* rifle = g.create_object(obj::cmp::TurretFireAA, o);
            rifle->set_local_position({0.25f, 1.2f, 0.3f});
            rifle->set_local_euler({kRifleRaised, 0.0f, 0.0f});
            rifle->set_layer(::layer_index(layer::GunRange));
            pf::Object* stock = shape(g, "Shape", rifle, "Cube", "GunMetal", {}, kRifleSize);
            stock->set_layer(::layer_index(layer::Ignore_Raycast));
            stock->add_component<pf::BoxCollider>()->set_enabled(false);  // until dropped
            auto* body = rifle->add_component<pf::RigidBody>();
            body->set_mass(4.0f);
            body->set_kinematic(true);
            rifle->add_component<pf::SphereCollider>(kRifleRange)->set_trigger(true);
            auto* gun = rifle->add_component<TurretFireAA>();
            gun->AK47 = true;
            gun->projectile = {std::string(air_defence_names::EnemyRoundGatling)};
            gun->projectileSpeed = kRifleRoundSpeed;
            gun->FireShellSound = pf::find_clip(kRifleClip, false);
            gun->Soundlevel = 0.7f;
            n->AK47 = true;
            n->AK = rifle;
            n->DropObject = rifle;
            break;
        }
        case Load::Launcher: {
            // The launcher on the shoulder, pointing ahead; the missile in its muzzle points the same way,
            // so that it leaves it flying ahead and turns for the bomber (the look of each on a child).
            pf::Object* tube = g.create_object("Launcher", o);
            tube->set_local_position({0.25f, 1.55f, 0.0f});
            shape(g, "Tube", tube, "Cylinder", "SoldierOlive", {}, {0.14f, 0.6f, 0.14f})->set_local_euler({90.0f, 0.0f, 0.0f});
            tube->add_component<pf::BoxCollider>(pf::Vec3(0.14f, 0.14f, 1.2f))->set_enabled(false);
            auto* held_body = tube->add_component<pf::RigidBody>();
            held_body->set_mass(4.0f);
            held_body->set_kinematic(true);
            pf::Object* missile = g.create_object("MissileStinger", tube);
            missile->set_local_position({0.0f, 0.0f, 0.6f});
            shape(g, "Shape", missile, "Capsule", "GunMetal", {}, {0.09f, 0.25f, 0.09f})->set_local_euler({90.0f, 0.0f, 0.0f});
            missile->add_component<pf::BoxCollider>(pf::Vec3(0.1f, 0.1f, 0.5f))->set_enabled(false);
            // In flight it is moved as a kinematic body, and a proximity fuse meets the bomber (or the
            // ground) before its box does: a bodiless box moved into the bomber stood in its way like a
            // wall and stopped it dead, without ever going off.
            auto* flight = missile->add_component<pf::RigidBody>();
            flight->set_kinematic(true);
            flight->set_use_gravity(false);
            g.create_object("Fuse", missile)->add_component<pf::SphereCollider>(1.2f)->set_trigger(true);
            missile->add_component<AirStrike>();
            missile->set_active(false);
            n->MissileArmed2 = true;
            n->DropObject = tube;
            n->MissileStinger = missile;
            break;
        }
    }
    return o;
}

struct AnimalKind {
    std::string_view name, paint;
    bool chicken;
    Vec3 size;
    float mass, speed;
};
constexpr std::array<AnimalKind, 2> kAnimals{{
    {Chicken, "ChickenWhite", true, {0.35f, 0.4f, 0.45f}, 2.0f, 2.0f},
    {Pig, "PigPink", false, {0.6f, 0.6f, 1.1f}, 60.0f, 2.5f},
}};

pf::Object* build_animal(pf::Game& g, pf::Object* parent, const AnimalKind& k) {
    pf::Object* o = npc_root(g, k.name, parent, k.size, k.mass);
    o->add_component<pf::Animator>()->set_controller(kAnimalBody);
    pf::Object* body = g.create_object("Body", o);
    shape(g, "Trunk", body, k.chicken ? "Sphere" : "Cube", k.paint, {0, k.size.y * 0.55f, 0}, k.size * 0.9f);
    shape(g, "Head", body, k.chicken ? "Sphere" : "Cube", k.paint, {0, k.size.y * 0.85f, k.size.z * 0.5f},
          Vec3(k.size.x * 0.55f));
    shadow(g, *o, k.size.z * 1.2f);
    auto* n = o->add_component<NPCcontrol>();
    n->Chicken = k.chicken;
    n->Pig = !k.chicken;
    n->Human = k.chicken;  // a chicken walks at the human factor
    n->Min = 0.9f;
    n->Max = 1.2f;
    n->mySpeed = k.speed;
    n->Maskedlayers = kLookAhead;
    n->AnimatorPeople = o;
    n->DeathSound = clips({k.chicken ? "Cluck" : "Squeal"});
    n->ShittingSound = n->DeathSound;
    n->Soundlevel = 0.6f;
    return o;
}

pf::Object* build_crowd(pf::Game& g, pf::Object* parent) {
    pf::Object* o = g.create_object(Crowd, parent);
    o->set_tag(tag::NPC);
    o->set_layer(::layer_index(layer::NPC));
    auto* box = o->add_component<pf::BoxCollider>(Vec3(6.0f, 1.8f, 6.0f));
    box->set_center({0.0f, 0.9f, 0.0f});
    o->add_component<pf::RigidBody>()->set_kinematic(true);
    auto* r = o->add_component<pf::MeshRenderer>();
    r->set_mesh(crowd_mesh(1));
    r->set_shared_material(pf::find_material("CrowdPeople1"));
    auto* c = o->add_component<Crowdcontrol>();
    for (int look = 1; look <= kCrowdLooks; ++look) c->CrowdMeshes.push_back(crowd_mesh(look));
    c->PeopleTexture2 = "CrowdPeople2";
    c->DeathSound = clips({"CrowdCry", "DeathCry1"});
    c->Soundlevel = 1.0f;
    return o;
}

// The flamingo: pink body on thin legs with a neck that feeds and preens; tag "Nature".
pf::Object* build_flamingo(pf::Game& g, pf::Object* parent) {
    pf::Object* o = g.create_object(Flamingo, parent);
    o->set_tag(tag::Nature);
    auto* box = o->add_component<pf::BoxCollider>(Vec3(0.6f, 1.4f, 0.8f));
    box->set_center({0.0f, 0.8f, 0.0f});
    o->add_component<pf::SphereCollider>(1.2f)->set_trigger(true);  // rounds and the ground reach the idle
    o->add_component<pf::RigidBody>()->set_kinematic(true);
    shape(g, "LegL", o, "Cube", "FlamingoPink", {-0.08f, 0.4f, 0}, {0.05f, 0.8f, 0.05f});
    shape(g, "LegR", o, "Cube", "FlamingoPink", {0.08f, 0.4f, 0}, {0.05f, 0.8f, 0.05f});
    shape(g, "Body", o, "Sphere", "FlamingoPink", {0, 1.0f, 0}, {0.45f, 0.4f, 0.7f});
    pf::Object* neck = g.create_object("Neck", o);
    neck->set_local_position({0.0f, 1.1f, 0.25f});
    shape(g, "NeckShape", neck, "Cube", "FlamingoPink", {0, 0.3f, 0}, {0.06f, 0.6f, 0.06f});
    shape(g, "Head", neck, "Sphere", "FlamingoPink", {0, 0.62f, 0.05f}, Vec3(0.14f));
    o->add_component<pf::Animator>()->set_controller(kFlamingoBody);
    o->add_component<BlastRotation>()->set_enabled(false);
    o->add_component<FlamingoDie>();
    auto* idle = o->add_component<PlayRandomAnim>();
    idle->PlayClip1 = "Feed";
    idle->PlayClip2 = "Preen";
    idle->PlayClip3 = "Stand";
    idle->GroundSplat = {std::string(res::BloodSplatHTS)};
    return o;
}

// A dark bird with flapping wings, flying for the map's exit points.
pf::Object* build_bird(pf::Game& g, pf::Object* parent) {
    pf::Object* o = g.create_object(Bird, parent);
    o->set_tag(tag::Nature);
    o->add_component<pf::BoxCollider>(Vec3(1.2f, 0.4f, 0.8f));
    o->add_component<pf::RigidBody>()->set_kinematic(true);
    shape(g, "Body", o, "Sphere", "BirdDark", {}, {0.3f, 0.25f, 0.6f});
    pf::Object* left = g.create_object("LeftWing", o);
    shape(g, "Shape", left, "Cube", "BirdDark", {-0.35f, 0, 0}, {0.7f, 0.04f, 0.3f});
    pf::Object* right = g.create_object("RightWing", o);
    shape(g, "Shape", right, "Cube", "BirdDark", {0.35f, 0, 0}, {0.7f, 0.04f, 0.3f});
    o->add_component<pf::Animator>()->set_controller(kBirdBody);
    o->add_component<BlastRotation>()->set_enabled(false);
    o->add_component<FlamingoDie>();
    o->add_component<BirdFly>()->mySpeed = 7.0f;
    return o;
}

// A loose body part thrown by a gory death: a tumbling limb, gone after a while.
pf::Object* build_body_part(pf::Game& g, pf::Object* parent, std::string_view name, Vec3 size) {
    pf::Object* o = g.create_object(name, parent);
    o->set_tag(tag::BodyPart);
    o->set_layer(::layer_index(layer::ADFHum));
    shape(g, "Shape", o, "Cube", "PersonSkin", {}, size);
    o->add_component<pf::BoxCollider>(size);
    auto* body = o->add_component<pf::RigidBody>();
    body->set_mass(4.0f);
    body->set_velocity({0.0f, 4.0f, 0.0f});
    o->add_component<DestroyObjectTimer>()->DeleteTime = 20.0f;
    return o;
}

}  // namespace

void register_people_templates(pf::Game& game) {
    define_paints();
    define_crowd_meshes();
    register_body_controllers();
    for (const Clip& c : kClips)
        if (!pf::find_clip(c.name, false)) pf::define_clip(c.name, c.length, pf::ClipKind::Voice);
    for (const PersonKind& k : kPeople)
        game.register_template(k.name, [&k](pf::Game& g, pf::Object* parent) { return build_person(g, parent, k); });
    for (const AnimalKind& k : kAnimals)
        game.register_template(k.name, [&k](pf::Game& g, pf::Object* parent) { return build_animal(g, parent, k); });
    game.register_template(Crowd, build_crowd);
    game.register_template(Flamingo, build_flamingo);
    game.register_template(Bird, build_bird);
    game.register_template(BodyPartArm, [](pf::Game& g, pf::Object* p) { return build_body_part(g, p, BodyPartArm, {0.14f, 0.6f, 0.14f}); });
    game.register_template(BodyPartLeg, [](pf::Game& g, pf::Object* p) { return build_body_part(g, p, BodyPartLeg, {0.18f, 0.7f, 0.2f}); });
}

}  // namespace content
