/*
 * Turns tables of plain data into templates for the dropped weapons and their explosions, with one
 * builder registered under each row's name. A drop gets a physics body, a model and an
 * IMPACTcontrol that carries the name of its explosion, so the two are tied by name alone. An
 * explosion gets a look, a blast, a shake and a lifetime; the largest gets a staged ending with
 * its own cameras in place of the common look. Sounds are defined first, because the builders look
 * them up.
 */
#include "content/weapon_templates.hpp"

#include <cmath>
#include <string>

#include "aircraft/BombDropRotation.hpp"
#include "aircraft/BombShakeOptions.hpp"
#include "aircraft/HugeNukeAnimation.hpp"
#include "aircraft/IMPACTcontrol.hpp"
#include "content/blast_templates.hpp"
#include "content/flare_templates.hpp"
#include "content/missile_templates.hpp"
#include "content/parachute_templates.hpp"
#include "contract/SceneContract.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/clip.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/assets.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/renderer.hpp"

namespace content {

namespace w = weapon_names;

namespace {

// ---- grey-box parts

// A child "Model" showing `mesh` in a flat colour, scaled; the collider stays on the unscaled root.
pf::Object* model(pf::Game& game, pf::Object* parent, std::string_view material, std::string_view mesh,
                  const pf::Vec4& colour, const pf::Vec3& scale, std::string_view name = "Model") {
    // A material is defined once per name and then shared, so the first colour given for a name
    // stays. A later call with the same name and another colour still shows the first one; a new
    // colour needs a new material name.
    auto& assets = game.system<pf::Assets>();
    if (!assets.has_material(material))
        assets.define_material(pf::Material(std::string(material), pf::Color{colour.x, colour.y, colour.z, colour.w}));
    pf::Object* o = game.create_object(name, parent);
    o->set_local_scale(scale);
    auto* r = o->add_component<pf::MeshRenderer>();
    r->set_mesh(mesh);
    r->set_shared_material(assets.material(material));
    return o;
}

pf::RigidBody* body(pf::Object* o, float mass, const pf::Vec3& box, float drag = 0.0f) {
    auto* rb = o->add_component<pf::RigidBody>();
    rb->set_mass(mass);
    rb->set_drag(drag);
    // A fast drop can cover more than its own size in one physics step: at 100 units a second and
    // 0.02 s a step it moves 2, while the TNT bomb's box is 1 high. Continuous detection keeps it
    // from passing through thin ground between two steps.
    rb->set_continuous(true);
    o->add_component<pf::BoxCollider>(box);
    return rb;
}

// ---- the droppable weapons

struct BombTemplate {
    // Serves as the template's key, the object's name and, behind "Weapon", the name of the
    // model's material. It must be unique among the rows, or two drops would share the first one's
    // colour.
    std::string_view name;
    std::string_view mesh;
    pf::Vec4 colour;
    pf::Vec3 scale;  // of the model; the box collider has the same size
    float mass;
    // Name of a row in kExplosions. Rows may share one: Nuke100megatones and Nuke100tsarbomb both
    // use ExplosionNuke100Mt.
    std::string_view explosion;
    bool small_bomb;    // also explodes on roofs
    float timer;        // seconds to the timed detonation (nominal)
    bool nuke;          // release alarm near warning objects
    bool alarm_always;  // alarm anywhere, white flash at detonation
    std::string_view news;  // "BRAKINGNEWSbombtype" of a timed detonation; "" writes no news
    bool laser;  // the satellite laser's shot; every other drop tumbles for its first second
};

constexpr pf::Vec4 rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

// Rows are filled by position, so two neighbouring flags swapped would still compile. The end of
// the Nuke1megatones row reads: not a small bomb, 15 s, nuke, alarm anywhere, news "NUKEBIG", not
// the laser. Nuke2ktones has the nuke flag without the second alarm flag, so its alarm needs a
// warning object near.
const BombTemplate kBombs[] = {
    {w::BombTNT, "Capsule", rgb(0.35f, 0.40f, 0.20f), {0.4f, 1.0f, 0.4f}, 1.0f, w::BombTNTground, true, 15.0f,
     false, false, "TNT", false},
    {w::BombBunkerBuster, "Cylinder", rgb(0.45f, 0.45f, 0.50f), {0.35f, 1.6f, 0.35f}, 2.0f,
     w::ExplosionBunkerBuster, false, 15.0f, false, false, "TNT", false},
    {w::BombMotherOfallBombs, "Cube", rgb(0.80f, 0.50f, 0.10f), {1.0f, 1.0f, 3.0f}, 8.0f, w::ExplosionMOAB, false,
     15.0f, false, false, "MOAB", false},
    {w::Nuke2ktones, "Sphere", rgb(0.90f, 0.85f, 0.10f), {0.8f, 0.8f, 0.8f}, 3.0f, w::ExplosionNuke2kt, false, 15.0f,
     true, false, "NUKESMALL", false},
    {w::Nuke15ktones, "Sphere", rgb(1.00f, 0.60f, 0.00f), {1.1f, 1.1f, 1.1f}, 4.0f, w::ExplosionNuke15kt, false,
     15.0f, true, false, "NUKESMALL", false},
    {w::Fuelbomb, "Cylinder", rgb(0.80f, 0.15f, 0.10f), {0.5f, 1.0f, 0.5f}, 1.0f, w::ExplosionFuelbomb, true, 15.0f,
     false, false, "", false},
    {w::Toxic, "Capsule", rgb(0.20f, 0.80f, 0.20f), {0.5f, 1.0f, 0.5f}, 1.0f, w::ExplosionToxic, true, 15.0f, false,
     false, "", false},
    {w::Naparm, "Cylinder", rgb(0.95f, 0.35f, 0.05f), {0.45f, 1.2f, 0.45f}, 1.0f, w::ExplosionNaparm, true, 15.0f,
     false, false, "", false},
    {w::Whitephosphorus, "Capsule", rgb(0.95f, 0.95f, 0.95f), {0.45f, 1.1f, 0.45f}, 1.0f, w::ExplosionWhitephosphorus,
     true, 15.0f, false, false, "", false},
    {w::Nuke1megatones, "Capsule", rgb(0.15f, 0.15f, 0.15f), {0.9f, 2.4f, 0.9f}, 6.0f, w::ExplosionNuke1Mt, false,
     15.0f, true, true, "NUKEBIG", false},
    {w::Nuke100megatones, "Capsule", rgb(0.95f, 0.10f, 0.10f), {1.3f, 3.2f, 1.3f}, 10.0f, w::ExplosionNuke100Mt,
     false, 15.0f, true, true, "NUKEBIG", false},
    {w::Nuke100tsarbomb, "Cylinder", rgb(0.50f, 0.05f, 0.05f), {1.5f, 4.0f, 1.5f}, 12.0f, w::ExplosionNuke100Mt,
     false, 15.0f, true, true, "NUKEBIG", false},
    {w::SpaceLazer, "Cylinder", rgb(0.10f, 0.90f, 1.00f), {0.15f, 3.0f, 0.15f}, 0.5f, w::ExplosionSpaceLazer, true,
     5.0f, false, false, "", true},
};

constexpr float kAlarmVolume = 0.8f;

pf::Object* build_bomb(pf::Game& game, pf::Object* parent, const BombTemplate& b) {
    pf::Object* o = game.create_object(b.name, parent);
    // The row's scale is used twice, as the collider's size here and as the model's scale below.
    // Scaling the root as well would stretch the collider a second time: a height of 1.6 would
    // become 2.56.
    body(o, b.mass, b.scale);
    model(game, o, std::string("Weapon") + std::string(b.name), b.mesh, b.colour, b.scale);
    auto* impact = o->add_component<IMPACTcontrol>();
    impact->SmallBomb = b.small_bomb;
    // The field is named after the TNT bomb but takes whichever explosion the row names. The water
    // explosion on the next line is the same for every drop.
    impact->BombTNTground = {std::string(b.explosion)};
    impact->BombTNTgroundWATER = {std::string(w::BombTNTwater)};
    // A timer of 0 would turn the timed detonation off.
    impact->DetonateAuto = b.timer > 0.0f;
    impact->DetonateTimer = b.timer;
    impact->nuke = b.nuke;
    impact->nukeAlarmAlways = b.alarm_always;
    impact->SpaceLazer = b.laser;
    impact->RecordNews = !b.news.empty();
    impact->TypeOfWeaponNews = std::string(b.news);
    // The clip is looked up while the bomb is built, so it must be defined by then;
    // register_weapon_templates does that before it registers the first template.
    if (b.nuke) {
        impact->playsound = {pf::find_clip(w::NukeAlarm)};
        impact->Soundlevel = kAlarmVolume;
    }
    if (b.laser) {
        auto* flare = o->add_component<pf::LensFlare>();
        flare->brightness = 0.3f;
        flare->color = pf::Color{0.5f, 0.9f, 1.0f, 1.0f};
    }
    if (!b.laser) o->add_component<BombDropRotation>();
    return o;
}

// ---- parachute loads (the missiles and the drone: missile_templates.cpp)

// ---- explosions

enum class Shake { None, Small, Medium, Big };

struct ExplosionTemplate {
    std::string_view name;
    double lifetime;  // seconds its object lives; 0: the object ends itself
    float size;       // of the fireball
    pf::Vec4 colour;
    Shake shake;
};
// ExplosionNuke100Mt alone has a lifetime of 0: build_explosion then sets no timed end, which
// would cut its long ending short.
const ExplosionTemplate kExplosions[] = {
    {w::BombTNTground, 4.0, 6.0f, rgb(1.0f, 0.55f, 0.1f), Shake::Small},
    {w::BombTNTwater, 3.0, 5.0f, rgb(0.7f, 0.85f, 1.0f), Shake::Small},
    {w::BombV2, 4.5, 8.0f, rgb(1.0f, 0.5f, 0.1f), Shake::Medium},
    {w::BombV3, 5.0, 10.0f, rgb(1.0f, 0.45f, 0.1f), Shake::Medium},
    {w::ExplosionBunkerBuster, 5.0, 8.0f, rgb(0.9f, 0.5f, 0.2f), Shake::Medium},
    {w::ExplosionMOAB, 8.0, 20.0f, rgb(1.0f, 0.6f, 0.1f), Shake::Big},
    {w::ExplosionNuke2kt, 10.0, 40.0f, rgb(1.0f, 0.9f, 0.6f), Shake::Big},
    {w::ExplosionNuke15kt, 12.0, 70.0f, rgb(1.0f, 0.9f, 0.7f), Shake::Big},
    {w::ExplosionNuke1Mt, 15.0, 150.0f, rgb(1.0f, 0.95f, 0.8f), Shake::Big},
    {w::ExplosionNuke100Mt, 0.0, 400.0f, rgb(1.0f, 1.0f, 0.9f), Shake::Big},
    {w::ExplosionFuelbomb, 6.0, 12.0f, rgb(1.0f, 0.35f, 0.1f), Shake::Medium},
    {w::ExplosionToxic, 6.0, 10.0f, rgb(0.4f, 0.9f, 0.3f), Shake::Small},
    {w::ExplosionNaparm, 8.0, 14.0f, rgb(1.0f, 0.3f, 0.0f), Shake::Medium},
    {w::ExplosionWhitephosphorus, 8.0, 12.0f, rgb(1.0f, 1.0f, 1.0f), Shake::Medium},
    {w::ExplosionSpaceLazer, 4.0, 5.0f, rgb(0.3f, 0.9f, 1.0f), Shake::Small},
};

constexpr double kAftermathLength = 6.0;

// The largest nuke's cinematic: near and far cameras into a sky of its own, near and far visuals and
// the dust storm. The near view watches the fireball swell; the far view the mushroom cloud rise over
// the land, under a ring of clouds.
constexpr pf::Color kEndingSky{0.55f, 0.7f, 0.86f, 1.0f};  // the sky of the level's views
constexpr std::string_view kFireballSwell = "NukeFireballSwell";
constexpr std::string_view kCloudRise = "NukeCloudRise";
constexpr float kRiseSeconds = 24.0f;  // of game time: the far view lasts about 27 s

// The rise controller is registered last, so finding it means that both exist. The keys are
// absolute values made from the first `size` passed, so a later explosion of another size would
// still move at the first one's scale. With size 400 the fireball swells from 80 to 400 in 2 s.
void register_ending_animations(float size) {
    if (pf::find_animator_controller(kCloudRise)) return;
    pf::AnimatorController swell;
    swell.default_state = "Swell";
    swell.states.push_back({.name = "Swell",
                            .length = 2.0f,
                            .tracks = {{.path = "",
                                        .property = pf::TrackProperty::Scale,
                                        .keys = {{0.0f, pf::Vec3(size * 0.2f)}, {2.0f, pf::Vec3(size)}}}}});
    pf::register_animator_controller(kFireballSwell, std::move(swell));
    // The cap climbs and spreads on a stem that grows under it.
    pf::AnimatorController rise;
    rise.default_state = "Rise";
    // The paths must match the child names add_ending gives, "Cap" and "Stem", and the first keys
    // equal the poses set there, so nothing jumps at the start. With size 400 the cap climbs from
    // 400 to 1280 while its width scale goes from 560 to 1200, and the stem's centre rises from
    // 200 to 600.
    rise.states.push_back(
        {.name = "Rise",
         .length = kRiseSeconds,
         .tracks = {{.path = "Cap",
                     .property = pf::TrackProperty::Position,
                     .keys = {{0.0f, {0.0f, size * 1.0f, 0.0f}}, {kRiseSeconds, {0.0f, size * 3.2f, 0.0f}}}},
                    {.path = "Cap",
                     .property = pf::TrackProperty::Scale,
                     .keys = {{0.0f, {size * 1.4f, size * 0.7f, size * 1.4f}}, {kRiseSeconds, {size * 3.0f, size * 1.2f, size * 3.0f}}}},
                    {.path = "Stem",
                     .property = pf::TrackProperty::Position,
                     .keys = {{0.0f, {0.0f, size * 0.5f, 0.0f}}, {kRiseSeconds, {0.0f, size * 1.5f, 0.0f}}}},
                    {.path = "Stem",
                     .property = pf::TrackProperty::Scale,
                     .keys = {{0.0f, {size * 0.35f, size * 0.5f, size * 0.35f}}, {kRiseSeconds, {size * 0.5f, size * 1.5f, size * 0.5f}}}}}});
    pf::register_animator_controller(kCloudRise, std::move(rise));
}

void add_ending(pf::Game& game, pf::Object* o, const ExplosionTemplate& e) {
    register_ending_animations(e.size);
    auto* ending = o->add_component<HugeNukeAnimation>();
    auto camera = [&](std::string_view name, const pf::Vec3& at, float far) {
        pf::Object* c = game.create_object(name, o);
        // The position has to be set first, since look_at turns the camera from where it stands.
        // It aims half the size above the blast, 200 up for size 400.
        c->set_local_position(at);
        c->look_at(o->position() + pf::Vec3(0.0f, e.size * 0.5f, 0.0f));
        auto* cam = c->add_component<pf::Camera>();
        cam->depth = 5.0f;
        cam->background = kEndingSky;
        cam->far_clip = far;  // fog from a quarter of it: the cloud stands clear, the horizon fades
        return c;
    };
    // Fog from a quarter of the far clip starts at 2000 for this camera and 4000 for the far one,
    // beyond their distances of about 900 and 3000 from the blast. Both stand on the negative z
    // side, which the ring of clouds below leaves open.
    ending->CameraNuke = camera(w::CameraNuke, {0.0f, 80.0f, -900.0f}, 8000.0f);
    ending->CameraNukeFar = camera(w::CameraNukeFar, {0.0f, 400.0f, -3000.0f}, 16000.0f);
    pf::Object* close = model(game, o, "ExplosionCloseNuke", "Sphere", e.colour, pf::Vec3(e.size), w::CloseNuke);
    close->add_component<pf::Animator>()->set_controller(std::string(kFireballSwell));
    ending->CloseNuke = close;
    // An empty parent for the stem and the cap, so that one Animator can drive both by path.
    pf::Object* far = game.create_object(w::FarNuke, o);
    model(game, far, "ExplosionFarStem", "Cylinder", rgb(0.6f, 0.55f, 0.5f), {e.size * 0.35f, e.size * 0.5f, e.size * 0.35f},
          "Stem")
        ->set_local_position({0.0f, e.size * 0.5f, 0.0f});
    model(game, far, "ExplosionFarCap", "Sphere", rgb(0.85f, 0.62f, 0.45f), {e.size * 1.4f, e.size * 0.7f, e.size * 1.4f}, "Cap")
        ->set_local_position({0.0f, e.size, 0.0f});
    far->add_component<pf::Animator>()->set_controller(std::string(kCloudRise));
    ending->FarNuke = far;
    ending->DustStorm =
        model(game, o, "ExplosionDustStorm", "Cylinder", rgb(0.55f, 0.5f, 0.45f), {e.size * 6.0f, 20.0f, e.size * 6.0f},
              w::DustStorm);
    // The land to the horizon, just under the map's own ground, and the clouds around the blast.
    model(game, o, "ExplosionLand", "Cylinder", rgb(0.36f, 0.45f, 0.3f), {30000.0f, 1.0f, 30000.0f}, "NukeLand")
        ->set_local_position({0.0f, -1.3f, 0.0f});
    // The angle is measured from +z, away from the cameras, and runs from -1.7 to 1.72, a little
    // over half a circle. The remainders vary distance and height: with size 400, i = 4 gives
    // angle -0.18, radius 2000 and height 360, so that cloud stands at about (-358, 360, 1968).
    for (int i = 0; i < 10; ++i) {
        const float a = -1.7f + 0.38f * static_cast<float>(i);  // the far side and the flanks, clear of the cameras
        const float r = e.size * (4.0f + static_cast<float>(i % 3));
        model(game, o, "ExplosionCloud", "Sphere", rgb(0.95f, 0.95f, 0.97f),
              {e.size * 1.4f, e.size * 0.5f, e.size * 0.9f}, "NukeCloud")
            ->set_local_position({r * std::sin(a), e.size * (0.9f + 0.25f * static_cast<float>(i % 4)), r * std::cos(a)});
    }
    for (std::string_view clip : w::kAftermathClips) ending->playsound.push_back(pf::find_clip(clip));
}

pf::Object* build_explosion(pf::Game& game, pf::Object* parent, const ExplosionTemplate& e) {
    pf::Object* o = game.create_object(e.name, parent);
    // The largest explosion brings its own fireball and cloud, so it takes add_ending instead of
    // the common look, not on top of it. The steps after this choice apply to both kinds.
    if (e.name == w::ExplosionNuke100Mt) add_ending(game, o, e);
    else
        add_explosion_look(game, *o,
                           {e.size, pf::Color{e.colour.x, e.colour.y, e.colour.z, e.colour.w},
                            std::string("Explosion") + std::string(e.name), e.lifetime, e.shake != Shake::Small});
    add_blast(*o, e.name);
    auto* shake = o->add_component<BombShakeOptions>();
    // At most one of the three flags is set; Shake::None would leave them all off.
    shake->ShakeSmall = e.shake == Shake::Small;
    shake->ShakeMedium = e.shake == Shake::Medium;
    shake->ShakeBig = e.shake == Shake::Big;
    // The countdown starts as the object is built. Zero has to be skipped, as a delay of 0 would
    // remove the explosion at once.
    if (e.lifetime > 0.0) game.destroy(o, e.lifetime);
    return o;
}

}  // namespace

void register_weapon_templates(pf::Game& game) {
    pf::define_clip(w::NukeAlarm, 3.0, pf::ClipKind::Alarm);
    for (std::string_view clip : w::kAftermathClips) pf::define_clip(clip, kAftermathLength, pf::ClipKind::Explosion);

    // The lambda keeps a reference to the table row itself, which stays valid because the table
    // lives for the whole run. Looping over copies would leave each builder with a dangling
    // reference; the same holds for the explosions below.
    for (const BombTemplate& b : kBombs)
        game.register_template(b.name, [&b](pf::Game& g, pf::Object* parent) { return build_bomb(g, parent, b); });
    register_missile_templates(game);
    register_parachute_templates(game);
    register_flare_templates(game);
    for (const ExplosionTemplate& e : kExplosions)
        game.register_template(e.name, [&e](pf::Game& g, pf::Object* parent) { return build_explosion(g, parent, e); });
}

}  // namespace content
