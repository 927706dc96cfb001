/*
 * Turns three constant tables into object templates: one row per round, per impact effect and per
 * bullet-hole decal. register_gun_templates defines the hit sounds and then registers a builder
 * for each row, and the builder makes the object from that row. Rounds refer to the effects and
 * decals by template name alone, so the names in the tables and those handed to the scanner must
 * stay the same strings. Materials are shared by name between the objects built here.
 */
#include "content/gun_templates.hpp"

#include <string>
#include <vector>

#include "aircraft/AAfireControl.hpp"
#include "aircraft/BulletBounce.hpp"
#include "aircraft/BulletDestryType.hpp"
#include "aircraft/RoundHits.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/DecalDestroyer.hpp"
#include "destruction/DestroyObjectTimer.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/game.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/assets.hpp"
#include "platform/render/material.hpp"
#include "platform/render/renderer.hpp"

namespace content {

namespace g = gun_names;

namespace {

using rounds::Calibre;

// Tracers: how long the streak behind a round is (seconds of its flight) and how wide, per round size.
constexpr float kTracerSeconds = 0.12f;
constexpr float kTracerWidth = 3.0f;

// One row of the round table. The calibre picks the tag, the mass and the scanner's impact flag,
// so a changed calibre alters all three.
struct RoundLook {
    std::string_view name;
    Calibre calibre;
    float size;          // diameter of the visible round
    pf::Color colour;
    bool visible;        // the 50 cal's centre round is not seen
    bool big_shells;     // breaks roofs, ends at ground contact
};

constexpr pf::Color rgb(float r, float g, float b) { return pf::Color{r, g, b, 1.0f}; }

// Types 1 to 3 glow hotter; the cannon's shells are heavy.
const RoundLook kRounds[] = {
    {g::projectileGatling, Calibre::Small, 0.12f, rgb(1.0f, 0.9f, 0.5f), true, false},
    {g::projectileGatlingT1, Calibre::Small, 0.12f, rgb(1.0f, 0.7f, 0.3f), true, false},
    {g::projectileGatlingT2, Calibre::Small, 0.13f, rgb(1.0f, 0.5f, 0.2f), true, false},
    {g::projectileGatlingT3, Calibre::Small, 0.14f, rgb(1.0f, 0.3f, 0.1f), true, false},
    {g::projectileAA[0], Calibre::Medium, 0.18f, rgb(1.0f, 0.95f, 0.7f), true, false},
    {g::projectileAA[1], Calibre::Medium, 0.18f, rgb(1.0f, 0.4f, 0.3f), true, false},
    {g::projectileAAT1, Calibre::Medium, 0.18f, rgb(0.9f, 0.6f, 0.2f), true, false},
    {g::projectileAAT2, Calibre::Medium, 0.2f, rgb(0.9f, 0.4f, 0.1f), true, false},
    {g::projectileAAT3, Calibre::Medium, 0.22f, rgb(0.9f, 0.2f, 0.1f), true, false},
    {g::projectileAAhidden, Calibre::Medium, 0.18f, rgb(1.0f, 1.0f, 1.0f), false, false},
    {g::projectileValcan, Calibre::Big, 0.3f, rgb(1.0f, 0.8f, 0.4f), true, true},
    {g::projectileValcanT1, Calibre::Big, 0.3f, rgb(1.0f, 0.6f, 0.3f), true, true},
    {g::projectileValcanT2, Calibre::Big, 0.32f, rgb(1.0f, 0.4f, 0.2f), true, true},
    {g::projectileValcanT3, Calibre::Big, 0.35f, rgb(1.0f, 0.2f, 0.1f), true, true},
};

// The colour counts only the first time a name is used; later calls get the material already
// defined and ignore their colour. Two looks that should differ therefore need different names.
pf::MaterialRef material(pf::Game& game, std::string_view name, const pf::Color& colour) {
    auto& assets = game.system<pf::Assets>();
    if (!assets.has_material(name)) assets.define_material(pf::Material(std::string(name), colour));
    return assets.material(name);
}

// Copies the names and looks nothing up, so a round can name effects that are registered after it.
std::vector<pf::TemplateRef> refs(std::initializer_list<std::string_view> names) {
    std::vector<pf::TemplateRef> out;
    for (std::string_view n : names) out.push_back({std::string(n)});
    return out;
}

pf::Object* build_round(pf::Game& game, pf::Object* parent, const RoundLook& look) {
    pf::Object* o = game.create_object(look.name, parent);
    // The calibre's enum value is the index, so the tag array must keep the order of the enum.
    o->set_tag(rounds::kCalibreTags[static_cast<std::size_t>(look.calibre)]);
    // An unseen round goes without mesh and tracer but still gets its collider, body, life,
    // vehicle contact and scanner.
    if (look.visible) {
        auto* mesh = o->add_component<pf::MeshRenderer>();
        mesh->set_mesh("Sphere");
        // The name is built from the round's own, which keeps one ammunition type's colour from
        // being taken for another's.
        mesh->set_shared_material(material(game, std::string(look.name) + "Glow", look.colour));
        o->set_local_scale(pf::Vec3(look.size));
        // The tracer: a bright streak behind the round, fading to its tail.
        auto* trail = o->add_component<pf::TrailRenderer>();
        // Length follows speed: a round at 150 units a second draws a streak of 0.12 * 150 = 18
        // units, a slower one a shorter streak.
        trail->time = kTracerSeconds;
        trail->start_width = look.size * kTracerWidth;
        trail->end_width = 0.0f;
        trail->start_color = pf::Color{1.0f, 0.95f, 0.75f, 1.0f};
        // The tail fades out in the round's own colour with alpha 0, while the head has the same
        // pale yellow for every visible round. The tint thus tells the types apart.
        trail->end_color = pf::Color{look.colour.r, look.colour.g, look.colour.b, 0.0f};
        // Limits the points in the streak: 18 units at 0.5 apart is about 36.
        trail->min_vertex_distance = 0.5f;
        trail->set_shared_material(material(game, "TracerGlow", pf::Color{1.0f, 0.95f, 0.75f, 1.0f}));
    }
    // Half of the sphere mesh's unit diameter, in the object's own space before scaling.
    o->add_component<pf::SphereCollider>(0.5f);
    auto* body = o->add_component<pf::RigidBody>();
    // A cannon shell weighs four times as much as the other rounds, so it pushes harder on what it
    // strikes at equal speed.
    body->set_mass(look.calibre == Calibre::Big ? 0.2f : 0.05f);
    body->set_continuous(true);  // fast and small: it must not pass through thin walls
    auto* life = o->add_component<BulletBounce>();
    life->DeleteTime = kRoundLife;
    life->HitsWater = refs({g::WaterSplashSmall});
    auto* contact = o->add_component<BulletDestryType>();
    contact->playsoundtyre = {pf::find_clip(g::TyreHitClip)};
    contact->playsoundRandomHit = {pf::find_clip(g::PartHitClip)};

    pf::Object* scanner_obj = game.create_object(g::Scanner, o);
    auto* scanner = scanner_obj->add_component<AAfireControl>();
    // The three tests exclude each other, so a round carries the impact flag of its own calibre
    // and no other.
    scanner->ImpactSmall = look.calibre == Calibre::Small;
    scanner->ImpactMedium = look.calibre == Calibre::Medium;
    scanner->ImpactBig = look.calibre == Calibre::Big;
    scanner->BigShells = look.big_shells;
    // Cleared first because the loop only adds bits. A layer missing from kScanLayers stays out of
    // the mask, so a new layer that rounds should hit has to be added there.
    scanner->Maskedlayers = 0;
    for (std::string_view l : kScanLayers) scanner->Maskedlayers |= pf::layer_bit(pf::layer_index(l));
    // The first five lists name effects from kEffects, the three HitEffect lists name decals from
    // kDecals. A renamed template must be renamed here too, which the shared constants take care
    // of.
    scanner->HitsGround = refs({g::DustHitGround});
    scanner->HitsWater = refs({g::WaterSplashSmall});
    scanner->HitsStealBig = refs({g::MetalHitBig});
    scanner->HitsWood = refs({g::WoodHitSplinters});
    scanner->HitsGlass = refs({g::GlassHitShards});
    scanner->metalHitEffect = refs({g::BulletHoleMetal});
    scanner->sandHitEffect = refs({g::BulletHoleSand});
    scanner->roofHitEffect = refs({g::BulletHoleRoof});
    return o;
}

// Speed and gravity have defaults, so the puff, splash and spark rows leave them out; the wood and
// glass rows override both to throw bits that fall.
struct EffectLook {
    std::string_view name;
    pf::Color colour;
    float size;
    int burst;
    float speed = 3.0f;    // units a second out of the surface
    float gravity = 0.3f;  // share of gravity: puffs drift, bits fall
};
// Impact puffs big enough to see from the main view's height: dust, dust off a car, a splash, sparks,
// and bits in the colour of what was hit: wood splinters, glass shards.
const EffectLook kEffects[] = {
    {g::DustHitGround, rgb(0.65f, 0.55f, 0.4f), 1.8f, 6},
    {res::DustHitCar, rgb(0.5f, 0.5f, 0.5f), 1.5f, 5},
    {g::WaterSplashSmall, rgb(0.9f, 0.95f, 1.0f), 1.5f, 8},
    {g::MetalHitBig, rgb(1.0f, 0.75f, 0.3f), 1.6f, 10},
    {g::WoodHitSplinters, rgb(0.55f, 0.4f, 0.22f), 0.7f, 10, 5.0f, 1.0f},
    {g::GlassHitShards, rgb(0.75f, 0.9f, 1.0f), 0.6f, 12, 6.0f, 1.0f},
};

// A short burst each time it is switched on, then off again (free for the pool).
pf::Object* build_effect(pf::Game& game, pf::Object* parent, const EffectLook& look) {
    pf::Object* o = game.create_object(look.name, parent);
    auto* p = o->add_component<pf::ParticleSystem>();
    p->looping = false;
    p->duration = 0.1f;
    // Spreads the burst over the short emission time: 6 particles in 0.1 s is a rate of 60 a
    // second. Changing the duration keeps the particle count.
    p->emission_rate = static_cast<float>(look.burst) / p->duration;
    p->start_lifetime = 0.9f;
    p->start_speed = look.speed;
    p->start_size = look.size;
    p->start_color = look.colour;
    p->gravity_modifier = look.gravity;
    p->shape_angle = 60.0f;
    // Twice the burst, so 12 for the ground dust, which keeps the cap from cutting a burst short.
    p->max_particles = look.burst * 2;
    // The last particle leaves at 0.1 s and lives 0.9 s, so the effect is over at 1.0 s. A longer
    // duration or lifetime needs a longer time here, or the last particles vanish early.
    o->add_component<DestroyObjectTimer>()->DeleteTime = 1.0f;
    return o;
}

// The name serves both as the template's name and as its material's name.
struct DecalLook {
    std::string_view name;
    pf::Color colour;
};
const DecalLook kDecals[] = {
    {g::BulletHoleMetal, rgb(0.15f, 0.15f, 0.17f)},
    {g::BulletHoleSand, rgb(0.35f, 0.28f, 0.2f)},
    {g::BulletHoleRoof, rgb(0.25f, 0.12f, 0.1f)},
};

// A flat dark disc just off the surface, along its normal (the decal's forward).
pf::Object* build_decal(pf::Game& game, pf::Object* parent, const DecalLook& look) {
    pf::Object* o = game.create_object(look.name, parent);
    // The disc is a child so that the root alone is placed and turned onto a surface, while the
    // disc keeps its offset along the root's forward.
    pf::Object* disc = game.create_object("Hole", o);
    disc->set_local_position({0.0f, 0.0f, 0.01f});
    disc->set_local_scale({0.25f, 0.25f, 0.01f});
    auto* mesh = disc->add_component<pf::MeshRenderer>();
    mesh->set_mesh("Cylinder");
    mesh->set_shared_material(material(game, look.name, look.colour));
    disc->set_local_euler({90.0f, 0.0f, 0.0f});
    o->add_component<DecalDestroyer>();
    return o;
}

}  // namespace

void register_gun_templates(pf::Game& game) {
    // Both clips are defined here because build_round finds them by name; they must exist before
    // the first round is built.
    pf::define_clip(g::TyreHitClip, 0.6, pf::ClipKind::Effect);
    pf::define_clip(g::PartHitClip, 0.4, pf::ClipKind::Effect);
    // The lambda keeps a reference to the table row, not a copy. That holds because the tables
    // have static storage and outlive the registration; rows from a local table would dangle.
    for (const RoundLook& r : kRounds)
        game.register_template(r.name, [&r](pf::Game& gm, pf::Object* parent) { return build_round(gm, parent, r); });
    for (const EffectLook& e : kEffects)
        game.register_template(e.name, [&e](pf::Game& gm, pf::Object* parent) { return build_effect(gm, parent, e); });
    for (const DecalLook& d : kDecals)
        game.register_template(d.name, [&d](pf::Game& gm, pf::Object* parent) { return build_decal(gm, parent, d); });
}

}  // namespace content
