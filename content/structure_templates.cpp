/*
 * Builds breakable grey-box structures out of scaled cubes and registers them as named templates.
 * Registration first defines the looks, damaged meshes and physic materials, because the builders
 * refer to them by name when a template is created. A builder makes the visible part, adds its
 * destruction component and fills that component's links with child objects: broken pieces and
 * particle bursts that start hidden, or loose parts that start visible. What happens on a hit is
 * left to those components; here they are only wired up. The constant tables are shared by all
 * templates, so a name changed in one table must change wherever a builder spells it.
 */
#include "content/structure_templates.hpp"

#include <functional>
#include <string>
#include <vector>

#include "content/grey_box.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/BigStructureBrake.hpp"
#include "destruction/BuildingBaseControl.hpp"
#include "destruction/CraneCab.hpp"
#include "destruction/CraneControl.hpp"
#include "destruction/DestroyAllwindows.hpp"
#include "destruction/FenceHegWallcontrol.hpp"
#include "destruction/GlassShatter.hpp"
#include "destruction/PowerSegment.hpp"
#include "destruction/PowerStationMain.hpp"
#include "destruction/RandomRotate.hpp"
#include "destruction/RoofControl.hpp"
#include "destruction/SegmentControl.hpp"
#include "destruction/SegmentEffect.hpp"
#include "destruction/Wallcontrol.hpp"
#include "destruction/WindowDoor.hpp"
#include "destruction/WindscreenControl.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/game.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/assets.hpp"
#include "platform/render/renderer.hpp"

namespace content {
namespace {

using pf::Vec3;

// ---------------------------------------------------------------- materials and meshes

struct MaterialDef {
    // The key for the look: Block::material, kPhysicOf and the texture names in build_pane refer
    // to it by this exact spelling.
    std::string_view name;
    pf::Color color;
    int render_queue;
};
// Looks with alpha below one go in the transparent queue and those with alpha one in the opaque
// queue; keep color and queue in step when adding a row.
constexpr int kOpaque = 2000, kTransparent = 3000;
const MaterialDef kMaterials[] = {
    {"GreyRoof", {0.45f, 0.45f, 0.5f, 1.0f}, kOpaque},      {"RoofTiles", {0.7f, 0.3f, 0.2f, 1.0f}, kOpaque},
    {"WhiteRoof", {0.92f, 0.92f, 0.9f, 1.0f}, kOpaque},     {"Chimney", {0.5f, 0.25f, 0.2f, 1.0f}, kOpaque},
    {"Glass", {0.6f, 0.8f, 0.95f, 0.45f}, kTransparent},    {"GlassCracked1", {0.55f, 0.7f, 0.8f, 0.6f}, kTransparent},
    {"GlassCracked2", {0.5f, 0.62f, 0.72f, 0.65f}, kTransparent},
    {"GlassCracked3", {0.45f, 0.55f, 0.65f, 0.7f}, kTransparent},
    {"GlassShattered", {0.3f, 0.35f, 0.4f, 0.8f}, kTransparent},
    {"Windscreen", {0.5f, 0.6f, 0.7f, 0.5f}, kTransparent}, {"DoorWood", {0.45f, 0.3f, 0.15f, 1.0f}, kOpaque},
    {"WallWood", {0.6f, 0.45f, 0.3f, 1.0f}, kOpaque},       {"FenceWood", {0.5f, 0.4f, 0.3f, 1.0f}, kOpaque},
    {"FencePicket", {0.95f, 0.95f, 0.95f, 1.0f}, kOpaque},  {"HedgeGreen", {0.2f, 0.5f, 0.2f, 1.0f}, kOpaque},
    {"Wire", {0.3f, 0.3f, 0.3f, 1.0f}, kOpaque},            {"Concrete", {0.65f, 0.65f, 0.62f, 1.0f}, kOpaque},
    {"Brick", {0.6f, 0.3f, 0.25f, 1.0f}, kOpaque},          {"Steel", {0.55f, 0.57f, 0.6f, 1.0f}, kOpaque},
    {"CraneYellow", {0.95f, 0.75f, 0.1f, 1.0f}, kOpaque},   {"WarningRed", {1.0f, 0.1f, 0.1f, 1.0f}, kOpaque},
    {"TurbineWhite", {0.9f, 0.9f, 0.92f, 1.0f}, kOpaque},
};

// What rounds meet on each look: the physic material of a part's collider (roofs take decals, glass
// stops the round and throws shards, metal sparks, wood splinters; brick is a material of its own with
// no hit effect).
constexpr std::string_view kWood = material::Wood, kBrick = "Brick";
// Ties a look from kMaterials to the physic material of the colliders that wear it.
struct PhysicOf {
    std::string_view look, physic;
};
// HedgeGreen is the one look without a row, so a hedge's colliders keep whatever material a new
// collider starts with.
constexpr PhysicOf kPhysicOf[] = {
    {"GreyRoof", material::Roof},      {"RoofTiles", material::Roof},      {"WhiteRoof", material::Roof},
    {"Chimney", kBrick},               {"Glass", material::Glass},         {"GlassCracked1", material::Glass},
    {"GlassCracked2", material::Glass}, {"GlassCracked3", material::Glass}, {"GlassShattered", material::Glass},
    {"Windscreen", material::Glass},   {"DoorWood", kWood},                {"WallWood", kWood},
    {"FenceWood", kWood},              {"FencePicket", kWood},             {"Wire", material::Metal},
    {"Concrete", kBrick},              {"Brick", kBrick},                  {"Steel", material::Metal},
    {"CraneYellow", material::Metal},  {"WarningRed", material::Metal},    {"TurbineWhite", material::Metal},
};
// Linear search over a short table. A look that is not listed gives an empty view, which block()
// takes to mean that the collider's material is left alone.
std::string_view physic_of(std::string_view look) {
    for (const PhysicOf& p : kPhysicOf)
        if (p.look == look) return p.physic;
    return {};
}

// Damaged shapes: the unit cube with its corners moved.
struct MeshDef {
    // Passed as a mesh name to the destruction components, which hold these shapes as plain
    // strings.
    std::string_view name;
    // Maps a corner of the unit cube, with coordinates of plus or minus 0.5, to its damaged place.
    // The part's scale still applies afterwards, so the numbers are fractions of the part's size,
    // not world units.
    std::function<Vec3(Vec3)> move;
};
// Zero counts as negative. The cube's corners never lie on a zero plane, so the shapes below
// always get a clear side.
float sign(float v) { return v > 0.0f ? 1.0f : -1.0f; }
// Dents lower just the top corners on one side: RoofDented1 takes y from 0.5 to 0.15 where x is
// positive. Rubble squashes the whole cube towards its base: WallRubble maps y 0.5 to -0.345 and
// -0.5 to -0.495, a thin slab at the foot of the wall. ScreenBroken moves diagonally opposite
// corners the same way, which twists the pane.
const MeshDef kMeshes[] = {
    {"RoofDented1", [](Vec3 p) { return p.y > 0 && p.x > 0 ? Vec3(p.x, p.y - 0.35f, p.z) : p; }},
    {"RoofDented2", [](Vec3 p) { return p.y > 0 && p.z < 0 ? Vec3(p.x, p.y - 0.3f, p.z) : p; }},
    {"WallDamaged", [](Vec3 p) { return p.y > 0 && p.x > 0 ? Vec3(p.x, 0.1f, p.z) : p; }},
    {"WallRubble", [](Vec3 p) { return Vec3(p.x * 1.1f, p.y * 0.15f - 0.42f, p.z * 1.6f); }},
    {"WireMangled1", [](Vec3 p) { return Vec3(p.x, p.y + p.x * 0.6f, p.z + sign(p.x) * 0.2f); }},
    {"WireMangled2", [](Vec3 p) { return Vec3(p.x * 0.8f, p.y - p.x * 0.8f, p.z + p.x * 0.3f); }},
    {"ScreenBroken", [](Vec3 p) { return Vec3(p.x, p.y, p.z + 0.3f * sign(p.x) * sign(p.y)); }},
    {"BrickCracked", [](Vec3 p) { return p.y > 0 && p.x < 0 ? Vec3(p.x, p.y - 0.2f, p.z) : p; }},
    {"BrickRubble", [](Vec3 p) { return Vec3(p.x * 1.2f, p.y * 0.3f - 0.35f, p.z * 1.2f); }},
};

// Has to run before a template is created, since block() looks materials up by name and the
// components are given mesh names.
void define_assets() {
    for (const MaterialDef& m : kMaterials)
        pf::define_material(pf::Material(std::string(m.name), m.color, {}, m.render_queue));
    for (const MeshDef& m : kMeshes) define_moved_cube(m.name, m.move);
    // A clip already known under this name is kept, so a clip defined earlier wins over this one.
    // build_crane later looks it up by the same name.
    if (!pf::find_clip(kCraneCollapseClip, false)) pf::define_clip(kCraneCollapseClip, 2.5, pf::ClipKind::Effect);
}

// ---------------------------------------------------------------- effects

// A one-off burst of particles; a created effect removes itself after `life`, a hidden one waits on its
// part and bursts when shown.
struct Burst {
    // The template name for the rows of kBursts. The hidden effects get their object name from the
    // caller instead, so burst() does not read this field.
    std::string_view name;
    pf::Color color;
    // How many particles the burst aims to emit in total, not a rate.
    int count;
    // Size and speed go to the particles as they are; life covers the whole effect, and a particle
    // lives for 80 percent of it.
    float size, speed, life;
};
// These rows become templates of their own, created by name when something breaks. The constants
// after the table are not registered; builders attach them to parts as hidden bursts.
const Burst kBursts[] = {
    {res::ParticalsRoofWhiteWH, {0.95f, 0.95f, 0.93f, 1.0f}, 40, 0.35f, 5.0f, 3.0f},
    {res::ParticalsRooftile, {0.7f, 0.3f, 0.2f, 1.0f}, 40, 0.4f, 5.0f, 3.0f},
    {res::WALLwoodp1, {0.55f, 0.4f, 0.25f, 1.0f}, 20, 0.3f, 3.0f, 3.0f},
    {res::WALLwoodp2, {0.55f, 0.4f, 0.25f, 1.0f}, 45, 0.45f, 5.0f, 4.0f},
    {res::WindowBlueP2, {0.55f, 0.75f, 1.0f, 0.8f}, 30, 0.15f, 6.0f, 2.0f},
    {res::Particals_FencePW, {0.97f, 0.97f, 0.97f, 1.0f}, 20, 0.2f, 3.0f, 2.0f},
    {res::BrickPartical1, {0.6f, 0.3f, 0.25f, 1.0f}, 35, 0.5f, 3.0f, 4.0f},
    {res::BrickPartical2, {0.7f, 0.68f, 0.65f, 0.8f}, 25, 0.9f, 1.5f, 5.0f},
    {GlassShards, {0.75f, 0.9f, 1.0f, 0.8f}, 15, 0.12f, 7.0f, 2.5f},
};
const Burst kDust{"Dust", {0.6f, 0.58f, 0.55f, 0.7f}, 40, 1.2f, 2.0f, 5.0f};
const Burst kSplinters{"Splinters", {0.5f, 0.4f, 0.3f, 1.0f}, 20, 0.25f, 3.0f, 2.0f};
const Burst kLeaves{"Leaves", {0.25f, 0.55f, 0.2f, 1.0f}, 30, 0.3f, 2.5f, 2.5f};
const Burst kRubble{"Rubble", {0.6f, 0.3f, 0.25f, 1.0f}, 35, 0.5f, 3.0f, 4.0f};
const Burst kBits{"Bits", {0.5f, 0.5f, 0.5f, 1.0f}, 30, 0.35f, 4.0f, 3.0f};

// Turns a count into a short emission: with 40 particles over 0.2 seconds the rate is 200 a
// second. The cap of twice the count leaves headroom, so it does not cut the burst short. With a
// life of 3 the last particle, emitted at 0.2, is gone by 2.6, before a created effect is
// destroyed; that order holds for any life of one second or more.
pf::Object* burst(pf::Game& g, const Burst& b, std::string_view name, pf::Object* parent) {
    pf::Object* o = g.create_object(name, parent);
    auto* ps = o->add_component<pf::ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.2f;
    ps->emission_rate = static_cast<float>(b.count) / ps->duration;
    ps->max_particles = b.count * 2;
    ps->start_lifetime = b.life * 0.8f;
    ps->start_speed = b.speed;
    ps->start_size = b.size;
    ps->start_color = b.color;
    ps->gravity_modifier = 1.0f;
    ps->shape_angle = 70.0f;
    return o;
}

// A hidden effect on a part, at `offset` from it (the part's scale undone).
pf::Object* hidden_burst(pf::Game& g, const Burst& b, std::string_view name, pf::Object& part, const Vec3& offset) {
    // Built as a child, so it follows the part and goes with it. No timed destruction is set here,
    // unlike for the registered bursts.
    pf::Object* o = burst(g, b, name, &part);
    const Vec3 s = part.lossy_scale();
    // Dividing by the part's scale turns world units into local ones: on an 8 by 3 by 8 floor, an
    // offset of -1.5 in y becomes -0.5, the floor's underside. No component of the part's scale
    // may be zero.
    o->set_local_position(offset / s);
    // The inverse scale cancels the part's own, so the effect is not stretched along a long part
    // such as a stack.
    o->set_local_scale(Vec3(1.0f) / s);
    o->set_active(false);
    return o;
}

// ---------------------------------------------------------------- parts

enum class Body { None, Kinematic, Dynamic };

// Description of one part for block(). The builders fill it with designated initialisers, which
// must follow declaration order, so moving a field breaks those calls.
struct Block {
    Vec3 offset{0.0f};  // from the parent, in world units
    Vec3 size{1.0f};
    // Picks both the look and, through physic_of, what rounds meet on the collider.
    std::string_view material;
    // Kinematic parts stay put until something releases them, Dynamic parts fall as soon as they
    // are active, and None adds no rigid body at all.
    Body body = Body::Kinematic;
    bool trigger = false;
    // Turned off for decoration such as wires, ridge caps and turbine blades, which then neither
    // block nor trigger anything.
    bool collider = true;
    std::string_view mesh = "Cube";
};

// A box-shaped part: mesh, material, box collider and rigid body. Under a parent, its offset and size
// are given in world units (the parent's scale undone), so parts can sit on scaled parts.
pf::Object* block(pf::Game& g, std::string_view name, pf::Object* parent, const Block& b) {
    pf::Object* o = g.create_object(name, parent);
    // The scale is read once, at build time, so a parent needs its final scale before its children
    // are added. Without a parent, offset and size are used as they stand.
    const Vec3 s = parent ? parent->lossy_scale() : Vec3(1.0f);
    // For a window on an 8 by 3 by 8 floor, the offset (4.05, 0.2, 0) becomes about (0.506, 0.067,
    // 0) in the floor's local space.
    o->set_local_position(b.offset / s);
    o->set_local_scale(b.size / s);
    auto* mr = o->add_component<pf::MeshRenderer>();
    mr->set_mesh(b.mesh);
    // Found by name, so define_assets must have run first.
    mr->set_shared_material(pf::find_material(b.material));
    if (b.collider) {
        auto* box = o->add_component<pf::BoxCollider>();
        box->set_trigger(b.trigger);
        // An empty result means the look has no physic material of its own, and the collider is
        // left as it was created.
        if (const std::string_view physic = physic_of(b.material); !physic.empty()) box->set_material(physic);
    }
    if (b.body != Body::None) o->add_component<pf::RigidBody>()->set_kinematic(b.body == Body::Kinematic);
    return o;
}

// An empty holder under a part, at world scale.
pf::Object* holder(pf::Game& g, std::string_view name, pf::Object& parent, const Vec3& offset) {
    // Cancelling the parent's scale gives the holder a world scale of one, so children placed
    // under it can be rotated without being sheared by a tall, thin parent.
    pf::Object* o = g.create_object(name, &parent);
    const Vec3 s = parent.lossy_scale();
    o->set_local_position(offset / s);
    o->set_local_scale(Vec3(1.0f) / s);
    return o;
}

// A loose piece: hidden until its part breaks, then it falls; pushed by later blasts.
pf::Object* hidden_piece(pf::Game& g, std::string_view name, pf::Object& parent, const Block& b) {
    pf::Object* o = block(g, name, &parent, b);
    o->set_layer(::layer_index(layer::ADDforce));
    // Hidden last, once the part is complete. A Dynamic piece therefore does not fall before its
    // owner breaks and shows it.
    o->set_active(false);
    return o;
}

// Like hidden_piece, but visible from the start: part of the intact structure that can come loose
// later. It shares the ADDforce layer with the hidden pieces.
pf::Object* piece(pf::Game& g, std::string_view name, pf::Object& parent, const Block& b) {
    pf::Object* o = block(g, name, &parent, b);
    o->set_layer(::layer_index(layer::ADDforce));
    return o;
}

// Callers pass the loop index plus one, so object names count from 1 like the link fields they are
// stored in.
std::string numbered(std::string_view base, int n) { return std::string(base) + std::to_string(n); }

// ---- roofs

enum class Debris { Pool, Tiles, White };

// The three house roofs differ in look and in the debris flags. Pool leaves both tile flags false,
// while Tiles and White set one each.
pf::Object* build_roof(pf::Game& g, pf::Object* parent, std::string_view name, Debris debris) {
    const std::string_view material = debris == Debris::Tiles ? "RoofTiles" : debris == Debris::White ? "WhiteRoof" : "GreyRoof";
    pf::Object* roof = block(g, name, parent, {.size = {6.0f, 0.4f, 6.0f}, .material = material});
    roof->set_tag(tag::ROOF);
    auto* rc = roof->add_component<RoofControl>();
    rc->Roof = true;
    rc->DentActive = true;
    rc->TileRoof = debris == Debris::Tiles;
    rc->TileRoofWH = debris == Debris::White;
    // Meshes are handed over by name, so these must match the entries in kMeshes.
    rc->MeshsemiDes = {"RoofDented1", "RoofDented2"};
    // An array of pointers to the numbered fields lets the loop fill them in order.
    RoofControl::ObjectLink* bits[] = {&rc->Roofbit1, &rc->Roofbit2, &rc->Roofbit3, &rc->Roofbit4};
    // Quarter centres 1.5 out with pieces 2.9 wide span 0.05 to 2.95, so neighbours keep a gap of
    // 0.1 and stay inside the 6 wide roof. Dynamic boxes that overlapped when shown would push
    // each other apart.
    const Vec3 quarters[] = {{-1.5f, 0, -1.5f}, {1.5f, 0, -1.5f}, {-1.5f, 0, 1.5f}, {1.5f, 0, 1.5f}};
    for (int i = 0; i < 4; ++i)
        *bits[i] = hidden_piece(g, numbered("Roofbit", i + 1), *roof,
                                {.offset = quarters[i], .size = {2.9f, 0.35f, 2.9f}, .material = material, .body = Body::Dynamic});
    // Ridge caps stay where they are unless released.
    rc->Roofbit5 = piece(g, "Roofbit5", *roof,
                         {.offset = {0, 0.3f, -1.5f}, .size = {0.4f, 0.2f, 2.9f}, .material = material, .body = Body::None, .collider = false});
    rc->Roofbit6 = piece(g, "Roofbit6", *roof,
                         {.offset = {0, 0.3f, 1.5f}, .size = {0.4f, 0.2f, 2.9f}, .material = material, .body = Body::None, .collider = false});
    // The centre at 0.9 less half the height of 1.4 gives 0.2, exactly the top face of the 0.4
    // thick roof. Unlike the ridge caps, the chimney has a collider and a kinematic body.
    rc->RoofAddon = piece(g, "Chimney", *roof, {.offset = {2.0f, 0.9f, -2.0f}, .size = {0.6f, 1.4f, 0.6f}, .material = "Chimney"});
    return roof;
}

// ---- panes and doors

pf::Object* build_pane(pf::Game& g, pf::Object* parent, std::string_view name, const Vec3& offset, const Vec3& size,
                       bool door) {
    // Windows and doors share one trigger box, so they report contacts without blocking anything;
    // the flag selects look, behaviour and extras.
    pf::Object* o = block(g, name, parent,
                          {.offset = offset, .size = size, .material = door ? "DoorWood" : "Glass", .trigger = true});
    o->set_tag(tag::DoorWindow);
    auto* w = o->add_component<WindowDoor>();
    // Exactly one of the two flags is true.
    w->Door = door;
    w->Window = !door;
    if (!door) {
        // Looks for the stages of damage, given as names from kMaterials; a renamed material must
        // be renamed here as well.
        w->WindowDesTex1 = "GlassCracked1";
        w->WindowDesTex1semi1 = "GlassCracked2";
        w->WindowDesTex2semi2 = "GlassCracked3";
        w->WindowDesTex2 = "GlassShattered";
        w->Debre = {pf::TemplateRef{std::string(GlassShards)}};
        // The clip is optional: if it has not been defined, the sound list is left untouched and
        // the pane is still built.
        if (const pf::AudioClip* glass = pf::find_clip("GlassBreak", false)) w->playsound = {glass};
        w->Soundlevel = 0.6f;
    } else if (auto* rb = o->get_component<pf::RigidBody>()) {
        // The body exists because block() adds a kinematic one by default. Mass has no effect
        // until the door is made dynamic.
        rb->set_mass(20.0f);
    }
    return o;
}

// The height is also used for the windows of the flats, which bring their own width and depth.
const Vec3 kPaneSize{1.6f, 1.4f, 0.08f};
const Vec3 kDoorSize{1.1f, 2.1f, 0.12f};

// ---- walls, fences, glass, bricks

pf::Object* build_wall(pf::Game& g, pf::Object* parent) {
    // A solid part, unlike the fences and panes, which are triggers. Damage swaps its mesh by name
    // and needs no child pieces.
    pf::Object* wall = block(g, WoodWall, parent, {.size = {4.0f, 2.5f, 0.3f}, .material = "WallWood"});
    wall->set_tag(tag::WALL);
    auto* w = wall->add_component<Wallcontrol>();
    w->WallsemiDes = "WallDamaged";
    w->WalltotalDes = "WallRubble";
    return wall;
}

enum class FenceKind { Barb, Picket, Hedge };

// Common frame for the three fences: an intact trigger box plus two hidden halves and two hidden
// posts. The kind then decides on particles and wire.
pf::Object* build_fence(pf::Game& g, pf::Object* parent, std::string_view name, FenceKind kind) {
    const std::string_view material = kind == FenceKind::Picket ? "FencePicket" : kind == FenceKind::Hedge ? "HedgeGreen" : "FenceWood";
    const Vec3 size = kind == FenceKind::Hedge ? Vec3(4.0f, 1.4f, 0.8f) : Vec3(4.0f, 1.2f, 0.15f);
    pf::Object* fence = block(g, name, parent, {.size = size, .material = material, .trigger = true});
    fence->set_tag(tag::FenceHedge);
    auto* f = fence->add_component<FenceHegWallcontrol>();
    f->PicketFenceWhite1 = kind == FenceKind::Picket;
    // Half the length at full height and depth. Centred a quarter of the length either side, the
    // halves of a 4 long fence cover -2 to 0 and 0 to 2, the same space as the intact box.
    const Vec3 half{size.x / 2.0f, size.y, size.z};
    // The halves and posts keep the default kinematic body, so once shown they stay standing where
    // they are, unlike the dynamic roof bits.
    f->Part1 = hidden_piece(g, "Part1", *fence, {.offset = {-size.x / 4.0f, 0, 0}, .size = half, .material = material});
    f->Part2 = hidden_piece(g, "Part2", *fence, {.offset = {size.x / 4.0f, 0, 0}, .size = half, .material = material});
    // The extra 0.1 in height is split between both ends, so a post stands 0.05 proud of the fence
    // top.
    const Vec3 post{0.2f, size.y + 0.1f, 0.2f};
    f->Part3extras = hidden_piece(g, "Post1", *fence, {.offset = {-size.x / 2.0f, 0, 0}, .size = post, .material = material});
    f->Part4extras = hidden_piece(g, "Post2", *fence, {.offset = {size.x / 2.0f, 0, 0}, .size = post, .material = material});
    // A picket fence gets no bursts of its own, so its two particle links stay unset.
    if (kind != FenceKind::Picket) {
        const Burst& bits = kind == FenceKind::Hedge ? kLeaves : kSplinters;
        f->Part1Partical = hidden_burst(g, bits, "Part1Partical", *fence, {-size.x / 4.0f, 0, 0});
        f->Part2Partical = hidden_burst(g, bits, "Part2Partical", *fence, {size.x / 4.0f, 0, 0});
    }
    if (kind == FenceKind::Barb) {
        // A common description copied for both halves; just the offset differs.
        const Block wire{.size = {size.x / 2.0f, 0.05f, 0.05f}, .material = "Wire", .body = Body::None, .collider = false};
        Block w1 = wire, w2 = wire;
        // For a fence 1.2 high this gives 0.7 above the centre, 0.1 over its top edge, with one
        // wire above each half.
        w1.offset = {-size.x / 4.0f, size.y / 2.0f + 0.1f, 0};
        w2.offset = {size.x / 4.0f, size.y / 2.0f + 0.1f, 0};
        // Made with block() rather than piece(), so the wires are visible from the start and stay
        // off the ADDforce layer.
        f->BarbWire1 = block(g, "BarbWire1", fence, w1);
        f->BarbWire2 = block(g, "BarbWire2", fence, w2);
        f->BarbWire1mangled11 = "WireMangled1";
        f->BarbWire1mangled12 = "WireMangled2";
    }
    return fence;
}

pf::Object* build_windscreen(pf::Game& g, pf::Object* parent) {
    pf::Object* o = block(g, Windscreen, parent, {.size = {1.4f, 0.6f, 0.05f}, .material = "Windscreen", .trigger = true});
    o->set_tag(tag::CarWindow);
    // The broken shape is a mesh name from kMeshes, not a child object.
    o->add_component<WindscreenControl>()->BrokenScreen = "ScreenBroken";
    return o;
}

pf::Object* build_shop_glass(pf::Game& g, pf::Object* parent) {
    pf::Object* o = block(g, ShopGlass, parent, {.size = {2.5f, 2.0f, 0.08f}, .material = "Glass", .trigger = true});
    // A local description is enough, because burst() copies the values into the particle system at
    // once. These shards are more numerous but slower than the GlassShards template: 25 at speed 4
    // against 15 at speed 7.
    const Burst shards{"GlassBust", {0.75f, 0.9f, 1.0f, 0.8f}, 25, 0.12f, 4.0f, 2.5f};
    o->add_component<GlassShatter>()->GlassBust = hidden_burst(g, shards, "GlassBust", *o, Vec3(0.0f));
    return o;
}

pf::Object* build_brick_piece(pf::Game& g, pf::Object* parent) {
    pf::Object* o = block(g, BrickPiece, parent, {.size = {2.0f, 1.0f, 1.0f}, .material = "Brick"});
    // The same tag as the floors of the flats, so a falling floor that hits a brick piece meets a
    // building segment.
    o->set_tag(tag::BuildingSegment);
    auto* s = o->add_component<SegmentEffect>();
    s->MeshsemiDes = "BrickCracked";
    s->MeshTotalDes = "BrickRubble";
    return o;
}

// ---- the block of flats

// A floor's or hut's blow-out: broken chunks (hidden) in the corners of the part.
void add_chunks(pf::Game& g, pf::Object& part, DestroyAllwindows& d, const Vec3& size, int count) {
    // There are four links, so count must not exceed four. A smaller count fills them from the
    // first; the stair hut uses two, both on its negative z side.
    DestroyAllwindows::ObjectLink* chunks[] = {&d.Segment1, &d.Segment2, &d.Segment3, &d.Segment4};
    const Vec3 corners[] = {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}};
    // A floor of 8 by 3 by 8 gives chunks of 3.9 by 2.8 by 3.9 centred 2 out, spanning 0.05 to
    // 3.95. The margin keeps them apart and inside the part, and requires a part larger than 0.2
    // along each axis.
    const Vec3 chunk{size.x / 2.0f - 0.1f, size.y - 0.2f, size.z / 2.0f - 0.1f};
    for (int i = 0; i < count; ++i)
        *chunks[i] = hidden_piece(g, numbered("Chunk", i + 1), part,
                                  {.offset = corners[i] * Vec3(size.x / 4.0f, 0, size.z / 4.0f), .size = chunk,
                                   .material = "Concrete", .body = Body::Dynamic});
}

// floor_count may be at most six, the number of lower-segment links on the roof's SegmentControl.
// The root is an unscaled empty object with its origin at ground level.
pf::Object* build_flats(pf::Game& g, pf::Object* parent, std::string_view name, int floor_count) {
    pf::Object* root = g.create_object(name, parent);
    root->add_component<BuildingBaseControl>();
    // Windows sit just outside the wall: centred at 4.05 and 0.08 thick, they span 4.01 to 4.09,
    // clear of the face at 4.0.
    const float w = kFloorWidth, h = kFloorHeight, half = w / 2.0f + 0.05f;
    const Vec3 floor_size{w, h, w};

    std::vector<pf::Object*> floors;
    for (int i = 0; i < floor_count; ++i) {
        // Floor centres lie at 1.5, 4.5, 7.5 and so on, which stacks the boxes face to face from
        // the ground up.
        pf::Object* floor = block(g, numbered("Floor", i + 1), root,
                                  {.offset = {0, h / 2.0f + h * static_cast<float>(i), 0}, .size = floor_size, .material = "Concrete"});
        // Falling floors blow out their windows when they meet another building segment.
        floor->set_tag(tag::BuildingSegment);
        auto* d = floor->add_component<DestroyAllwindows>();
        // Windows on the x faces are thin along x, those on the z faces thin along z.
        const Vec3 side{0.08f, kPaneSize.y, 2.4f}, front{2.4f, kPaneSize.y, 0.08f};
        d->Window1 = build_pane(g, floor, "Window1", {half, 0.2f, 0}, side, false);
        d->Window2 = build_pane(g, floor, "Window2", {0, 0.2f, half}, front, false);
        d->Window3 = build_pane(g, floor, "Window3", {-half, 0.2f, 0}, side, false);
        d->Window4 = build_pane(g, floor, "Window4", {0, 0.2f, -half}, front, false);
        add_chunks(g, *floor, *d, floor_size, 4);
        // Dust starts at the floor's underside, rubble at its centre.
        d->Debry1 = hidden_burst(g, kDust, "Debry1", *floor, {0, -h / 2.0f, 0});
        d->Debry2 = hidden_burst(g, kRubble, "Debry2", *floor, Vec3(0.0f));
        floors.push_back(floor);
    }

    // Four floors reach 12 and six reach 18. The roof centre lies 0.3 higher, half its thickness,
    // so it rests on the top floor.
    const float top = h * static_cast<float>(floor_count);
    pf::Object* roof = block(g, "RoofSegment", root, {.offset = {0, top + 0.3f, 0}, .size = {w, 0.6f, w}, .material = "GreyRoof"});
    roof->set_tag(tag::ROOF);
    auto* sc = roof->add_component<SegmentControl>();
    // Filled from the ground up, so SegmentLower1 is the bottom floor. With four floors the last
    // two links stay unset.
    SegmentControl::ObjectLink* lower[] = {&sc->SegmentLower1, &sc->SegmentLower2, &sc->SegmentLower3,
                                           &sc->SegmentLower4, &sc->SegmentLower5, &sc->SegmentLower6};
    for (std::size_t i = 0; i < floors.size(); ++i) *lower[i] = floors[i];
    SegmentControl::ObjectLink* slabs[] = {&sc->RoofSegmant1, &sc->RoofSegmant2, &sc->RoofSegmant3, &sc->RoofSegmant4};
    // Relative to the roof's centre: a slab 0.3 thick at 0.45 starts at 0.3, the roof's top face.
    // Being 3.8 wide and 2 out, the slabs keep a gap of 0.2 between them.
    const Vec3 quarters[] = {{-2, 0.45f, -2}, {2, 0.45f, -2}, {-2, 0.45f, 2}, {2, 0.45f, 2}};
    for (int i = 0; i < 4; ++i)
        *slabs[i] = piece(g, numbered("RoofSlab", i + 1), *roof, {.offset = quarters[i], .size = {3.8f, 0.3f, 3.8f}, .material = "GreyRoof"});
    // Centred at 2.3 with a height of 4, so its foot is on the roof's top face at 0.3.
    sc->UpperSegment1 = piece(g, "Antenna", *roof, {.offset = {2.5f, 2.3f, 2.5f}, .size = {0.15f, 4.0f, 0.15f}, .material = "Steel"});

    // The stair hut on the roof: its windows go when the building starts to fall.
    const Vec3 hut_size{2.5f, 2.4f, 2.5f};
    // A child of the roof, so it comes down with it. The centre at 1.5 puts its base on the roof's
    // top face.
    pf::Object* hut = block(g, "StairHut", roof, {.offset = {-2.0f, 1.5f, -2.0f}, .size = hut_size, .material = "Concrete"});
    auto* hd = hut->add_component<DestroyAllwindows>();
    // The hut stands in the negative corner, so windows on its positive x and z sides look over
    // the rest of the roof.
    hd->Window1 = build_pane(g, hut, "HutWindow1", {hut_size.x / 2.0f + 0.05f, 0.2f, 0}, {0.08f, 1.0f, 1.2f}, false);
    hd->Window2 = build_pane(g, hut, "HutWindow2", {0, 0.2f, hut_size.z / 2.0f + 0.05f}, {1.2f, 1.0f, 0.08f}, false);
    add_chunks(g, *hut, *hd, hut_size, 2);
    sc->SubRoofSeg = hut;
    return root;
}

// ---- stations, pylons, cranes, turbines

// A breaking segment on a station: hidden chunks along its length, bits and dust.
PowerSegment* power_segment(pf::Game& g, pf::Object& seg, const Vec3& size, int chunks, std::string_view material) {
    // Returns the component so that the caller can set the flags that differ between stack, arm
    // and cab. There are three links, so chunks must be at most three.
    auto* ps = seg.add_component<PowerSegment>();
    PowerSegment::ObjectLink* parts[] = {&ps->Segment1, &ps->Segment2, &ps->Segment3};
    // Splits along x if that is longer than y, otherwise along y; depth is not considered. The
    // stack is cut along its height, the pylon arm along its length.
    const bool along_x = size.x > size.y;
    for (int i = 0; i < chunks; ++i) {
        // The centre of chunk i as a fraction of the length, from -0.5 to 0.5. Three chunks give
        // -1/3, 0 and 1/3, so a 10 high stack breaks at -3.33, 0 and 3.33 into pieces 3.33 high. A
        // single chunk gives 0 and fills the segment.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(chunks) - 0.5f;
        const Vec3 offset = along_x ? Vec3(t * size.x, 0, 0) : Vec3(0, t * size.y, 0);
        const Vec3 chunk = along_x ? Vec3(size.x / static_cast<float>(chunks), size.y, size.z)
                                   : Vec3(size.x, size.y / static_cast<float>(chunks), size.z);
        *parts[i] = hidden_piece(g, numbered("Broken", i + 1), seg,
                                 {.offset = offset, .size = chunk, .material = material, .body = Body::Dynamic});
    }
    ps->PArtBits = hidden_burst(g, kBits, "PArtBits", seg, Vec3(0.0f));
    ps->PArtDust = hidden_burst(g, kDust, "PArtDust", seg, Vec3(0.0f));
    return ps;
}

// Decoration without collider or body; it moves with whichever part it is attached to.
pf::Object* warning_light(pf::Game& g, pf::Object& on, const Vec3& offset) {
    return block(g, "BlinkLight", &on,
                 {.offset = offset, .size = Vec3(0.4f), .material = "WarningRed", .body = Body::None, .collider = false, .mesh = "Sphere"});
}

pf::Object* build_power_station(pf::Game& g, pf::Object* parent) {
    const Vec3 body{6.0f, 4.0f, 6.0f};
    pf::Object* main = block(g, PowerStation, parent, {.size = body, .material = "Concrete"});
    main->set_tag(tag::PowerS);
    auto* station = main->add_component<PowerStationMain>();
    station->EcoAmmount = kPowerStationCost;

    const Vec3 stack_size{1.2f, 10.0f, 1.2f};
    // Heights count from the body's centre: 2 for half the body plus 5 for half the stack puts the
    // stack's foot on the body's top face.
    pf::Object* stack = block(g, "SmokeStack", main, {.offset = {1.5f, body.y / 2.0f + stack_size.y / 2.0f, 1.5f}, .size = stack_size,
                                                      .material = "Brick", .trigger = true});
    power_segment(g, *stack, stack_size, 3, "Brick")->DirectExpEffect = true;

    // The holder undoes the stack's 1.2 by 10 by 1.2 scale, so the smoke is not stretched, and
    // sits at the top of the stack.
    pf::Object* smoke = holder(g, "Smoke", *stack, {0, stack_size.y / 2.0f, 0});
    smoke->set_local_euler({-90.0f, 0.0f, 0.0f});  // puffs upwards
    auto* ps = smoke->add_component<pf::ParticleSystem>();
    ps->emission_rate = 6.0f;
    ps->start_lifetime = 6.0f;
    ps->start_speed = 1.5f;
    ps->start_size = 1.5f;
    ps->start_color = {0.55f, 0.55f, 0.55f, 0.6f};
    ps->shape_angle = 10.0f;
    station->SmokeStackParticals = ps;

    station->BaseDustPartical = hidden_burst(g, kDust, "BaseDust", *main, {0, -body.y / 2.0f, 0});
    // Attached to the body, not the stack, so the height adds up from the body's centre: 2 + 10 +
    // 0.3 = 12.3, just over the stack's mouth.
    station->BlinkLight = warning_light(g, *main, {1.5f, body.y / 2.0f + stack_size.y + 0.3f, 1.5f});
    return main;
}

pf::Object* build_pylon(pf::Game& g, pf::Object* parent) {
    const Vec3 mast{1.2f, 12.0f, 1.2f};
    pf::Object* main = block(g, Pylon, parent, {.size = mast, .material = "Steel"});
    main->set_tag(tag::PowerS);
    auto* station = main->add_component<PowerStationMain>();
    station->EcoAmmount = kPylonCost;
    const Vec3 arm_size{6.0f, 0.4f, 0.4f};
    pf::Object* arm = block(g, "PylonArm", main, {.offset = {0, mast.y / 2.0f - 0.5f, 0}, .size = arm_size, .material = "Steel", .trigger = true});
    // Two chunks of 3, one for each side of the mast. The returned component is ignored, so its
    // flags keep their defaults.
    power_segment(g, *arm, arm_size, 2, "Steel");
    station->BlinkLight = warning_light(g, *main, {0, mast.y / 2.0f + 0.3f, 0});
    return main;
}

pf::Object* build_crane(pf::Game& g, pf::Object* parent) {
    const Vec3 mast{1.2f, 16.0f, 1.2f};
    pf::Object* main = block(g, Crane, parent, {.size = mast, .material = "CraneYellow"});
    main->set_tag(tag::PowerS);
    // The mast carries this next to PowerStationMain, whose Crane flag marks it apart from the
    // power station and the pylon.
    main->add_component<CraneControl>();
    auto* station = main->add_component<PowerStationMain>();
    station->Crane = true;
    station->EcoAmmount = kCraneCost;

    const Vec3 cab_size{2.0f, 1.6f, 2.0f};
    pf::Object* cab = block(g, "CraneCab", main, {.offset = {0, mast.y / 2.0f + cab_size.y / 2.0f, 0}, .size = cab_size,
                                                  .material = "CraneYellow", .trigger = true});
    // One chunk, so the broken cab is a single piece of the cab's full size.
    PowerSegment* seg = power_segment(g, *cab, cab_size, 1, "CraneYellow");
    seg->CraneCabControl = true;
    seg->DirectExpEffect = true;
    auto* cc = cab->add_component<CraneCab>();
    CraneCab::ObjectLink* sections[] = {&cc->CranSectionTop1, &cc->CranSectionTop2, &cc->CranSectionTop3, &cc->CranSectionTop4};
    // Half the cab plus half the 0.5 thick jib is 1.05, which lays the jib on the cab's top face.
    const float jib_y = cab_size.y / 2.0f + 0.25f;
    // Sections are 3 long, so the jib runs without gaps from 1 to 10, and the counter-jib from -4
    // to -1.
    const float xs[] = {2.5f, 5.5f, 8.5f, -2.5f};  // three jib sections and the counter-jib
    for (int i = 0; i < 4; ++i)
        *sections[i] = piece(g, numbered("JibSection", i + 1), *cab,
                             {.offset = {xs[i], jib_y, 0}, .size = {3.0f, 0.5f, 0.5f}, .material = "CraneYellow"});
    if (const pf::AudioClip* clip = pf::find_clip(kCraneCollapseClip, false)) cc->playsound = {clip};
    cc->Soundlevel = 0.8f;
    // Hung on the cab at the jib's tip, x = 10, so it moves with the cab.
    station->BlinkLight = warning_light(g, *cab, {10.0f, jib_y + 0.4f, 0});
    return main;
}

pf::Object* build_wind_turbine(pf::Game& g, pf::Object* parent) {
    const Vec3 tower_size{1.0f, 20.0f, 1.0f};
    pf::Object* tower = block(g, WindTurbine, parent, {.size = tower_size, .material = "TurbineWhite"});
    tower->set_tag(tag::Fallover);
    auto* big = tower->add_component<BigStructureBrake>();
    big->DisableFanRotate = true;
    // At the tower's top and 0.3 in front of its face, since the tower is 0.5 deep from its
    // centre. Turning this one holder turns all the blades.
    pf::Object* rotor = holder(g, "Rotor", *tower, {0, tower_size.y / 2.0f, -0.8f});
    rotor->add_component<RandomRotate>();
    for (int i = 0; i < 3; ++i) {
        pf::Object* blade = block(g, numbered("Blade", i + 1), rotor,
                                  {.size = {0.4f, 6.0f, 0.1f}, .material = "TurbineWhite", .body = Body::None, .collider = false});
        // Blades stand 120 degrees apart. The rotation must be set first, because the next line
        // reads it back.
        blade->set_local_euler({0.0f, 0.0f, 120.0f * static_cast<float>(i)});
        // The cube turns about its own middle, so it is pushed out by half its 6 length along its
        // own direction, which puts the inner end at the hub. The blade at 120 degrees has its
        // centre 1.5 below the hub.
        blade->set_local_position(blade->local_rotation() * Vec3(0, 3.0f, 0));
    }
    // Gives the tower's component access to the spinning holder.
    big->OtherGameobject = rotor;
    return tower;
}

}  // namespace

// Call once the game has its physics system and before a template from here is created. Assets
// come first, since builders find them by name.
void register_structure_templates(pf::Game& game) {
    define_assets();
    auto& physics = game.system<pf::Physics>();
    physics.define_material(kWood, 0.6f, 0.0f);
    physics.define_material(kBrick, 0.8f, 0.0f);
    for (const Burst& b : kBursts) {
        // The row is captured by copy, so the callback does not depend on the loop variable.
        game.register_template(b.name, [b](pf::Game& g, pf::Object* parent) {
            pf::Object* o = burst(g, b, b.name, parent);
            // Schedules removal after the burst's full life, by which time its particles have died
            // out.
            g.destroy(o, b.life);
            return o;
        });
    }
    // Builders that need a name or a kind are wrapped in a lambda that fixes them; those that take
    // just the game and parent are registered directly.
    game.register_template(HouseRoof, [](pf::Game& g, pf::Object* p) { return build_roof(g, p, HouseRoof, Debris::Pool); });
    game.register_template(TileHouseRoof, [](pf::Game& g, pf::Object* p) { return build_roof(g, p, TileHouseRoof, Debris::Tiles); });
    game.register_template(WhiteHouseRoof, [](pf::Game& g, pf::Object* p) { return build_roof(g, p, WhiteHouseRoof, Debris::White); });
    game.register_template(WindowPane, [](pf::Game& g, pf::Object* p) { return build_pane(g, p, WindowPane, Vec3(0.0f), kPaneSize, false); });
    game.register_template(HouseDoor, [](pf::Game& g, pf::Object* p) { return build_pane(g, p, HouseDoor, Vec3(0.0f), kDoorSize, true); });
    game.register_template(WoodWall, build_wall);
    game.register_template(BarbFence, [](pf::Game& g, pf::Object* p) { return build_fence(g, p, BarbFence, FenceKind::Barb); });
    game.register_template(PicketFence, [](pf::Game& g, pf::Object* p) { return build_fence(g, p, PicketFence, FenceKind::Picket); });
    game.register_template(Hedge, [](pf::Game& g, pf::Object* p) { return build_fence(g, p, Hedge, FenceKind::Hedge); });
    game.register_template(Windscreen, build_windscreen);
    game.register_template(ShopGlass, build_shop_glass);
    game.register_template(BrickPiece, build_brick_piece);
    game.register_template(ApartmentBlock, [](pf::Game& g, pf::Object* p) { return build_flats(g, p, ApartmentBlock, kApartmentFloors); });
    game.register_template(TowerBlock, [](pf::Game& g, pf::Object* p) { return build_flats(g, p, TowerBlock, kTowerFloors); });
    game.register_template(PowerStation, build_power_station);
    game.register_template(Pylon, build_pylon);
    game.register_template(Crane, build_crane);
    game.register_template(WindTurbine, build_wind_turbine);
}

}  // namespace content
