/*
 * Builds a level's traffic in code and registers the builders under template names: road vehicles,
 * a boat, a troop truck, train units, and the wrecks, smoke and markers that go with them. A
 * builder makes sure the shared materials, meshes, clips and controllers it draws on exist, hangs
 * painted boxes under a root object, then links them into the fields of the behaviour component
 * that drives the whole. Those fields refer to other templates by name, so a vehicle and what
 * replaces it are tied only by matching strings. The road vehicles share one builder fed by the
 * kRoad table, and a train unit instantiates the wheel template for its undercarriage.
 */
#include "content/vehicle_templates.hpp"

#include <array>
#include <string>

#include "content/blast_templates.hpp"
#include "content/grey_box.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/FlyShaddow.hpp"
#include "destruction/LightsControl.hpp"
#include "destruction/PlayConstantSound.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/clip.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/game.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/assets.hpp"
#include "platform/render/renderer.hpp"
#include "world/CarEngen.hpp"
#include "world/DriveCar.hpp"
#include "world/DriverCubes.hpp"
#include "world/MilitaryExplode.hpp"
#include "world/RandomCar.hpp"
#include "world/ShipPartSink.hpp"
#include "world/TrainControl.hpp"
#include "world/TrainWheelControl.hpp"
#include "world/TroopTruck.hpp"
#include "world/TyresPop.hpp"
#include "world/VEHICLEcontrol.hpp"

namespace content {
namespace {

namespace n = vehicle_names;
using pf::Vec3;

constexpr std::string_view kHornClip = "CarHorn", kEngineFailClip = "EngineFail", kTyreBurstClip = "TyreBurst";
constexpr std::string_view kRearDoor = "TruckRearDoor";  // the troop truck's door controller
// The troop truck's wreck: shown wrecked at once, then its cab and bed burst apart.
constexpr std::string_view kWreckBurst = "TruckWreckBurst";
constexpr float kWreckBurstTime = 0.4f;  // seconds after the wreck appears
constexpr std::string_view kDriverTemplate = "Civilian", kSoldierTemplate = "Soldier";
constexpr float kTrainStageCost = 1500.0f;  // economy cost of one damage stage of a train unit

// ---------------------------------------------------------------- looks

struct Paint {
    std::string_view name;
    pf::Color colour;
};
// Parts refer to these rows by name, for the material and through colour_of, so a name used below
// must match one here. The first row is also the colour used for an unknown name. An alpha below 1
// gives the material 3000 instead of 2000 as its last argument; only VehicleShadow, at 0.35, gets
// that.
constexpr Paint kPaints[] = {
    {"CarRed", {0.8f, 0.15f, 0.12f, 1.0f}},      {"CarBlue", {0.15f, 0.35f, 0.8f, 1.0f}},
    {"CarYellow", {0.95f, 0.8f, 0.15f, 1.0f}},   {"CarGreen", {0.2f, 0.6f, 0.3f, 1.0f}},
    {"CarWhite", {0.92f, 0.92f, 0.9f, 1.0f}},    {"PoliceBlue", {0.1f, 0.2f, 0.55f, 1.0f}},
    {"CabinGlass", {0.35f, 0.45f, 0.55f, 1.0f}}, {"RedMark", {0.85f, 0.1f, 0.1f, 1.0f}},
    {"TankSilver", {0.78f, 0.8f, 0.84f, 1.0f}},  {"CargoBrown", {0.55f, 0.4f, 0.25f, 1.0f}},
    {"Olive", {0.33f, 0.38f, 0.2f, 1.0f}},       {"OliveDark", {0.25f, 0.29f, 0.15f, 1.0f}},
    {"Tyre", {0.08f, 0.08f, 0.08f, 1.0f}},       {"LightBar", {0.2f, 0.4f, 1.0f, 1.0f}},
    {"HullWhite", {0.95f, 0.95f, 0.95f, 1.0f}},  {"TrainRed", {0.45f, 0.08f, 0.08f, 1.0f}},
    {"Rail", {0.35f, 0.33f, 0.3f, 1.0f}},        {"Charred", {0.12f, 0.11f, 0.1f, 1.0f}},
    {"VehicleShadow", {0.0f, 0.0f, 0.0f, 0.35f}},
};
constexpr std::array<std::string_view, 5> kCarPaints{"CarRed", "CarBlue", "CarYellow", "CarGreen", "CarWhite"};

// Dented and crushed bodies: the unit cube with corners moved.
struct Shape {
    std::string_view name;
    Vec3 (*move)(Vec3);
};
// The dented shape must stay first, since define_body_meshes takes it as kShapes[0]. With corners
// at half a unit, the front upper corner (0.5, 0.5, 0.5) becomes (0.45, 0.25, 0.5) when dented,
// and the rear stays put. Crushing moves it to (0.55, 0.05, 0.475) but leaves the bottom at its
// height, so a crushed part still stands where it stood.
constexpr Shape kShapes[] = {
    {n::VehicleDented, [](Vec3 p) { return p.y > 0 && p.z > 0 ? Vec3(p.x * 0.9f, p.y - 0.25f, p.z) : p; }},
    {"VehicleCrushed", [](Vec3 p) { return Vec3(p.x * 1.1f, p.y > 0 ? p.y - 0.45f : p.y, p.z * 0.95f); }},
};
constexpr std::string_view kVehicleCrushed = "VehicleCrushed";

// Called by the builders themselves rather than once up front, so materials, clips and controllers
// are checked by name first. A repeated call leaves those as they are, and a definition made
// earlier under the same name wins.
void define_assets() {
    for (const Paint& p : kPaints)
        if (!pf::has_material(p.name))
            pf::define_material(pf::Material(std::string(p.name), p.colour, {}, p.colour.a < 1.0f ? 3000 : 2000));
    for (const Shape& s : kShapes) define_moved_cube(s.name, s.move);
    struct ClipDef {
        std::string_view name;
        double length;
        pf::ClipKind kind;
    };
    for (const ClipDef& c : {ClipDef{kHornClip, 0.6, pf::ClipKind::Alarm}, ClipDef{kEngineFailClip, 1.2, pf::ClipKind::Engine},
                             ClipDef{kTyreBurstClip, 0.4, pf::ClipKind::Effect}})
        if (!pf::find_clip(c.name, false)) pf::define_clip(c.name, c.length, c.kind);
    // The driver's door swings open; the troop truck's rear door drops.
    auto door = [](std::string_view name, std::string_view path, const Vec3& open) {
        if (pf::find_animator_controller(name)) return;
        pf::AnimatorController c;
        c.default_state = "Closed";
        c.parameters = {{std::string(param::OpenDoor), false}};
        const pf::Track shut{.path = std::string(path), .property = pf::TrackProperty::Rotation, .keys = {{0.0f, {0, 0, 0}}}};
        const pf::Track swing{.path = std::string(path),
                              .property = pf::TrackProperty::Rotation,
                              .keys = {{0.0f, {0, 0, 0}}, {0.6f, open}}};
        c.states = {{.name = "Closed", .length = 1.0f, .loop = true, .tracks = {shut}},
                    {.name = "Open", .length = 0.6f, .tracks = {swing}}};
        // The parameter starts false and this is the controller's only transition, so a door that
        // has opened has no way back to Closed.
        c.transitions = {{.from = "Closed", .to = "Open", .conditions = {{std::string(param::OpenDoor), true}}}};
        pf::register_animator_controller(name, std::move(c));
    };
    // The path is the name of the box that build_road hangs under CAR, where the animator sits;
    // rename one without the other and the door no longer moves. The rear door differs:
    // build_troop_truck puts the animator on the door itself.
    door(n::CarDoor, "DriverDoor", {0, -70, 0});
    door(kRearDoor, "", {80, 0, 0});
    if (!pf::find_animator_controller(kWreckBurst)) {
        pf::AnimatorController c;
        c.default_state = "Burst";
        // The length comes to 0.4 + 0.1 = 0.5 s, which keeps the second event inside the state; a
        // state ending before 0.4 s would never reach it. The event names are those of the wreck's
        // methods, so they have to change together.
        c.states = {{.name = "Burst",
                     .length = kWreckBurstTime + 0.1f,
                     .events = {{0.0f, "TrainSemiDestroy"}, {kWreckBurstTime, "TrainTotalDestroy"}}}};
        pf::register_animator_controller(kWreckBurst, std::move(c));
    }
}

// ---------------------------------------------------------------- parts

const pf::Color& colour_of(std::string_view paint) {
    for (const Paint& p : kPaints)
        if (p.name == paint) return p.colour;
    // A paint missing from the table gives CarRed's colour instead of failing, so a misspelt name
    // goes through without a complaint.
    return kPaints[0].colour;
}

// Hands on the paint both as the material's name and as its colour, so the two agree for any name
// in kPaints. Callers that need a collider, a body or a tag add it to the returned object.
pf::Object* box(pf::Game& g, std::string_view name, pf::Object* parent, const Vec3& at, const Vec3& size,
                std::string_view paint, std::string_view mesh = "Cube") {
    const pf::Color& c = colour_of(paint);
    return grey_box(g, parent, name, mesh, paint, pf::Vec4(c.r, c.g, c.b, c.a), at, size);
}

// A kinematic body without gravity.
pf::RigidBody* kinematic_body(pf::Object& o) {
    auto* body = o.add_component<pf::RigidBody>();
    body->set_kinematic(true);
    body->set_use_gravity(false);
    return body;
}

// A box collider (trigger or not) on a kinematic body without gravity, of `mass` once it falls free
// (heavy enough that a blast tumbles it rather than throwing it up at the bomber).
pf::Object* kinematic(pf::Object& o, bool trigger, float mass) {
    o.add_component<pf::BoxCollider>()->set_trigger(trigger);
    kinematic_body(o)->set_mass(mass);
    return &o;
}

// Smoke or dust: a looping stream, hidden until shown.
pf::Object* smoke(pf::Game& g, std::string_view name, pf::Object* parent, const Vec3& at, const pf::Color& c,
                  float size, bool hidden) {
    pf::Object* o = g.create_object(name, parent);
    o->set_local_position(at);
    o->set_local_euler({-90.0f, 0.0f, 0.0f});  // streams upwards
    auto* ps = o->add_component<pf::ParticleSystem>();
    // Eight a second, each living 4 s, makes about 32 particles alive at once. That stays under
    // the cap of 60, so the stream runs evenly; a higher rate or a longer life has to raise the
    // cap too.
    ps->emission_rate = 8.0f;
    ps->max_particles = 60;
    ps->start_lifetime = 4.0f;
    ps->start_speed = 1.5f;
    ps->start_size = size;
    ps->start_color = c;
    // Negative, so the particles drift upwards instead of falling.
    ps->gravity_modifier = -0.05f;
    ps->shape_angle = 15.0f;
    // Done last, once the emitter is fully set. The hidden streams are all linked into a field of
    // their owner's behaviour, through which it can show them later.
    if (hidden) o->set_active(false);
    return o;
}
constexpr pf::Color kSmokeGrey{0.3f, 0.3f, 0.3f, 0.7f}, kDustBrown{0.6f, 0.55f, 0.45f, 0.6f},
    kFireOrange{1.0f, 0.55f, 0.1f, 0.9f}, kTyreGrey{0.75f, 0.75f, 0.75f, 0.6f}, kBubbles{0.95f, 0.97f, 1.0f, 0.8f};

// ---------------------------------------------------------------- road vehicles

enum class Kind { Civilian, Police, Ambulance, Fuel, Cargo, Tank };

// One row of kRoad, filled by position, so a new field has to be added to the rows in the same
// place. Sizes are full extents, x across, y up and z along the vehicle; the builder halves them
// to find faces and tops.
struct RoadLook {
    std::string_view name;
    Kind kind;
    Vec3 body;        // size of the body box
    Vec3 cabin;       // size of the cabin box
    float cabin_z;    // cabin's offset along the vehicle
    std::string_view cabin_paint;
    float health;     // hit points
    float speed;      // cruising speed: slow enough to reach a marker 10 apart before the 2 s re-pick passes it
    std::string_view news;  // the news text ("" none)
};
constexpr float kCarHealth = 36.0f;  // six small rounds or two medium ones kill the engine
const RoadLook kRoad[] = {
    {n::Car, Kind::Civilian, {1.9f, 0.7f, 4.0f}, {1.7f, 0.6f, 2.0f}, -0.2f, "CabinGlass", kCarHealth, 3.0f, ""},
    {n::PoliceCar, Kind::Police, {1.9f, 0.7f, 4.2f}, {1.7f, 0.6f, 2.0f}, -0.2f, "CarWhite", kCarHealth, 3.5f, ""},
    {n::Ambulance, Kind::Ambulance, {2.1f, 1.6f, 4.8f}, {2.0f, 0.7f, 1.2f}, 2.4f, "CabinGlass", 60.0f, 3.5f, "REDCROSS"},
    {n::FuelTruck, Kind::Fuel, {2.3f, 0.6f, 6.5f}, {2.2f, 1.2f, 1.6f}, 2.4f, "CabinGlass", 80.0f, 3.0f, "FUELTRUCK"},
    {n::CargoTruck, Kind::Cargo, {2.3f, 0.6f, 6.5f}, {2.2f, 1.2f, 1.6f}, 2.4f, "CabinGlass", 80.0f, 3.0f, ""},
    {n::Tank, Kind::Tank, {3.0f, 1.0f, 5.5f}, {2.0f, 0.7f, 2.4f}, -0.3f, "OliveDark", 150.0f, 2.0f, "TANK"},
};
constexpr float kRideHeight = 0.9f;  // the vehicle's origin above the road: its look-ahead ray's height

std::string_view body_paint(Kind k) {
    // Cars take the colours in turn: no random draw while the map is built, so placing cars leaves the
    // draws of everything else on the map as they were.
    static std::size_t next_paint = 0;
    switch (k) {
        // Takes the current paint, then moves on: the first car is red, the fifth white, and the
        // sixth red again (5 % 5 = 0). The count lives as long as the program and is not reset
        // between maps, so a map's first car may have any of the five colours.
        case Kind::Civilian: return kCarPaints[next_paint++ % kCarPaints.size()];
        case Kind::Police: return "PoliceBlue";
        case Kind::Ambulance: return "CarWhite";
        case Kind::Fuel: return "CarWhite";
        case Kind::Cargo: return "CargoBrown";
        case Kind::Tank: return "Olive";
    }
    // Reached only by a value outside the enum, since each kind returns above.
    return "CarWhite";
}

// Hangs four tyres under CAR, the front pair first and -x before +x. For the Car's body of 1.9 x
// 0.7 x 4.0 they sit at x 0.95, y -0.35 and z 1.28, with the signs varied. Since y is the body's
// bottom, a tyre 0.9 across reaches 0.45 below it, exactly the height at which build_road holds
// that bottom above the road. Changing the tyre's size means changing that 0.45 as well.
void add_tyres(pf::Game& g, pf::Object& car_body, const RoadLook& l, LightsControl* lights) {
    const float x = l.body.x * 0.5f, z = l.body.z * 0.32f, y = -l.body.y * 0.5f;
    const Vec3 at[] = {{-x, y, z}, {x, y, z}, {-x, y, -z}, {x, y, -z}};
    for (int i = 0; i < 4; ++i) {
        pf::Object* tyre = box(g, "Tyre" + std::to_string(i + 1), &car_body, at[i], {0.9f, 0.3f, 0.9f}, "Tyre", "Cylinder");
        tyre->set_local_euler({0.0f, 0.0f, 90.0f});
        tyre->set_tag(tag::CARpart);
        kinematic(*tyre, false, 25.0f);
        auto* pop = tyre->add_component<TyresPop>();
        pop->playsound = {pf::find_clip(kTyreBurstClip, false)};
        // Only the police car passes a light bar. On the other kinds the pointer is null and both
        // fields keep their defaults.
        if (lights) {
            pop->Coplight = true;
            pop->CoplightControl = &lights->object();
        }
    }
}

// The body of a road vehicle as a mesh of its own size (CAR stays unscaled, its parts hang under it),
// and its dented look.
std::string body_mesh(const RoadLook& l, bool dented) { return std::string(l.name) + (dented ? "BodyDented" : "Body"); }
void define_body_meshes(const RoadLook& l) {
    define_moved_cube(body_mesh(l, false), [&l](Vec3 p) { return p * l.body; });
    // The dent comes before the scaling because it is written for a unit cube. The Car's front
    // upper corner goes to (0.45, 0.25, 0.5) and then to (0.855, 0.175, 2.0). Scaled first, the
    // full 0.25 would come off a height of 0.35 and leave only 0.1.
    define_moved_cube(body_mesh(l, true), [&l](Vec3 p) { return kShapes[0].move(p) * l.body; });
}

// Builds any road vehicle from its row: the root with collider, body and behaviour, then CAR with
// everything seen, then the parts its kind calls for. Links for parts a kind lacks, such as
// FuelTank on a police car, are left untouched. The switch has to run before add_tyres, which
// takes the light bar made there.
pf::Object* build_road(pf::Game& g, pf::Object* parent, const RoadLook& l) {
    define_assets();
    define_body_meshes(l);
    pf::Object* root = g.create_object(l.name, parent);
    root->set_tag(tag::CAR);
    // The body's centre, from the origin (kRideHeight above the road): its bottom at the tyres' axles.
    const float centre = l.body.y * 0.5f + 0.45f - kRideHeight;
    // One box covers body and cabin together. For the Car the centre is 0.35 + 0.45 - 0.9 = -0.1,
    // the height 0.7 + 0.6 = 1.3 and the box's centre 0.2, so it spans -0.45 to 0.85: from the
    // body's bottom to the cabin's roof, 0.45 clear of the road.
    root->add_component<pf::BoxCollider>(Vec3(l.body.x, l.body.y + l.cabin.y, l.body.z))
        ->set_center({0.0f, centre + l.cabin.y * 0.5f, 0.0f});
    kinematic_body(*root);
    auto* v = root->add_component<VEHICLEcontrol>();
    // Only the tank counts as military. Besides setting the flag, this picks its wreck and leaves
    // out the engine's drone, the door and the driver.
    const bool military = l.kind == Kind::Tank;
    v->MilitaryVehicle = military;
    v->FuelTruck = l.kind == Kind::Fuel;
    v->CargoTruck = l.kind == Kind::Cargo;
    v->CarHealth = l.health;
    v->mySpeed = l.speed;
    v->Maskedlayers = pf::layer_bit(::layer_index(layer::Default));
    v->RecordNews = !l.news.empty();
    v->TypeOfVehicleNews = std::string(l.news);
    v->playsound = {pf::find_clip(kHornClip, false)};
    v->playsoundEnginFail = {pf::find_clip(kEngineFailClip, false)};
    v->Soundlevel = 0.8f;
    // CAR is unscaled, so its dented mesh must already have this vehicle's size. The shared
    // VehicleDented would show as a body one unit long.
    v->CARsemiDestroy = body_mesh(l, true);
    v->DESTROYEDcar = {{std::string(military ? n::MilitaryWreck : n::CarWreck)}};
    v->CarExplosion = {{std::string(n::CarExplosion)}};
    if (!military) root->add_component<PlayConstantSound>();  // the engine's drone: its failure sounds too

    // CAR: the body, hidden until the sweep wakes the vehicle; everything seen hangs under it.
    const std::string_view paint = body_paint(l.kind);
    pf::Object* body = g.create_object("CAR", root);
    body->set_local_position({0.0f, centre, 0.0f});
    auto* mr = body->add_component<pf::MeshRenderer>();
    mr->set_mesh(body_mesh(l, false));
    mr->set_shared_material(pf::find_material(paint));
    v->CAR = body;
    const float top = l.body.y * 0.5f;  // from the body's centre
    box(g, "Cabin", body, {0.0f, top + l.cabin.y * 0.5f, l.cabin_z}, l.cabin, l.cabin_paint);
    LightsControl* lights = nullptr;
    switch (l.kind) {
        case Kind::Police: {
            pf::Object* bar = box(g, "CarLight", body, {0.0f, top + l.cabin.y + 0.1f, l.cabin_z}, {1.2f, 0.2f, 0.4f}, "LightBar");
            bar->set_tag(tag::CarLight);
            bar->add_component<pf::BoxCollider>();
            lights = bar->add_component<LightsControl>();
            break;
        }
        case Kind::Ambulance:
            box(g, "RedCross", body, {0.0f, top + 0.01f, -0.6f}, {1.2f, 0.02f, 1.2f}, "RedMark");
            break;
        case Kind::Fuel: {
            // The offset of 0.95 is half the tank's thickness of 1.9, so it rests exactly on the
            // body's top; the cargo box below does the same with 0.7 for a height of 1.4. Resize
            // either and its offset has to follow. The turn about x lays the cylinder along the
            // vehicle.
            pf::Object* tank = box(g, "FuelTank", body, {0.0f, top + 0.95f, -0.9f}, {1.9f, 2.2f, 1.9f}, "TankSilver", "Cylinder");
            tank->set_local_euler({90.0f, 0.0f, 0.0f});
            kinematic(*tank, false, 1500.0f);
            v->FuelTank = tank;
            break;
        }
        case Kind::Cargo: {
            pf::Object* cargo = box(g, "TruckCargo", body, {0.0f, top + 0.7f, -0.9f}, {2.1f, 1.4f, 4.2f}, "CargoBrown");
            kinematic(*cargo, false, 800.0f);
            v->TruckCargo = cargo;
            break;
        }
        case Kind::Tank: {
            // An unscaled pivot at the turret's centre, so that shell and barrel turn together and
            // neither stretches the other. The shell reaches 1.2 ahead and the barrel starts at
            // 2.2 - 1.3 = 0.9, so its rear end is hidden inside.
            pf::Object* turret = g.create_object("Turret", body);
            turret->set_local_position({0.0f, top + l.cabin.y * 0.5f, l.cabin_z});
            v->turret = turret;
            box(g, "TurretShell", turret, {}, l.cabin, "OliveDark");
            v->MilitaryPart = box(g, "Barrel", turret, {0.0f, 0.1f, 2.2f}, {0.25f, 0.25f, 2.6f}, "OliveDark");
            break;
        }
        case Kind::Civilian: break;
    }
    add_tyres(g, *body, l, lights);
    // Marker parts without behaviour of their own: the engine under the bonnet, the driver's seat.
    g.create_object("Engine", body)->add_component<CarEngen>()->object().set_local_position({0.0f, 0.0f, l.body.z * 0.35f});
    g.create_object("DriverSeat", body)->add_component<DriveCar>()->object().set_local_position({-0.4f, top, l.cabin_z});
    if (!military) {
        // The driver's side: the door (its collider off while the driver gets out) and where the driver stands.
        pf::Object* door = box(g, "DriverDoor", body, {-l.body.x * 0.5f - 0.05f, 0.1f, 0.4f}, {0.08f, l.body.y * 0.8f, 1.1f}, paint);
        door->add_component<pf::BoxCollider>();
        v->DriverDoor = door;
        body->add_component<pf::Animator>()->set_controller(n::CarDoor);
        pf::Object* seat = g.create_object("SurvivorSpawn", root);
        // For the Car this gives x = -0.95 - 1.2 = -2.15, clear of the door, and y = 0.05 - 0.9 =
        // -0.85, just above the road. It hangs from the root and not from CAR, so that the height
        // counts from the vehicle's origin and not from the body's centre.
        seat->set_local_position({-l.body.x * 0.5f - 1.2f, 0.05f - kRideHeight, 0.4f});
        v->SurvivorSpawn = seat;
        v->Survivor = {{std::string(kDriverTemplate)}};
    }
    return root;
}

// ---------------------------------------------------------------- boats

pf::Object* build_boat(pf::Game& g, pf::Object* parent) {
    define_assets();
    pf::Object* root = g.create_object(n::Boat, parent);
    root->set_tag(tag::CAR);
    root->add_component<pf::BoxCollider>(Vec3(2.6f, 1.6f, 7.0f));
    kinematic_body(*root);
    auto* v = root->add_component<VEHICLEcontrol>();
    // The boat shares VEHICLEcontrol with the road vehicles but gets no tyres, door, driver or
    // engine sounds. Two templates are named for its end: BoatSinking, which is bubbles alone, and
    // SinkingWreck, which also carries a hull that goes down.
    v->BoatShip = true;
    v->CarHealth = 150.0f;
    v->mySpeed = 4.0f;
    v->myTurnSpeed = 0.5f;
    v->SinkSpeed = 6.0f;
    v->Maskedlayers = pf::layer_bit(::layer_index(layer::Default));
    v->playsound = {pf::find_clip(kHornClip, false)};
    v->BoatSink = {{std::string(n::BoatSinking)}};
    v->DESTROYEDcar = {{std::string(n::SinkingWreck)}};
    v->CarExplosion = {{std::string(n::CarExplosion)}};
    pf::Object* body = g.create_object("CAR", root);
    v->CAR = body;
    box(g, "Hull", body, {0.0f, -0.2f, 0.0f}, {2.6f, 1.0f, 7.0f}, "HullWhite");
    box(g, "Bow", body, {0.0f, -0.2f, 3.9f}, {1.8f, 0.9f, 1.2f}, "HullWhite", "Sphere");
    box(g, "Cabin", body, {0.0f, 0.7f, -0.8f}, {1.8f, 0.9f, 2.2f}, "CabinGlass");
    // A sibling of CAR, not a child, so that hiding or moving CAR alone does not take the shadow
    // with it.
    pf::Object* shadow = box(g, "Shaddow", root, {0.0f, -0.5f, 0.0f}, {3.4f, 0.02f, 8.0f}, "VehicleShadow", "Cylinder");
    shadow->add_component<FlyShaddow>();
    v->Shaddow = shadow;
    return root;
}

// ---------------------------------------------------------------- the troop truck

pf::Object* build_troop_truck(pf::Game& g, pf::Object* parent) {
    define_assets();
    pf::Object* root = g.create_object(obj::cmp::Militarytruck_transport, parent);
    root->set_tag(tag::Metalsurface);
    // This truck's origin lies on the ground, unlike that of the road vehicles, which is
    // kRideHeight above it: a box 3 high centred at 1.5 spans 0 to 3. The wheels agree, 1.0 across
    // and centred at 0.5.
    root->add_component<pf::BoxCollider>(Vec3(2.6f, 3.0f, 7.0f))->set_center({0.0f, 1.5f, 0.0f});
    kinematic_body(*root);  // blasts treat what has a body
    auto* t = root->add_component<TroopTruck>();
    pf::Object* truck = box(g, "Truck", root, {0.0f, 1.6f, -0.8f}, {2.5f, 2.2f, 5.0f}, "Olive");
    t->Truck = truck;
    // The unit-sized mesh fits here because Truck is a box stretched to its size, whereas CAR in
    // build_road needs a mesh already scaled.
    t->TrucksemiDestroy = std::string(n::VehicleDented);
    box(g, "Cab", root, {0.0f, 1.2f, 2.7f}, {2.4f, 1.6f, 1.6f}, "OliveDark");
    for (float x : {-1.15f, 1.15f})
        for (float z : {-2.3f, 2.5f}) {
            pf::Object* w = box(g, "Wheel", root, {x, 0.5f, z}, {1.0f, 0.3f, 1.0f}, "Tyre", "Cylinder");
            w->set_local_euler({0.0f, 0.0f, 90.0f});
        }
    // The door is 0.1 thick and centred at -3.35, so its inner face meets the bed's rear end at
    // -0.8 - 2.5 = -3.3.
    pf::Object* door = box(g, "TroopDoor", root, {0.0f, 0.9f, -3.35f}, {2.3f, 1.4f, 0.1f}, "OliveDark");
    door->add_component<pf::Animator>()->set_controller(kRearDoor);
    t->TroopDoor = door;
    pf::Object* out = g.create_object("DeployPoint", root);
    out->set_local_position({0.0f, 0.05f, -4.6f});
    // Turned about, so that whoever takes over this point's heading faces away from the truck. At
    // z -4.6 it lies 1.2 behind the door's outer face.
    out->set_local_euler({0.0f, 180.0f, 0.0f});
    t->DeployPoint = out;
    t->Dust = smoke(g, "Dust", root, {0.0f, 2.8f, 0.0f}, kSmokeGrey, 1.5f, true);
    t->TruckHealth = 1000.0f;
    t->Troops = {{std::string(kSoldierTemplate)}};
    t->TruckDestroy = {{std::string(n::TruckWreck)}};
    return root;
}

// The troop truck's wreck: its cab and bed are the two parts of a MilitaryExplode that the wreck's own
// animation drives: wrecked meshes, dust and small smoke at once, then both parts fall free in fire.
pf::Object* build_truck_wreck(pf::Game& g, pf::Object* parent) {
    define_assets();
    pf::Object* o = g.create_object(n::TruckWreck, parent);
    auto* m = o->add_component<MilitaryExplode>();
    // Pairs a member of MilitaryExplode with the box that fills it, so one loop can build, disable
    // and link every part.
    struct PartAt {
        pf::Handle<pf::Object> MilitaryExplode::*link;
        std::string_view name;
        Vec3 at, size;
    };
    // Where the truck's cab and bed stood (build_troop_truck).
    const PartAt parts[] = {{&MilitaryExplode::VehicleP1, "WreckCab", {0.0f, 1.2f, 2.7f}, {2.4f, 1.6f, 1.6f}},
                            {&MilitaryExplode::VehicleP2, "WreckBed", {0.0f, 1.6f, -0.8f}, {2.5f, 2.2f, 5.0f}}};
    for (const PartAt& p : parts) {
        pf::Object* part = box(g, p.name, o, p.at, p.size, "Charred");
        kinematic(*part, false, 1500.0f);
        part->get_component<pf::BoxCollider>()->set_enabled(false);  // solid once it falls free
        m->*p.link = part;
    }
    // Unit-sized meshes, which suit the two parts because those are boxes stretched to their size.
    m->MeshTotaliDes1 = std::string(kVehicleCrushed);
    m->MeshTotaliDes2 = std::string(n::VehicleDented);
    m->Dust = smoke(g, "Dust", o, {0.0f, 0.5f, 0.0f}, kDustBrown, 2.0f, true);
    m->SmokeFireSmall = smoke(g, "SmokeFireSmall", o, {0.0f, 2.8f, 0.0f}, kSmokeGrey, 1.8f, true);
    m->SmokeFire = smoke(g, "SmokeFire", o, {0.0f, 2.2f, 1.0f}, kFireOrange, 1.2f, true);
    // Added once the links, meshes and smoke are in place, because the controller's first event
    // sits at time 0 and works on them.
    o->add_component<pf::Animator>()->set_controller(kWreckBurst);
    return o;
}

// ---------------------------------------------------------------- trains

pf::Object* build_wheels(pf::Game& g, pf::Object* parent) {
    define_assets();
    pf::Object* set = g.create_object(n::TrainWheels, parent);
    set->set_tag(tag::TrainWheel);
    // The set's own box is solid, while the parts added below are triggers: they overlap this box
    // and one another, and as solid bodies they would push each other apart once freed.
    set->add_component<pf::BoxCollider>(Vec3(2.4f, 1.0f, 3.0f));
    kinematic_body(*set);  // blasts treat what has a body
    auto* w = set->add_component<TrainWheelControl>();
    struct PartAt {
        TrainWheelControl::ObjectLink TrainWheelControl::*link;
        std::string_view name, mesh;
        Vec3 at, size;
    };
    const PartAt parts[] = {
        {&TrainWheelControl::Wheel1, "Wheel1", "Cylinder", {0.0f, 0.0f, -0.9f}, {0.9f, 1.1f, 0.9f}},
        {&TrainWheelControl::Wheel2, "Wheel2", "Cylinder", {0.0f, 0.0f, 0.9f}, {0.9f, 1.1f, 0.9f}},
        {&TrainWheelControl::SupportFrame1, "SupportFrame1", "Cube", {-1.0f, 0.2f, 0.0f}, {0.15f, 0.4f, 2.8f}},
        {&TrainWheelControl::SupportFrame2, "SupportFrame2", "Cube", {1.0f, 0.2f, 0.0f}, {0.15f, 0.4f, 2.8f}},
        {&TrainWheelControl::SupportFrame3, "SupportFrame3", "Cube", {0.0f, 0.4f, 0.0f}, {2.0f, 0.15f, 0.4f}},
        {&TrainWheelControl::Spring, "Spring", "Cylinder", {0.0f, 0.55f, 0.0f}, {0.4f, 0.25f, 0.4f}},
    };
    for (const PartAt& p : parts) {
        pf::Object* o = box(g, p.name, set, p.at, p.size, "Tyre", p.mesh);
        // Wheels are turned so that their axis runs across the track. The spring is a cylinder too
        // but has to stay upright, which is why its name is tested; renaming it in the table means
        // renaming it here.
        if (p.mesh == "Cylinder" && p.name != "Spring") o->set_local_euler({0.0f, 0.0f, 90.0f});
        kinematic(*o, true, 150.0f);
        w->*p.link = o;
    }
    return set;
}

pf::Object* build_train_unit(pf::Game& g, pf::Object* parent) {
    define_assets();
    pf::Object* unit = g.create_object(n::TrainUnit, parent);
    unit->set_tag(tag::TrainCab);
    // The unit's own collider stands for the whole train, clear of the wheel sets below it: once a blast
    // drops the unit (a dynamic body), nothing that moves with it may touch it, or the two would push
    // each other apart without end.
    unit->add_component<pf::BoxCollider>(Vec3(3.0f, 3.0f, 24.0f))->set_center({0.0f, 2.6f, 0.0f});
    kinematic_body(*unit)->set_mass(20000.0f);
    // Its roof is metal: a bomb that comes down on the train goes off there (as on a car's metal),
    // rather than lying on the cab's box for good.
    pf::Object* roof = g.create_object("Roof", unit);
    roof->set_tag(tag::Metalsurface);
    // The unit's box ends at 2.6 + 1.5 = 4.1. A roof 0.1 thick centred at 4.15 therefore lies
    // right on top of it, and something falling from above meets the metal first.
    roof->set_local_position({0.0f, 4.15f, 0.0f});
    roof->add_component<pf::BoxCollider>(Vec3(3.0f, 0.1f, 24.0f));
    auto* t = unit->add_component<TrainControl>();
    // Two cars 11.4 long, centred 6 either side of the origin, span 0.3 to 11.7 each way. That
    // leaves a gap of 0.6 between them and keeps both within the 12 that the unit's box reaches.
    // Their own boxes lie inside that box, so they must stay disabled while the unit is whole.
    const float zs[] = {-6.0f, 6.0f};
    for (int i = 0; i < 2; ++i) {
        pf::Object* c = box(g, i == 0 ? "TrainP1" : "TrainP2", unit, {0.0f, 2.4f, zs[i]}, {2.8f, 3.0f, 11.4f}, "TrainRed");
        kinematic(*c, false, 8000.0f);
        c->get_component<pf::BoxCollider>()->set_enabled(false);  // solid once the destruction frees it
        (i == 0 ? t->TrainP1 : t->TrainP2) = c;
        // The sets land at z -9.5, -2.5, 2.5 and 9.5. At height 0.55 a set's box, 1.0 high, ends
        // at 1.05, and the unit's box begins at 2.6 - 1.5 = 1.1. Only 0.05 separates them, so
        // raising the wheels or enlarging either box can bring them into contact.
        for (float dz : {-3.5f, 3.5f}) g.instantiate(n::TrainWheels, unit)->set_local_position({0.0f, 0.55f, zs[i] + dz});
    }
    t->MeshTotaliDes1 = std::string(n::VehicleDented);
    t->MeshTotaliDes2 = std::string(kVehicleCrushed);
    t->Dust = smoke(g, "Dust", unit, {0.0f, 0.5f, 0.0f}, kDustBrown, 3.0f, true);
    t->SmokeFire = smoke(g, "SmokeFire", unit, {0.0f, 4.0f, 0.0f}, kFireOrange, 2.5f, true);
    t->SmokeFireSmall = smoke(g, "SmokeFireSmall", unit, {0.0f, 4.0f, 4.0f}, kSmokeGrey, 1.5f, true);
    t->Explode = {std::string(n::CarExplosion)};
    t->CostAmmount = kTrainStageCost;
    return unit;
}

// ---------------------------------------------------------------- what they leave

pf::Object* build_wreck(pf::Game& g, pf::Object* parent, std::string_view name, const Vec3& size) {
    define_assets();
    pf::Object* o = g.create_object(name, parent);
    // The origin is on the ground. The crushed mesh's top is at 0.05 instead of 0.5, so a CarWreck
    // of height 1.0 centred at 0.5 spans 0 to 0.55. The smoke below still starts at the full
    // height of 1.0.
    box(g, "Shell", o, {0.0f, size.y * 0.5f, 0.0f}, size, "Charred", kVehicleCrushed);
    smoke(g, "Smoke", o, {0.0f, size.y, 0.0f}, kSmokeGrey, 1.8f, false);
    return o;
}

// Serves both sinking templates: bubbles in either case, and with `hull` a dented hull that
// ShipPartSink takes down. It sets no lifetime itself; the registration of BoatSinking adds its 26
// s.
pf::Object* build_sinking(pf::Game& g, pf::Object* parent, std::string_view name, bool hull) {
    define_assets();
    pf::Object* o = g.create_object(name, parent);
    if (hull) {
        pf::Object* h = box(g, "Hull", o, {0.0f, 0.0f, 0.0f}, {2.6f, 1.0f, 7.0f}, "HullWhite", n::VehicleDented);
        h->add_component<ShipPartSink>()->SinkSpeed = 5.0f;
    }
    smoke(g, "Bubbles", o, {0.0f, 0.2f, 0.0f}, kBubbles, 0.5f, false);
    return o;
}

}  // namespace

// The order of registration is free, because a builder asks for another template by name only when
// it runs, as build_train_unit does for TrainWheels. What matters is that the templates a builder
// instantiates are registered before it runs.
void register_vehicle_templates(pf::Game& game) {
    // Each callback keeps a reference to its row, not a copy. That holds because kRoad has static
    // storage; with a table local to this function the references would dangle as soon as it
    // returned.
    for (const RoadLook& l : kRoad)
        game.register_template(l.name, [&l](pf::Game& g, pf::Object* parent) { return build_road(g, parent, l); });
    game.register_template(n::Boat, build_boat);
    game.register_template(obj::cmp::Militarytruck_transport, build_troop_truck);
    game.register_template(n::TrainWheels, build_wheels);
    game.register_template(n::TrainUnit, build_train_unit);
    game.register_template(n::CarWreck, [](pf::Game& g, pf::Object* p) { return build_wreck(g, p, n::CarWreck, {1.9f, 1.0f, 4.0f}); });
    // Unlike CarWreck this has no shell, only smoke and fire that stream from the start.
    game.register_template(n::MilitaryWreck, [](pf::Game& g, pf::Object* p) {
        pf::Object* o = g.create_object(n::MilitaryWreck, p);
        define_assets();
        smoke(g, "Smoke", o, {0.0f, 1.5f, 0.0f}, kSmokeGrey, 2.2f, false);
        smoke(g, "Fire", o, {0.0f, 1.2f, 0.0f}, kFireOrange, 1.0f, false);
        return o;
    });
    game.register_template(n::TruckWreck, build_truck_wreck);
    game.register_template(n::CarExplosion, [](pf::Game& g, pf::Object* parent) {
        pf::Object* o = g.create_object(n::CarExplosion, parent);
        add_explosion_look(g, *o, {5.0f, pf::Color{1.0f, 0.55f, 0.1f, 1.0f}, "ExplosionCar", 3.0, false});
        // The delay counts from creation, so the effect removes itself and whoever spawns it need
        // not keep track of it. BoatSinking (26 s) and TyreSmoke (6 s) work the same way.
        g.destroy(o, 3.0);
        return o;
    });
    game.register_template(n::BoatSinking, [](pf::Game& g, pf::Object* p) {
        pf::Object* o = build_sinking(g, p, n::BoatSinking, false);
        g.destroy(o, 26.0);
        return o;
    });
    game.register_template(n::SinkingWreck, [](pf::Game& g, pf::Object* p) { return build_sinking(g, p, n::SinkingWreck, true); });
    game.register_template(res::TyreSmoke, [](pf::Game& g, pf::Object* p) {
        define_assets();
        pf::Object* o = smoke(g, res::TyreSmoke, p, {}, kTyreGrey, 0.8f, false);
        g.destroy(o, 6.0);
        return o;
    });
    game.register_template(n::DriveCubeMarker, [](pf::Game& g, pf::Object* p) {
        pf::Object* o = g.create_object(n::DriveCubeMarker, p);
        o->set_tag(tag::DriveCube);
        o->add_component<pf::MeshRenderer>()->set_mesh("Cube");  // hidden from the first frame
        o->add_component<DriverCubes>();
        return o;
    });
    game.register_template(n::RandomCarSpot, [](pf::Game& g, pf::Object* p) {
        pf::Object* o = g.create_object(n::RandomCarSpot, p);
        auto* r = o->add_component<RandomCar>();
        // Six of the ten fields name the plain Car: this one and the sixth to tenth, filled by the
        // loop. Police car, ambulance, cargo truck and fuel truck get one each, and the tank none.
        // Each name must match a template registered above.
        r->CarType1X5 = {std::string(n::Car)};
        r->CarType2 = {std::string(n::PoliceCar)};
        r->CarType3 = {std::string(n::Ambulance)};
        r->CarType4 = {std::string(n::CargoTruck)};
        r->CarType5 = {std::string(n::FuelTruck)};
        for (pf::TemplateRef* t : {&r->CarType6, &r->CarType7, &r->CarType8, &r->CarType9, &r->CarType10})
            *t = {std::string(n::Car)};
        return o;
    });
}

}  // namespace content
