#include "content/blast_templates.hpp"

#include <algorithm>
#include <string>

#include "content/weapon_templates.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/BombAddons.hpp"
#include "destruction/ClearDelete.hpp"
#include "destruction/DecalDestroyer.hpp"
#include "destruction/Decalstartrotation.hpp"
#include "destruction/DestroyObjectTimer.hpp"
#include "destruction/DetonatorForce.hpp"
#include "destruction/EFFECTSon.hpp"
#include "destruction/EnableDelay.hpp"
#include "destruction/ObjectPool.hpp"
#include "destruction/ScorchADD.hpp"
#include "destruction/SplashDelay.hpp"
#include "destruction/TimerExplode.hpp"
#include "destruction/WaitSpawnPrefab.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/clip.hpp"
#include "platform/core/game.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/render/assets.hpp"
#include "platform/render/renderer.hpp"

namespace content {
namespace {

namespace w = weapon_names;

enum class Kind { Small, Bomb, Heavy, Toxic, Nuke };

// The blast of each explosion template. Nuclear weapons have one yield ring each, smallest to largest.
struct BlastRow {
    std::string_view name;
    Kind kind;
    bool lkt, lSkt, lMt, S0Mt;
    float radius, power;
};
constexpr std::array<BlastRow, 15> kBlasts{{
    {w::BombTNTground, Kind::Bomb, false, false, false, false, 14.0f, 30.0f},
    {w::BombTNTwater, Kind::Small, false, false, false, false, 8.0f, 20.0f},
    {w::BombV2, Kind::Bomb, false, false, false, false, 18.0f, 40.0f},
    {w::BombV3, Kind::Heavy, false, false, false, false, 22.0f, 50.0f},
    {w::ExplosionBunkerBuster, Kind::Heavy, false, false, false, false, 18.0f, 45.0f},
    {w::ExplosionMOAB, Kind::Heavy, false, false, false, false, 40.0f, 80.0f},
    {w::ExplosionNuke2kt, Kind::Nuke, true, false, false, false, 70.0f, 60.0f},
    {w::ExplosionNuke15kt, Kind::Nuke, false, true, false, false, 140.0f, 80.0f},
    {w::ExplosionNuke1Mt, Kind::Nuke, false, false, true, false, 320.0f, 100.0f},
    {w::ExplosionNuke100Mt, Kind::Nuke, false, false, false, true, 900.0f, 140.0f},
    {w::ExplosionFuelbomb, Kind::Bomb, false, false, false, false, 22.0f, 40.0f},
    {w::ExplosionToxic, Kind::Toxic, false, false, false, false, 25.0f, 10.0f},
    {w::ExplosionNaparm, Kind::Bomb, false, false, false, false, 20.0f, 30.0f},
    {w::ExplosionWhitephosphorus, Kind::Bomb, false, false, false, false, 20.0f, 30.0f},
    {w::ExplosionSpaceLazer, Kind::Bomb, false, false, false, false, 10.0f, 50.0f},
}};

// ---- how the effects look: particle layers and grey-box meshes

// One particle layer of an effect. A looping layer emits `rate` particles a second until `stop`
// seconds (0: for the effect's whole life); a burst throws `count` at once. Negative gravity rises.
struct Layer {
    std::string_view name;
    pf::Color colour;
    bool looping;
    float rate_or_count;
    float life, speed, size, gravity, angle;
    float rise;  // the layer's height above the effect's point
    bool rests;  // particles land on colliders and lie there (debris)
};
constexpr pf::Color kFlame{1.0f, 0.55f, 0.1f, 0.9f}, kFlameCore{1.0f, 0.9f, 0.35f, 0.9f};
constexpr pf::Color kSmoke{0.22f, 0.22f, 0.22f, 0.6f}, kFlash{1.0f, 1.0f, 0.95f, 1.0f};
constexpr pf::Color kBlood{0.45f, 0.03f, 0.03f, 1.0f}, kGlassBits{0.6f, 0.75f, 0.85f, 0.85f};
constexpr pf::Color kRoofBits{0.45f, 0.45f, 0.5f, 1.0f}, kEmbers{1.0f, 0.7f, 0.2f, 1.0f};

constexpr Layer kBigFire{"Flames", kFlame, true, 40, 1.2f, 3.5f, 2.2f, -0.15f, 15, 0, false};
constexpr Layer kBigFireCore{"FlameCore", kFlameCore, true, 25, 0.8f, 2.5f, 1.4f, -0.1f, 10, 0, false};
constexpr Layer kBigSmoke{"Smoke", kSmoke, true, 10, 5.0f, 3.0f, 4.0f, -0.05f, 12, 3.0f, false};
constexpr Layer kSmallFire{"Flames", kFlame, true, 15, 0.9f, 2.0f, 1.0f, -0.1f, 15, 0, false};
constexpr Layer kSmallSmoke{"Smoke", kSmoke, true, 4, 3.0f, 1.5f, 1.8f, -0.05f, 10, 1.5f, false};
constexpr Layer kBitFire{"Flames", kFlame, true, 10, 0.6f, 1.0f, 0.6f, -0.1f, 20, 0, false};
constexpr Layer kShards{"Shards", kGlassBits, false, 30, 2.5f, 8.0f, 0.2f, 1.0f, 80, 0, true};
constexpr Layer kCrowdBurst{"Splatter", kBlood, false, 25, 2.5f, 4.0f, 0.35f, 1.0f, 70, 0.5f, true};
constexpr Layer kCrowdBurstSmall{"Splatter", kBlood, false, 12, 2.5f, 3.0f, 0.3f, 1.0f, 70, 0.5f, true};
constexpr Layer kFireballFlash{"Flash", kFlash, false, 10, 0.2f, 1.0f, 3.0f, 0.0f, 80, 0, false};
constexpr Layer kFireballBurst{"Fireball", kFlame, false, 30, 0.8f, 4.0f, 2.5f, -0.1f, 80, 0, false};
constexpr Layer kFireballSmoke{"Smoke", kSmoke, false, 12, 2.5f, 2.0f, 3.0f, -0.1f, 40, 1.0f, false};
constexpr Layer kRoofDebrisBits{"Debris", kRoofBits, false, 18, 7.0f, 6.0f, 0.45f, 1.0f, 70, 0, true};
constexpr Layer kWindowDebrisBits{"Glass", kGlassBits, false, 18, 5.5f, 5.0f, 0.2f, 1.0f, 70, 0, true};
// People's and animals' deaths.
constexpr pf::Color kToxic{0.45f, 0.9f, 0.2f, 0.8f}, kFeathers{0.95f, 0.92f, 0.85f, 1.0f};
constexpr pf::Color kPinkFeathers{0.95f, 0.55f, 0.65f, 1.0f};
constexpr Layer kGoreBurst{"Splatter", kBlood, false, 16, 2.0f, 3.5f, 0.25f, 1.0f, 60, 0.8f, true};
constexpr Layer kFeatherBurst{"Feathers", kFeathers, false, 20, 2.5f, 2.5f, 0.2f, 0.3f, 80, 0.3f, true};
constexpr Layer kPinkFeatherBurst{"Feathers", kPinkFeathers, false, 20, 2.5f, 2.5f, 0.25f, 0.3f, 80, 0.5f, true};
constexpr Layer kToxicBurst{"Poison", kToxic, false, 18, 1.5f, 3.0f, 0.4f, 0.2f, 70, 0.8f, false};
constexpr Layer kToxicFumes{"Fumes", kToxic, true, 8, 1.5f, 0.6f, 0.6f, -0.1f, 25, 1.0f, false};
constexpr Layer kBodyFire{"Flames", kFlame, true, 12, 0.6f, 1.2f, 0.7f, -0.15f, 15, 0.9f, false};

// A mesh of an effect: a shape in a flat colour (discs are flat cylinders lying on the ground).
struct Piece {
    std::string_view name, mesh, material;
    pf::Color colour;
    pf::Vec3 scale, offset;
};
constexpr Piece kBurningBit{"Bit", "Cube", "EffectCharred", {0.15f, 0.13f, 0.12f, 1.0f}, {0.5f, 0.4f, 0.6f}, {}};
constexpr Piece kSplatDisc{"Splat", "Cylinder", "EffectBlood", {0.4f, 0.02f, 0.02f, 1.0f}, {1.6f, 0.02f, 1.6f}, {}};
constexpr Piece kNukeSplatDisc{"Splat", "Cylinder", "EffectBurnt", {0.2f, 0.05f, 0.03f, 1.0f}, {2.2f, 0.02f, 2.2f}, {}};
constexpr Piece kSmallSplatDisc{"Splat", "Cylinder", "EffectBlood", {0.4f, 0.02f, 0.02f, 1.0f}, {0.9f, 0.02f, 0.9f}, {}};
constexpr Piece kBigSplatDisc{"Splat", "Cylinder", "EffectBlood", {0.4f, 0.02f, 0.02f, 1.0f}, {2.4f, 0.02f, 2.4f}, {}};
constexpr Piece kToxicDisc{"Puddle", "Cylinder", "EffectToxic", {0.35f, 0.75f, 0.15f, 0.9f}, {1.4f, 0.02f, 1.4f}, {}};
constexpr Piece kScorchDisc{"Scorch", "Cylinder", "EffectScorch", {0.08f, 0.08f, 0.08f, 0.85f}, {6.0f, 0.02f, 6.0f}, {}};

// Short-lived effects created by name, and the seconds they live.
struct Effect {
    std::string_view name;
    double lifetime;
    std::array<const Layer*, 3> layers;
    const Piece* piece;
};
const std::array<Effect, 15> kEffects{{
    // The fire a building keeps burning with; 20 s after its first frame it flares up once more.
    {res::FIRElargeAfterMath, 21.0, {&kBigFire, &kBigFireCore, &kBigSmoke}, nullptr},
    {res::GlassShrapnel, 3.0, {&kShards}, nullptr},
    {res::FIREsmall, 8.0, {&kSmallFire, &kSmallSmoke}, nullptr},
    {res::FireBit1, 6.0, {&kBitFire}, &kBurningBit},
    {res::CrowdPop, 3.0, {&kCrowdBurst}, nullptr},
    {res::CrowdPopNL, 3.0, {&kCrowdBurstSmall}, nullptr},
    {SmallFireball, 3.0, {&kFireballFlash, &kFireballBurst, &kFireballSmoke}, nullptr},
    // People and animals: what a death, a fire or poison leaves.
    {res::BloodSplats_Chicken, 12.0, {&kFeatherBurst, &kGoreBurst}, &kSmallSplatDisc},
    {res::BloodSplats_V2, 15.0, {&kGoreBurst}, &kSplatDisc},
    {res::ToxicPop, 10.0, {&kToxicBurst}, &kToxicDisc},
    {res::ToxicSpill, 9.0, {&kToxicFumes}, nullptr},
    {res::CatchFire, 10.0, {&kBodyFire, &kSmallSmoke}, nullptr},
    {res::BloodSplatHTS, 20.0, {}, &kSmallSplatDisc},
    {res::BloodSplatHTB, 20.0, {&kGoreBurst}, &kBigSplatDisc},
    {res::EATEN, 7.0, {&kPinkFeatherBurst}, nullptr},
}};

// Pooled objects free themselves after their time (DestroyObjectTimer), returning to the pool; their
// particles play again each time they are handed out.
struct Pooled {
    std::string_view name;
    float lifetime;
    const Layer* layer;
    const Piece* piece;
};
const std::array<Pooled, 4> kPooled{{
    {NukeBloodSplat, 30.0f, nullptr, &kNukeSplatDisc},
    {BloodSplat, 20.0f, nullptr, &kSplatDisc},
    {RoofDebris, 8.0f, &kRoofDebrisBits, nullptr},
    {WindowDebris, 6.0f, &kWindowDebrisBits, nullptr},
}};

constexpr double kScorchLife = 40.0;  // a scorch mark stays this long (it may charge a small cost)

pf::Object* layer(pf::Game& g, pf::Object& parent, const Layer& l, double lifetime) {
    pf::Object* o = g.create_object(l.name, &parent);
    o->set_local_position({0.0f, l.rise, 0.0f});
    static const pf::Quat kUpwards = pf::quat_from_euler({-90.0f, 0.0f, 0.0f});  // emits upwards
    o->set_local_rotation(kUpwards);
    auto* ps = o->add_component<pf::ParticleSystem>();
    ps->start_color = l.colour;
    ps->start_lifetime = pf::MinMax(l.life * 0.7f, l.life);
    ps->start_speed = pf::MinMax(l.speed * 0.6f, l.speed);
    ps->start_size = pf::MinMax(l.size * 0.7f, l.size);
    ps->gravity_modifier = l.gravity;
    ps->shape_angle = l.angle;
    ps->shape_radius = l.size * 0.3f;
    if (l.looping) {
        ps->looping = true;
        ps->emission_rate = l.rate_or_count;
        ps->max_particles = static_cast<int>(l.rate_or_count * l.life) + 8;
        // Stops emitting before the effect ends, so the last particles fade out.
        ps->duration = static_cast<float>(lifetime);
    } else {
        ps->looping = false;
        ps->duration = 0.1f;
        ps->emission_rate = l.rate_or_count / ps->duration;
        ps->max_particles = static_cast<int>(l.rate_or_count) * 2;
    }
    if (l.rests) {
        ps->collision_enabled = true;
        ps->collision_bounce = 0.2f;
        ps->collision_lifetime_loss = 0.0f;
    }
    return o;
}

pf::Object* piece(pf::Game& g, pf::Object& parent, const Piece& p) {
    auto& assets = g.system<pf::Assets>();
    if (!assets.has_material(p.material)) assets.define_material(pf::Material(std::string(p.material), p.colour));
    pf::Object* o = g.create_object(p.name, &parent);
    o->set_local_position(p.offset);
    o->set_local_scale(p.scale);
    auto* r = o->add_component<pf::MeshRenderer>();
    r->set_mesh(p.mesh);
    r->set_shared_material(assets.material(p.material));
    return o;
}

// ---- the explosion's look: a white flash, an orange ball that grows and fades, then smoke

constexpr std::string_view kFireballController = "ExplosionFireball";
constexpr float kFireballGrow = 0.6f, kFireballHide = 0.7f, kFireballGone = 0.5f;

void register_fireball_controller() {
    if (pf::find_animator_controller(kFireballController)) return;
    pf::AnimatorController c;
    c.default_state = "Grow";
    c.states = {{.name = "Grow",
                 .length = kFireballGrow + kFireballGone,
                 .loop = false,
                 .tracks = {{.path = "",
                             .property = pf::TrackProperty::Scale,
                             .keys = {{0.0f, pf::Vec3(0.15f)},
                                      {kFireballGrow, pf::Vec3(1.0f)},
                                      {kFireballGrow + kFireballGone, pf::Vec3(1.2f)}}}},
                 .events = {{kFireballHide, "HideUnit"}}}};
    pf::register_animator_controller(kFireballController, std::move(c));
}

}  // namespace

void add_explosion_look(pf::Game& game, pf::Object& explosion, const ExplosionLook& look) {
    register_fireball_controller();
    const bool nuclear = look.size >= 30.0f;
    // The ball grows from the point of impact, then hides (ClearDelete, at the animation's event).
    pf::Object* root = game.create_object("FireballRoot", &explosion);
    auto* anim = root->add_component<pf::Animator>();
    anim->set_controller(kFireballController);
    anim->speed = nuclear ? 0.25f : 1.0f;  // a nuclear ball takes its time
    root->add_component<ClearDelete>()->ClearDeleteTime = kFireballGone / anim->speed;
    piece(game, *root, {"Fireball", "Sphere", look.material, look.colour, pf::Vec3(look.size), {}});
    // Flash at once; smoke after the ball (EnableDelay); embers only with effects on (EFFECTSon).
    const float s = std::max(1.0f, look.size / 6.0f);
    const Layer flash{"Flash", kFlash, false, 12, 0.25f, 2.0f * s, 2.5f * s, 0.0f, 80, 0, false};
    layer(game, explosion, flash, look.lifetime);
    // Smoke grows with the blast only so far: a nuclear cloud of giant puffs would hide the whole view.
    const float puff = std::min(s, 5.0f);
    const Layer smoke{"Smoke", kSmoke, true, 12, 4.0f * std::min(s, 3.0f), 3.0f * puff, 3.5f * puff, -0.08f, 25,
                      look.size * 0.3f, false};
    pf::Object* smoke_object = layer(game, explosion, smoke, look.lifetime);
    smoke_object->set_active(false);
    auto* later = explosion.add_component<EnableDelay>();
    later->OBJenable1 = smoke_object;
    later->EnableTime = (nuclear ? 4.0f : 1.0f) * kFireballGrow;
    const Layer embers{"Embers", kEmbers, false, 25, 2.0f, 9.0f * std::min(s, 4.0f), 0.3f * s, 1.0f, 70, 0, true};
    layer(game, explosion, embers, look.lifetime)->add_component<EFFECTSon>();
    // A scorch mark under it (ScorchADD), and a fire left burning (BombAddons; off with effects off).
    explosion.add_component<ScorchADD>()->ExplosionScorch = {{std::string(ScorchMark)}};
    explosion.add_component<BombAddons>()->ExplosionADDons = {{std::string(res::FIREsmall)}};
    if (look.second_blast) {
        // Bigger bombs: a burning bit thrown out, and a second fireball a moment later.
        auto* bit = explosion.add_component<WaitSpawnPrefab>();
        bit->SpawnTime = 0.3f;
        bit->Prefab = {std::string(res::FireBit1)};
        auto* splash = explosion.add_component<SplashDelay>();
        splash->DelayTimer = nuclear ? 2.0f : 0.5f;
        splash->Explosion = {std::string(SmallFireball)};
    }
}

bool add_blast(pf::Object& explosion, std::string_view template_name) {
    for (const BlastRow& row : kBlasts) {
        if (row.name != template_name) continue;
        // Settings are set before the component's created call: the explosion template builds in a batch.
        auto* blast = explosion.add_component<DetonatorForce>();
        blast->BOMBNUKE = row.kind != Kind::Small;
        blast->NUKE = row.kind == Kind::Nuke;
        blast->TOXIC = row.kind == Kind::Toxic;
        blast->Vl = row.kind == Kind::Heavy;
        blast->lkt = row.lkt;
        blast->lSkt = row.lSkt;
        blast->lMt = row.lMt;
        blast->S0Mt = row.S0Mt;
        blast->radius = row.radius;
        blast->power = row.power;
        if (blast->NUKE) {
            blast->NukeRepExpSmall = {std::string(SmallFireball)};
            blast->NukeRepBloodSplat = {std::string(NukeBloodSplat)};
        }
        return true;
    }
    return false;
}

void register_blast_templates(pf::Game& game) {
    for (const Effect& e : kEffects) {
        game.register_template(e.name, [&e](pf::Game& g, pf::Object* parent) {
            pf::Object* o = g.create_object(e.name, parent);
            for (const Layer* l : e.layers)
                if (l) layer(g, *o, *l, e.lifetime);
            if (e.piece) piece(g, *o, *e.piece);
            if (e.name == res::FIRElargeAfterMath) o->add_component<TimerExplode>()->Explosion = {std::string(SmallFireball)};
            g.destroy(o, e.lifetime);
            return o;
        });
    }
    for (const Pooled& p : kPooled) {
        game.register_template(p.name, [&p](pf::Game& g, pf::Object* parent) {
            pf::Object* o = g.create_object(p.name, parent);
            if (p.layer) layer(g, *o, *p.layer, p.lifetime);
            if (p.piece) {
                piece(g, *o, *p.piece);
                o->add_component<Decalstartrotation>();
            }
            o->add_component<DestroyObjectTimer>()->DeleteTime = p.lifetime;
            return o;
        });
    }
    // The scorch mark an explosion leaves: turned at random, gone after a while.
    game.register_template(ScorchMark, [](pf::Game& g, pf::Object* parent) {
        pf::Object* o = g.create_object(ScorchMark, parent);
        piece(g, *o, kScorchDisc)->set_local_position({0.0f, 0.05f, 0.0f});
        o->add_component<Decalstartrotation>();
        o->add_component<DecalDestroyer>()->lifeTime = static_cast<float>(kScorchLife);
        return o;
    });
}

void add_level_pool(pf::Object& level_control) {
    auto* pool = level_control.add_component<ObjectPool>();
    pool->NBSplatprefab = {std::string(NukeBloodSplat)};
    pool->BloodSplatspfb = {std::string(BloodSplat)};
    pool->WhiteRoofTpfb = {std::string(RoofDebris)};
    pool->Windowpfb = {std::string(WindowDebris)};
}

}  // namespace content
