#include "content/parachute_templates.hpp"

#include <string>

#include "aircraft/Parashootcontrol.hpp"
#include "content/grey_box.hpp"
#include "content/weapon_templates.hpp"
#include "contract/SceneContract.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/clip.hpp"
#include "platform/core/game.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/joint.hpp"
#include "platform/physics/rigidbody.hpp"

namespace content {
namespace {

namespace w = weapon_names;
namespace n = parachute_names;

constexpr pf::Vec4 rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

struct LoadTemplate {
    std::string_view name;
    pf::Vec4 colour;  // the trooper's suit or the crate
    bool marine, medic, engineer, cargo;
};
const LoadTemplate kLoads[] = {
    {w::Marine, rgb(0.33f, 0.40f, 0.20f), true, false, false, false},
    {w::Medic, rgb(0.95f, 0.95f, 0.95f), false, true, false, false},
    {w::Engineer, rgb(0.95f, 0.78f, 0.10f), false, false, true, false},
    {w::Cargo, rgb(0.55f, 0.40f, 0.20f), false, false, false, true},
};

// In the load's own frame "up" (towards the canopy) is -z and "down" +z.
constexpr float kChuteDrag = 3.0f;                     // the canopy's drag: loads sink slowly
// A trooper's own box is at its feet and its body above it, so the rag-doll root (kinematic, moving
// with the load) does not overlap the load's box.
const pf::Vec3 kCanopyAt{0.0f, 0.0f, -4.6f};           // above the load
const pf::Vec3 kCanopyOpen{2.6f, 2.6f, 0.8f};          // wide and shallow
const pf::Vec3 kCanopyFolded{1.2f, 1.2f, 0.15f};       // collapsed onto the load
const pf::Vec3 kCanopyFoldedAt{0.0f, 0.0f, -2.4f};
const pf::Vec3 kLowerChuteAt{0.0f, 0.0f, -3.5f};       // the harness lines between canopy and load
const pf::Vec3 kFeetBox{0.5f, 0.5f, 0.3f};             // a trooper's own box
const pf::Vec3 kTrooperAt{0.0f, 0.0f, -1.2f};          // its body, 1.8 units tall, above the feet
const pf::Vec3 kHipBox{0.5f, 0.5f, 1.6f};
const pf::Vec3 kCrateSize{1.2f, 1.2f, 1.0f};
constexpr float kFireRate = 18.0f;
const int kLoadLayer = ::layer_index(layer::TREE);

// A part with its own small body (the lower chute, the rag-doll root, the burnt pieces).
pf::RigidBody* part_body(pf::Object* o, float mass, const pf::Vec3& box, bool kinematic) {
    auto* rb = o->add_component<pf::RigidBody>();
    rb->set_mass(mass);
    rb->set_drag(kChuteDrag);
    rb->set_kinematic(kinematic);
    rb->set_use_gravity(!kinematic);
    o->add_component<pf::BoxCollider>(box);
    return rb;
}

void register_animations() {
    if (pf::find_animator_controller(n::CanopyController)) return;
    // The canopy: open; folded onto the load ("CalapsShoot"); shrunk to nothing ("Shrink").
    pf::AnimatorController canopy;
    canopy.default_state = "Open";
    canopy.parameters = {{std::string(param::CalapsShoot), false}, {std::string(param::Shrink), false}};
    canopy.states = {
        {.name = "Open", .length = 1.0f,
         .tracks = {{.property = pf::TrackProperty::Scale, .keys = {{0.0f, kCanopyOpen}}}}},
        {.name = "Collapse", .length = 0.8f,
         .tracks = {{.property = pf::TrackProperty::Scale, .keys = {{0.0f, kCanopyOpen}, {0.8f, kCanopyFolded}}},
                    {.property = pf::TrackProperty::Position, .keys = {{0.0f, kCanopyAt}, {0.8f, kCanopyFoldedAt}}}}},
        {.name = "Shrink", .length = 1.0f,
         .tracks = {{.property = pf::TrackProperty::Scale, .keys = {{0.0f, kCanopyOpen}, {1.0f, pf::Vec3(0.0f)}}}}},
    };
    canopy.transitions = {
        {.from = "Open", .to = "Collapse", .conditions = {{std::string(param::CalapsShoot), true}}},
        {.from = "", .to = "Shrink", .conditions = {{std::string(param::Shrink), true}}},
    };
    pf::register_animator_controller(n::CanopyController, std::move(canopy));
    // The trooper: hanging with arms up; landed ("Landtroop"), arms down.
    pf::AnimatorController trooper;
    trooper.default_state = "Hang";
    trooper.parameters = {{std::string(param::Landtroop), false}};
    const std::string arms = std::string(n::HipBone) + "/Arms";
    trooper.states = {
        {.name = "Hang", .length = 1.0f,
         .tracks = {{.path = arms, .property = pf::TrackProperty::Position, .keys = {{0.0f, {0.0f, 0.0f, -0.75f}}}}}},
        {.name = "Land", .length = 0.3f,
         .tracks = {{.path = arms, .property = pf::TrackProperty::Position,
                     .keys = {{0.0f, {0.0f, 0.0f, -0.75f}}, {0.3f, {0.0f, 0.0f, -0.25f}}}}}},
    };
    trooper.transitions = {{.from = "Hang", .to = "Land", .conditions = {{std::string(param::Landtroop), true}}}};
    pf::register_animator_controller(n::TrooperController, std::move(trooper));
}

pf::Object* fire(pf::Game& game, pf::Object* parent) {
    pf::Object* o = game.create_object(n::OnFire, parent);
    o->set_local_euler({180.0f, 0.0f, 0.0f});  // emits along the load's up (-z)
    auto* ps = o->add_component<pf::ParticleSystem>();
    ps->start_color = pf::Color{1.0f, 0.55f, 0.1f, 0.9f};
    // A straight stream: it draws no random numbers.
    ps->start_lifetime = 0.8f;
    ps->start_speed = 1.5f;
    ps->start_size = 0.8f;
    ps->gravity_modifier = -0.1f;
    ps->shape_angle = 0.0f;
    ps->looping = true;
    ps->emission_rate = kFireRate;
    ps->max_particles = 24;
    o->set_active(false);
    return o;
}

pf::Object* build_load(pf::Game& game, pf::Object* parent, const LoadTemplate& l) {
    register_animations();
    pf::Object* o = game.create_object(l.name, parent);
    o->set_tag(tag::ParShoot);
    o->set_layer(kLoadLayer);  // blasts find it; its own ground ray does not
    const pf::Vec3 size = l.cargo ? kCrateSize : kFeetBox;
    auto* rb = o->add_component<pf::RigidBody>();
    rb->set_mass(1.0f);
    rb->set_drag(kChuteDrag);
    rb->set_freeze_rotation(true);  // hangs under its chute
    o->add_component<pf::BoxCollider>(size);
    auto* p = o->add_component<Parashootcontrol>();
    p->Marrien = l.marine;
    p->Medic = l.medic;
    p->Macannic = l.engineer;
    p->Cargo = l.cargo;
    p->ShootFire = !l.cargo;
    p->Maskedlayers = pf::layer_mask({layer::Default, layer::Water});

    pf::Object* canopy = grey_box(game, o, n::Canopy, "Sphere", "LoadCanopy", rgb(0.92f, 0.92f, 0.86f), kCanopyAt, kCanopyOpen);
    canopy->add_component<pf::Animator>()->set_controller(n::CanopyController);
    p->Parashoottop = canopy;

    pf::Object* lines = game.create_object(n::LowerChute, o);
    lines->set_local_position(kLowerChuteAt);
    lines->set_layer(kLoadLayer);
    part_body(lines, 0.1f, {0.3f, 0.3f, 0.3f}, false)->set_freeze_rotation(true);
    grey_box(game, lines, "Lines", "Cylinder", "LoadChuteLines", rgb(0.75f, 0.75f, 0.7f), {}, {0.9f, 0.9f, 0.9f})
        ->set_local_euler({90.0f, 0.0f, 0.0f});  // the cylinder along the load's z
    auto* joint = lines->add_component<pf::FixedJoint>();
    joint->set_connected_body(rb);
    p->Parashootbottom = lines;

    pf::Object* main = game.create_object(n::MainBody, o);
    p->MainBody = main;
    if (l.cargo) {
        grey_box(game, main, "Crate", "Cube", "LoadCrate", l.colour, {}, kCrateSize);
        grey_box(game, main, "Band", "Cube", "LoadCrateBand", rgb(0.3f, 0.22f, 0.12f), {}, kCrateSize * pf::Vec3(1.02f, 0.2f, 1.02f));
        p->OnFire = fire(game, o);
        return o;
    }
    main->set_local_position(kTrooperAt);
    main->add_component<pf::Animator>()->set_controller(n::TrooperController);
    pf::Object* hip = game.create_object(n::HipBone, main);
    hip->set_layer(kLoadLayer);
    part_body(hip, 0.8f, kHipBox, true);
    p->HipBone = hip;
    grey_box(game, hip, "Torso", "Capsule", std::string("Load") + std::string(l.name), l.colour, {},
          {0.5f, 0.9f, 0.5f})
        ->set_local_euler({90.0f, 0.0f, 0.0f});
    grey_box(game, hip, "Head", "Sphere", "LoadSkin", rgb(0.85f, 0.68f, 0.52f), {0.0f, 0.0f, -1.05f}, pf::Vec3(0.35f));
    grey_box(game, hip, "Arms", "Cube", std::string("Load") + std::string(l.name), l.colour, {0.0f, 0.0f, -0.75f},
          {1.1f, 0.15f, 0.15f});
    if (l.medic)
        grey_box(game, hip, "RedCross", "Cube", "LoadMedicMark", rgb(0.85f, 0.1f, 0.1f), {0.0f, 0.26f, -0.3f},
              {0.25f, 0.02f, 0.25f});
    // The burnt trooper's loose parts, hidden until it burns.
    const struct {
        std::string_view name;
        pf::Vec3 at, size;
        pf::Handle<pf::Object> Parashootcontrol::*link;
    } burnt[] = {{n::Body, {0.0f, 0.0f, -1.4f}, {0.45f, 0.35f, 0.8f}, &Parashootcontrol::Body},
                 {n::Leg, {-0.12f, 0.0f, -0.65f}, {0.15f, 0.15f, 0.7f}, &Parashootcontrol::Leg},
                 {n::Leg2, {0.12f, 0.0f, -0.65f}, {0.15f, 0.15f, 0.7f}, &Parashootcontrol::Leg2}};
    for (const auto& b : burnt) {
        pf::Object* part = grey_box(game, o, b.name, "Cube", "LoadCharred", rgb(0.12f, 0.1f, 0.09f), b.at, b.size);
        part->set_layer(kLoadLayer);
        part_body(part, 0.3f, {1.0f, 1.0f, 1.0f}, false);
        part->set_active(false);
        p->*b.link = part;
    }
    p->OnFire = fire(game, o);
    p->OnFire->set_local_position(kTrooperAt);
    return o;
}

}  // namespace

void register_parachute_templates(pf::Game& game) {
    for (const LoadTemplate& l : kLoads)
        game.register_template(l.name, [&l](pf::Game& g, pf::Object* parent) { return build_load(g, parent, l); });
}

}  // namespace content
