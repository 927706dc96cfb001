/*
 * Registers creation templates for two missiles and a drone, built by one function from a table of
 * looks, and for the short-lived marker they leave. Building a weapon makes its physics body
 * first, then its control component, then the visible parts, cameras, display and impact trigger,
 * storing links to them in the control as they appear. That order matters, since the display and
 * the trigger need cameras that already exist. Nothing is steered or launched here; the code only
 * prepares objects and their starting state. A separate function hangs an aiming mark on the
 * bomber.
 */
#include "content/missile_templates.hpp"

#include <string>

#include "aircraft/DroneCam.hpp"
#include "aircraft/GuidedMissileControl.hpp"
#include "aircraft/ImpactDetector.hpp"
#include "content/blast_templates.hpp"
#include "content/grey_box.hpp"
#include "content/hud_parts.hpp"
#include "content/weapon_templates.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/DestroyObjectTimer.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/assets.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/renderer.hpp"
#include "platform/ui/ui.hpp"

namespace content {

namespace {

namespace m = missile_names;
namespace w = weapon_names;

constexpr pf::Vec4 rgb(float r, float g, float b, float a = 1.0f) { return {r, g, b, a}; }

// A grey-box part: `mesh` in a flat colour (a material named after it), placed and scaled on `parent`.
pf::Object* part(pf::Game& game, std::string_view name, pf::Object* parent, std::string_view mesh,
                 const pf::Vec4& colour, const pf::Vec3& at, const pf::Vec3& scale) {
    // The parent must exist, as its name goes into the material name. Parts on "MissileBodyHR" get
    // the same material name for both missiles, so their colours must stay the same for both; body
    // colours that differ by weapon sit directly under the weapon, whose own name keeps them
    // apart.
    return grey_box(game, parent, name, mesh, "Missile" + std::string(parent->name()) + std::string(name), colour, at,
                    scale);
}

constexpr pf::Color kSky{0.55f, 0.7f, 0.86f, 1.0f};  // the level views' sky

pf::Object* camera(pf::Game& game, std::string_view name, pf::Object* parent, const pf::Vec3& at,
                   const pf::Vec3& euler, float depth, bool active) {
    pf::Object* o = game.create_object(name, parent);
    o->set_local_position(at);
    o->set_local_euler(euler);
    auto* cam = o->add_component<pf::Camera>();
    cam->depth = depth;  // the weapon's views above the bomber's (0); the action camera below them
    cam->background = kSky;
    // Switched off last, once the camera is fully set up.
    if (!active) o->set_active(false);
    return o;
}

// ---- the three weapons

struct WeaponLook {
    std::string_view name;
    // Each row sets exactly one of these. build_weapon copies them to the control, and guided also
    // sets UserGuided.
    bool normal, guided, drone;
    pf::Vec4 colour;
    pf::Vec3 size;  // of the body, and its box collider
    // Start speed and range are passed on to the control's mySpeed and myRange.
    float start_speed;
    float range;
};
const WeaponLook kWeapons[] = {
    {w::Missile, true, false, false, rgb(0.85f, 0.85f, 0.80f), {0.35f, 0.35f, 2.2f}, 6.0f, 400.0f},
    {w::Missile2guided, false, true, false, rgb(0.60f, 0.75f, 0.95f), {0.4f, 0.4f, 2.4f}, 6.0f, 400.0f},
    {w::Drone, false, false, true, rgb(0.30f, 0.35f, 0.45f), {1.6f, 0.35f, 1.2f}, 8.0f, 600.0f},
};

// Missiles keep their height without power (they hang where the bay lets them go until the motor
// lights); the drone drops from the bay and, powered, its drag holds its sink slow.
constexpr float kMissileDrag = 1.0f;
constexpr float kDroneFallDrag = 3.0f;
constexpr float kSoundLevel = 0.8f;
constexpr double kDetectorLife = 3.0;  // the marker a powered weapon leaves
constexpr float kActionCamLife = 4.0f;

// Only missiles get an exhaust, so a drone's two particle links stay unset. The tail argument is
// the positive distance from the weapon's centre to its rear.
void add_exhaust(pf::Game& game, pf::Object& weapon, GuidedMissileControl& c, float tail) {
    auto exhaust = [&](std::string_view name, const pf::Color& colour, float life, float size, float rate) {
        pf::Object* o = game.create_object(name, &weapon);
        o->set_local_position({0.0f, 0.0f, -tail});
        o->set_local_euler({0.0f, 180.0f, 0.0f});  // emits backwards
        auto* p = o->add_component<pf::ParticleSystem>();
        p->start_lifetime = life;
        p->start_speed = 2.0f;
        p->start_size = size;
        p->start_color = colour;
        p->emission_rate = rate;
        p->shape_angle = 8.0f;
        return p;
    };
    // Rate times lifetime gives the particles alive at once: 40 x 1.6 = 64 for the smoke, 60 x
    // 0.25 = 15 for the flame.
    c.MissileParticals1 = exhaust("MissileSmoke", pf::Color{0.8f, 0.8f, 0.8f, 0.6f}, 1.6f, 0.7f, 40.0f);
    pf::ParticleSystem* flame = exhaust("MissileFlame", pf::Color{1.0f, 0.6f, 0.15f, 0.9f}, 0.25f, 0.45f, 60.0f);
    auto* flare = flame->object().add_component<pf::LensFlare>();
    flare->brightness = 0.4f;
    flare->color = pf::Color{1.0f, 0.7f, 0.3f, 1.0f};
    // The flare shares the flame's object but starts disabled, so it shows nothing until something
    // enables it.
    flare->set_enabled(false);
    c.MissileParticals2 = flame;
}

// A weapon camera's display canvas (a child of the camera, so it shows only while the camera is on).
pf::Object* display_canvas(pf::Game& game, pf::Object& cam) {
    // Each weapon has two canvases of this name, one under each camera, so a search by name alone
    // does not tell them apart.
    pf::Object* canvas = game.create_object(m::MissileDisplay, &cam);
    canvas->set_layer(layer::UI);
    auto* cv = canvas->add_component<pf::Canvas>();
    cv->reference_resolution = {1280.0f, 720.0f};
    cv->scale_mode = pf::Canvas::ScaleMode::ShorterSide;
    cv->sorting_order = 1;
    auto* rt = canvas->add_component<pf::RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the rectangle over its whole
    // parent.
    rt->anchor_min = {0.0f, 0.0f};
    rt->anchor_max = {1.0f, 1.0f};
    rt->size_delta = {0.0f, 0.0f};
    return canvas;
}

// A button at the bottom right calling a method of the weapon's control.
void display_button(pf::Game& game, pf::Object* canvas, GuidedMissileControl& c, std::string_view name,
                    pf::Vec2 offset, std::string_view method, std::string_view caption) {
    pf::Object* o = hud::element(game, name, canvas, {1.0f, 0.0f}, offset, {150, 56});
    auto* img = o->add_component<pf::Image>();
    img->sprite = "Button";
    img->color = rgb(0.15f, 0.2f, 0.3f, 0.8f);
    // The method is bound by its text name, so renaming it in the control means changing the
    // strings passed in here; the compiler does not check them.
    o->add_component<pf::Button>()->on_click.add(c, method);
    hud::label(game, o, caption, 22);
}

// The buttons are 70 units apart and 56 high, which leaves a gap of 14 between EXIT and FIND.
constexpr pf::Vec2 kExitAt{-20, 20}, kFindAt{-20, 90};

// The drop camera shows EXIT only; the forward camera the whole display.
void add_display(pf::Game& game, pf::Object& drop_cam, pf::Object& cam, GuidedMissileControl& c, bool drone) {
    display_button(game, display_canvas(game, drop_cam), c, m::MissileExit, kExitAt, "ExitView", "EXIT");
    pf::Object* canvas = display_canvas(game, cam);
    auto text = [&](std::string_view name, pf::Vec2 anchor, pf::Vec2 offset, pf::Vec2 size, int font,
                    pf::Vec4 colour, std::string_view initial) {
        pf::Object* o = hud::element(game, name, canvas, anchor, offset, size);
        auto* t = o->add_component<pf::Text>();
        t->text = std::string(initial);
        t->font_size = font;
        t->color = colour;
        t->alignment = pf::TextAlign::MiddleCenter;
        return t;
    };
    const pf::Vec4 green{0.3f, 1.0f, 0.4f, 1.0f};
    c.Distance = text(m::Distance, {0.5f, 1.0f}, {0, -30}, {300, 40}, 30, green, "0");
    c.AngleOfAttack = text(m::AngleOfAttack, {0.0f, 1.0f}, {20, -60}, {520, 70}, 16, green, "");
    // Replaces the centred alignment that the text helper gives every line.
    c.AngleOfAttack->alignment = pf::TextAlign::UpperLeft;
    display_button(game, canvas, c, m::MissileExit, kExitAt, "ExitView", "EXIT");
    // A drone has no launcher's target to find again.
    if (!drone) display_button(game, canvas, c, m::MissileFind, kFindAt, "FindTarget", "FIND");
    if (!drone) return;

    // The signal bars (top right, rising left to right), "LOW SIGNAL" and the grain over the picture.
    pf::Object* signal = game.create_object(m::DroneSignal, &c.object());  // active from launch
    // The component sits on a child of the weapon, not on the canvas, because the canvas is
    // inactive for as long as the forward camera is off.
    auto* fade = signal->add_component<DroneCam>();
    // Position in this array ties a link to its bar: entry i receives the object whose name ends
    // in i, so the order must stay ascending.
    pf::Handle<pf::Object> DroneCam::*bars[] = {&DroneCam::Bar0, &DroneCam::Bar1, &DroneCam::Bar2, &DroneCam::Bar3,
                                                &DroneCam::Bar4, &DroneCam::Bar5, &DroneCam::Bar6, &DroneCam::Bar7};
    for (int i = 0; i < 8; ++i) {
        // Heights run from 10 for bar 0 to 52 for bar 7. The x offsets step by 22 from -200 to
        // -46, leaving 8 between bars 14 wide.
        const float h = 10.0f + 6.0f * static_cast<float>(i);
        pf::Object* bar = hud::element(game, std::string(m::SignalBar) + std::to_string(i), canvas, {1.0f, 1.0f},
                                       {-200.0f + 22.0f * static_cast<float>(i), -90.0f}, {14.0f, h});
        // With the pivot at the bottom, the offset of -90 fixes the foot of every bar and extra
        // height grows upwards. A centred pivot would spread the taller bars both ways.
        bar->get_component<pf::RectTransform>()->pivot = {0.5f, 0.0f};  // the bars stand on one line
        auto* img = bar->add_component<pf::Image>();
        img->sprite = "Bar";
        img->color = green;
        fade->*bars[i] = bar;
    }
    pf::Text* low = text(m::TextLowSignal, {1.0f, 1.0f}, {-20, -70}, {240, 30}, 20, rgb(1.0f, 0.25f, 0.2f), "LOW SIGNAL");
    // The warning and the grain below start hidden, and the DroneCam component gets links to both.
    low->object().set_active(false);
    fade->TextLowSignal = &low->object();
    pf::Object* grain = hud::element(game, m::ExtraGrain, canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* grt = grain->get_component<pf::RectTransform>();
    // Overrides the centre anchor given to the element. Its zero size then means no difference
    // from the canvas, so the grain covers the full picture.
    grt->anchor_min = {0.0f, 0.0f};
    grt->anchor_max = {1.0f, 1.0f};
    auto* noise = grain->add_component<pf::Image>();
    noise->sprite = "Grain";
    noise->color = rgb(0.5f, 0.5f, 0.5f, 0.35f);
    grain->set_active(false);
    fade->ExtraGrain = grain;
}

// Expects c.MissileCam to be set already, since that link is copied into the detector.
void add_impact_detector(pf::Game& game, pf::Object& weapon, GuidedMissileControl& c, float nose) {
    pf::Object* o = game.create_object(m::ImpactDetector, &weapon);
    // The box is 6 long and centred 3 ahead of the nose, so it begins at the tip. For the plain
    // missile, with its nose at 1.1, it covers z 1.1 to 7.1. As a trigger it reports contact
    // without pushing anything.
    o->set_local_position({0.0f, 0.0f, nose + 3.0f});
    o->add_component<pf::BoxCollider>(pf::Vec3(3.0f, 3.0f, 6.0f))->set_trigger(true);
    auto* d = o->add_component<ImpactDetector>();
    // Hangs on the detector, 6 to the side, 4 up and 8 back, and starts inactive.
    pf::Object* action = camera(game, m::ActionCam, o, {6.0f, 4.0f, -8.0f}, {20.0f, -30.0f, 0.0f}, -1.0f, false);
    action->add_component<DestroyObjectTimer>()->DeleteTime = kActionCamLife;
    d->ActionCam = action;
    d->DroneCam = c.MissileCam;
    d->DroneMain = &weapon;
    // Keeps the trigger from reacting while the weapon still hangs at the bay; the control holds
    // the link needed to switch it on.
    o->set_active(false);
    c.ImpactDetector = o;
}

pf::Object* build_weapon(pf::Game& game, pf::Object* parent, const WeaponLook& look) {
    pf::Object* o = game.create_object(look.name, parent);
    o->set_tag(tag::Missile);
    auto* body = o->add_component<pf::RigidBody>();
    body->set_mass(1.0f);
    body->set_continuous(true);
    // Gravity is on for the drone only; the missiles rely on this being off to keep their height.
    body->set_use_gravity(look.drone);
    body->set_drag(look.drone ? kDroneFallDrag : kMissileDrag);
    o->add_component<pf::BoxCollider>(look.size);

    auto* c = o->add_component<GuidedMissileControl>();
    c->NormalMissile = look.normal;
    c->GuidedMissile = look.guided;
    c->UserGuided = look.guided;
    c->Drone = look.drone;
    c->mySpeed = look.start_speed;
    c->myRange = look.range;
    c->Maskedlayers = pf::layer_mask({layer::Default, layer::Water});
    c->Soundlevel = kSoundLevel;
    c->ScorchMark = {std::string(ScorchMark)};
    c->Detector = {std::string(m::Detector)};
    // Clips are looked up by name each time a weapon is created, so they must be defined before
    // the first one is built.
    c->MissileReleace = {pf::find_clip(m::MissileRelease)};
    c->MissileEngage = {pf::find_clip(m::MissileEngage)};
    c->MissileBeeps = {pf::find_clip(m::MissileBeep)};
    o->add_component<pf::AudioSource>()->spatial_blend = 1.0f;  // the beeps, heard from the weapon

    const float half = look.size.z * 0.5f;
    if (look.drone) {
        // The rotors are a child of the scaled body, so their numbers multiply with its size: the
        // height offset is 0.8 x 0.35 = 0.28 and the width 1.1 x 1.6 = 1.76.
        pf::Object* b = part(game, "DroneBody", o, "Cube", look.colour, {}, look.size);
        part(game, "Rotors", b, "Cylinder", rgb(0.15f, 0.15f, 0.15f), {0.0f, 0.8f, 0.0f}, {1.1f, 0.3f, 1.2f});
        c->DroneBody = b;
    } else {
        // The cylinder stands along y, so its length goes into the y scale and the quarter turn
        // about x then lays it along z, the flight direction. For the plain missile that scale is
        // 1.1, half of the 2.2 body length.
        c->DroneBody = part(game, "DroneBody", o, "Cylinder", look.colour, {}, {look.size.x, half, look.size.y});
        c->DroneBody->set_local_euler({90.0f, 0.0f, 0.0f});
        // The powered body: the same with a nose cone and fins.
        pf::Object* hr = part(game, "MissileBodyHR", o, "Cylinder", look.colour, {}, {look.size.x, half, look.size.y});
        hr->set_local_euler({90.0f, 0.0f, 0.0f});
        // Positions are in the cylinder's own scaled space: y 1.0 is the front end after the turn,
        // and the fins at -0.85 lie near the tail, 0.935 behind the centre of the plain missile.
        part(game, "Nose", hr, "Sphere", rgb(0.9f, 0.3f, 0.2f), {0.0f, 1.0f, 0.0f}, {1.0f, 0.3f, 1.0f});
        part(game, "Fins", hr, "Cube", rgb(0.3f, 0.3f, 0.3f), {0.0f, -0.85f, 0.0f}, {3.0f, 0.15f, 0.15f});
        part(game, "Fins2", hr, "Cube", rgb(0.3f, 0.3f, 0.3f), {0.0f, -0.85f, 0.0f}, {0.15f, 0.15f, 3.0f});
        c->MissileBodyHR = hr;
        c->EngineStart = part(game, "EngineStart", o, "Sphere", rgb(1.0f, 0.8f, 0.3f), {0.0f, 0.0f, -half}, pf::Vec3(0.5f));
        add_exhaust(game, *o, *c, half);
    }
    // The forward camera at the nose, a little above it; the drop camera looking down from the bay.
    // A drone's camera looks further down: it flies lower over what it is steered into.
    const float pitch = look.drone ? 20.0f : 5.0f;
    // Both weapon cameras share depth 0.5, so only one should be on at a time. The weapon starts
    // with the drop view on and the forward view off.
    pf::Object* cam = camera(game, m::MissileCam, o, {0.0f, 0.4f, half}, {pitch, 0.0f, 0.0f}, 0.5f, false);
    c->MissileCam = cam;
    pf::Object* drop_cam = camera(game, m::DroneDropCam, o, {0.0f, 1.5f, 0.0f}, {90.0f, 0.0f, 0.0f}, 0.5f, true);
    c->DroneDropCam = drop_cam;
    // These two calls stay after the cameras: the display hangs its canvases on them, and the
    // detector copies the MissileCam link.
    add_display(game, *drop_cam, *cam, *c, look.drone);
    add_impact_detector(game, *o, *c, half);
    return o;
}

}  // namespace

void register_missile_templates(pf::Game& game) {
    pf::define_clip(m::MissileRelease, 0.8, pf::ClipKind::Effect);
    pf::define_clip(m::MissileEngage, 2.0, pf::ClipKind::Engine);
    pf::define_clip(m::MissileBeep, 0.1, pf::ClipKind::Ui);
    // Capturing by reference is sound because kWeapons has static storage and outlives the
    // registered function. A row copied into a local variable would be gone by the time a weapon
    // is created.
    for (const WeaponLook& look : kWeapons)
        game.register_template(look.name, [&look](pf::Game& g, pf::Object* parent) { return build_weapon(g, parent, look); });
    game.register_template(m::Detector, [](pf::Game& g, pf::Object* parent) {
        pf::Object* o = g.create_object(m::Detector, parent);
        part(g, "Marker", o, "Sphere", rgb(1.0f, 1.0f, 1.0f, 0.5f), {}, pf::Vec3(0.8f));
        // Removal is scheduled at creation, so a marker disappears after 3 seconds without its
        // creator keeping track of it.
        g.destroy(o, kDetectorLife);
        return o;
    });
}

// As a child of the bomber, the mark moves and turns with it, staying 24 ahead and 4 below,
// roughly 9.5 degrees under the nose line.
void add_fly_aim_point(pf::Game& game, pf::Object& bomber) {
    pf::Object* o = game.create_object(obj::FlyAimPoint, &bomber);
    o->set_local_position({0.0f, -4.0f, 24.0f});
    // A y scale of 0.05 flattens the cylinder into a thin disc lying level under the dot's centre.
    part(game, "AimRing", o, "Cylinder", rgb(1.0f, 1.0f, 1.0f, 0.6f), {}, {2.0f, 0.05f, 2.0f});
    part(game, "AimDot", o, "Sphere", rgb(1.0f, 1.0f, 1.0f, 0.8f), {}, pf::Vec3(0.4f));
}

}  // namespace content
