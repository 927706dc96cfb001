#include "content/aircraft_objects.hpp"
#include "content/hud_parts.hpp"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "aircraft/AnroidMoveArrowcontrol.hpp"
#include "aircraft/BomberShaddow.hpp"
#include "aircraft/CameraControl.hpp"
#include "aircraft/CameraShake.hpp"
#include "aircraft/CrashControl.hpp"
#include "aircraft/EjectNow.hpp"
#include "aircraft/GlassRotation.hpp"
#include "aircraft/IcarusControl.hpp"
#include "aircraft/MaxSpeed.hpp"
#include "aircraft/PlayerCrash.hpp"
#include "aircraft/PlayerHealthFuel.hpp"
#include "aircraft/SatelliteMarker.hpp"
#include "aircraft/StartLocation.hpp"
#include "content/bomber_models.hpp"
#include "content/cargo_guns.hpp"
#include "content/gun_objects.hpp"
#include "content/weapon_templates.hpp"
#include "content/weapon_objects.hpp"
#include "contract/SceneContract.hpp"
#include "level/StatsControl.hpp"
#include "level/TextPopUp.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/clip.hpp"
#include "platform/core/game.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/assets.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/ui/ui.hpp"

namespace content {

namespace n = aircraft_names;

namespace {

pf::Object* make(pf::Game& game, std::string_view name, pf::Object* parent = nullptr, bool active = true) {
    pf::Object* o = game.create_object(name, parent);
    if (!active) o->set_active(false);
    return o;
}

// Every view looks into a pale sky, the colour its fog fades towards.
constexpr pf::Color kSky{0.55f, 0.7f, 0.86f, 1.0f};

pf::Object* camera(pf::Game& game, std::string_view name, pf::Object* parent, const pf::Vec3& position,
                   const pf::Vec3& euler, float depth) {
    pf::Object* o = make(game, name, parent);
    o->set_local_position(position);
    o->set_local_euler(euler);
    auto* cam = o->add_component<pf::Camera>();
    cam->depth = depth;
    cam->background = kSky;
    return o;
}

// ---- head-up display (laid out against 1280 x 720)

pf::Object* canvas(pf::Game& game, std::string_view name, int order, pf::Object* parent = nullptr) {
    pf::Object* o = make(game, name, parent);
    o->set_layer(layer::UI);
    auto* c = o->add_component<pf::Canvas>();
    c->reference_resolution = {1280.0f, 720.0f};
    c->scale_mode = pf::Canvas::ScaleMode::ShorterSide;
    c->sorting_order = order;
    auto* rt = o->add_component<pf::RectTransform>();
    rt->anchor_min = {0.0f, 0.0f};
    rt->anchor_max = {1.0f, 1.0f};
    rt->size_delta = {0.0f, 0.0f};
    return o;
}

// An element anchored at `anchor` (0..1 of its parent), offset and sized in canvas units.
pf::Object* element(pf::Game& game, std::string_view name, pf::Object* parent, pf::Vec2 anchor, pf::Vec2 offset,
                    pf::Vec2 size, bool active = true) {
    pf::Object* o = make(game, name, parent, active);
    hud::place(*o, anchor, offset, size);
    return o;
}

pf::Text* label(pf::Game& game, pf::Object* parent, std::string_view text, int size = 22) {
    return hud::label(game, parent, text, size);
}

pf::Image* image(pf::Object* o, std::string_view sprite, pf::Vec4 colour = pf::Vec4(1.0f)) {
    auto* img = o->add_component<pf::Image>();
    img->sprite = std::string(sprite);
    img->color = colour;
    return img;
}

// A button calling a method of `target` by name.
pf::Object* button(pf::Game& game, std::string_view name, pf::Object* parent, pf::Vec2 anchor, pf::Vec2 offset,
                   pf::Component& target, std::string_view method, std::string_view caption,
                   pf::Vec2 size = {150.0f, 56.0f}) {
    pf::Object* o = element(game, name, parent, anchor, offset, size);
    image(o, "Button", pf::Vec4(0.15f, 0.2f, 0.3f, 0.8f));
    o->add_component<pf::Button>()->on_click.add(target, method);
    if (!caption.empty()) label(game, o, caption);
    return o;
}

// A grey-box bomber model in its type's colour; the views put their own mesh on it.
pf::Object* model(pf::Game& game, std::string_view name, pf::Object* parent, const BomberModel& m) {
    pf::Object* o = make(game, name, parent);
    auto* r = o->add_component<pf::MeshRenderer>();
    r->set_mesh(m.side);
    r->set_shared_material(pf::find_material(m.material));
    return o;
}

// A grey-box part: a mesh in its own colour (a material named after the part), placed on `parent`.
constexpr int kTransparentQueue = 3000;
pf::Object* shape(pf::Game& game, std::string_view name, pf::Object* parent, std::string_view mesh,
                  const pf::Vec4& colour, const pf::Vec3& at, const pf::Vec3& scale, int queue = 2000) {
    const std::string material = "Bomber" + std::string(name);
    if (!pf::has_material(material))
        pf::define_material(pf::Material(material, pf::Color{colour.x, colour.y, colour.z, colour.w}, {}, queue));
    pf::Object* o = make(game, name, parent);
    o->set_local_position(at);
    o->set_local_scale(scale);
    auto* r = o->add_component<pf::MeshRenderer>();
    r->set_mesh(mesh);
    r->set_shared_material(pf::find_material(material));
    return o;
}

// The bomber seen from above in the main view: a dark grey body with its wings, tailplane and fin on
// the bank object, whose scale (28, 28, 29 at rest; x narrower while steering) the parts undo, so the
// wings narrow as the bomber banks. Slightly smaller than the views' own models, which hide it where
// both show.
constexpr pf::Vec3 kBomberBox{6.0f, 2.0f, 8.0f};  // the bomber's collider
constexpr pf::Vec4 kBomberGrey{0.16f, 0.17f, 0.18f, 1.0f};  // darker than the roads it flies over
void add_bank_model(pf::Game& game, pf::Object& bank) {
    const pf::Vec3 unscale{1.0f / 28.0f, 1.0f / 28.0f, 1.0f / 29.0f};
    struct Part {
        std::string_view name, mesh;
        pf::Vec3 at, size;
    };
    const Part parts[] = {
        {"BankBody", "Cube", {0.0f, 0.0f, 0.0f}, {1.3f, 1.3f, 13.6f}},
        {"BankWing", "Cube", {0.0f, 0.4f, -0.6f}, {16.4f, 0.2f, 2.6f}},
        {"BankTailplane", "Cube", {0.0f, 0.3f, -6.2f}, {5.0f, 0.15f, 1.4f}},
        {"BankFin", "Cube", {0.0f, 1.9f, -6.0f}, {0.25f, 3.0f, 2.0f}},
    };
    for (const Part& p : parts) shape(game, p.name, &bank, p.mesh, kBomberGrey, p.at * unscale, p.size * unscale);
}

// The engines' plumes and fires (shown by the bomber's damage rules): a grey plume behind each engine,
// small orange fires, big fires with dark smoke. Straight streams, so they draw no random numbers.
constexpr float kEngineX[4] = {-5.8f, -2.9f, 2.9f, 5.8f};
pf::ParticleSystem* stream(pf::Object& o, const pf::Vec4& colour, float size, float lifetime, float speed, float rate) {
    auto* p = o.add_component<pf::ParticleSystem>();
    p->shape_angle = 0.0f;
    p->start_color = pf::Color{colour.x, colour.y, colour.z, colour.w};
    p->start_size = size;
    p->start_lifetime = lifetime;
    p->start_speed = speed;
    p->emission_rate = rate;
    p->max_particles = static_cast<int>(rate * lifetime) + 4;
    return p;
}
void add_engine_effects(pf::Game& game, PlayerHealthFuel& health) {
    using PHF = PlayerHealthFuel;
    const PHF::ObjectField plumes[4] = {&PHF::Engine1plume1, &PHF::Engine2plume1, &PHF::Engine3plume1, &PHF::Engine4plume1};
    const PHF::ObjectField small[4] = {&PHF::Engine1firesmall, &PHF::Engine2firesmall, &PHF::Engine3firesmall,
                                       &PHF::Engine4firesmall};
    const PHF::ObjectField big[4] = {&PHF::Engine1fireBIG, &PHF::Engine2fireBIG, &PHF::Engine3fireBIG, &PHF::Engine4fireBIG};
    for (int i = 0; i < 4; ++i) {
        const pf::Vec3 engine{kEngineX[i], -0.4f, -1.4f};
        // Plumes stream backwards; fires rise from the engine.
        pf::Object* plume = (health.*plumes[i]).get();
        plume->set_local_position(engine);
        plume->set_local_euler({0.0f, 180.0f, 0.0f});
        stream(*plume, {0.75f, 0.75f, 0.75f, 0.5f}, 0.9f, 1.6f, 3.0f, 12.0f);
        pf::Object* fire = (health.*small[i]).get();
        fire->set_local_position(engine);
        fire->set_local_euler({-90.0f, 0.0f, 0.0f});
        stream(*fire, {1.0f, 0.6f, 0.1f, 0.9f}, 1.0f, 0.5f, 3.0f, 14.0f);
        pf::Object* blaze = (health.*big[i]).get();
        blaze->set_local_position(engine);
        blaze->set_local_euler({-90.0f, 0.0f, 0.0f});
        stream(*blaze, {1.0f, 0.8f, 0.2f, 0.95f}, 2.0f, 0.7f, 4.0f, 20.0f);
        pf::Object* smoke = make(game, "EngineSmoke", blaze);
        smoke->set_local_position({0.0f, 0.0f, 2.5f});  // above the flames (forward is up here)
        stream(*smoke, {0.2f, 0.2f, 0.2f, 0.6f}, 2.4f, 2.0f, 3.0f, 8.0f);
    }
}

// The bomber's shadow: a dark translucent disc.
constexpr pf::Vec4 kShadowColour{0.0f, 0.0f, 0.0f, 0.35f};
constexpr pf::Vec3 kShadowSize{15.0f, 0.05f, 15.0f};

// The camera rig's shakes: each a short wobble of the rig, a mirrored one for the second variant,
// bigger for bigger blasts; every shake returns to rest.
pf::AnimationClip shake_clip(std::string_view name, float size, float mirror) {
    pf::AnimationClip c;
    c.name = std::string(name);
    c.length = 0.3f;
    c.tracks.push_back({.path = "",
                        .property = pf::TrackProperty::Position,
                        .keys = {{0.0f, {0, 0, 0}},
                                 {0.075f, {mirror * size, 0.5f * size, 0}},
                                 {0.15f, {-mirror * size, -0.5f * size, 0}},
                                 {0.225f, {0.5f * mirror * size, 0, 0}},
                                 {0.3f, {0, 0, 0}}}});
    return c;
}

void register_shake_controller() {
    pf::AnimatorController c;
    c.default_state = std::string(kShakeRest);
    c.states.push_back({.name = std::string(kShakeRest), .length = 1.0f, .loop = true});
    const struct {
        std::string_view a, b;
        float size;
    } shakes[] = {{anim::CameraShakeGun, anim::CameraShakeGun2, 0.15f},
                  {anim::CameraShakeSmall, anim::CameraShakeSmall2, 0.4f},
                  {anim::CameraShakeMedium, anim::CameraShakeMedium2, 0.9f},
                  {anim::CameraShakeBig, anim::CameraShakeBig2, 2.0f}};
    for (const auto& s : shakes) {
        c.states.push_back(shake_clip(s.a, s.size, 1.0f));
        c.states.push_back(shake_clip(s.b, s.size, -1.0f));
        for (std::string_view st : {s.a, s.b})
            c.transitions.push_back({.from = std::string(st), .to = std::string(kShakeRest), .exit_time = true});
    }
    pf::register_animator_controller(kShakeController, std::move(c));
}

// The left and right steering zones ("LEFT", "RIGHT") in front of a view's camera, on the "UI" layer
// the steering rays test, laid out for a 16:9 view (the rays map any window onto one).
void steering_zones(pf::Game& game, pf::Object& view, std::string_view left, std::string_view right) {
    for (const auto& [name, zone_tag, x] : {std::tuple{left, tag::LEFT, -1.0f}, std::tuple{right, tag::RIGHT, 1.0f}}) {
        pf::Object* zone = make(game, name, &view);
        zone->set_tag(zone_tag);
        zone->set_layer(layer::UI);
        zone->set_local_position({x * 9.0f, 0.0f, 10.0f});
        zone->add_component<pf::BoxCollider>(pf::Vec3(8.0f, 20.0f, 0.5f));
    }
}

// ---- the shot-down bomber

// Each type's crash model: its drone-view mesh diving and tumbling, with the crash view's camera
// behind it and the explosion point at its nose; its trigger meets the ground and ends the level.
struct CrashModel {
    std::string_view name;
    const BomberModel* model;
};
constexpr CrashModel kCrashModels[] = {
    {n::B52CrashPrefab, &kB52Model}, {n::B29SFCrashPrefab, &kB29SFModel}, {n::Tu95CrashPrefab, &kTu95Model}};
constexpr float kCrashDive = 8.0f;  // the dive's start speed
const pf::Vec3 kCrashTrigger{10.0f, 3.0f, 14.0f};
const pf::Vec3 kEjectHatch{0.0f, 3.5f, 3.0f};  // above the trigger's top (1.5)
constexpr float kSeatDrag = 3.0f;               // sinks at about 3 units a second

pf::Object* build_crash_model(pf::Game& game, pf::Object* parent, const CrashModel& c) {
    pf::Object* o = game.create_object(c.name, parent);
    auto* r = o->add_component<pf::MeshRenderer>();
    r->set_mesh(c.model->full);
    r->set_shared_material(game.system<pf::Assets>().material(c.model->material));
    auto* body = o->add_component<pf::RigidBody>();
    body->set_use_gravity(false);  // the dive moves it; the body gives it its tumble
    o->add_component<pf::BoxCollider>(kCrashTrigger)->set_trigger(true);
    o->add_component<CrashControl>()->mySpeed = kCrashDive;
    o->add_component<PlayerCrash>()->Explode = {std::string(weapon_names::BombTNTground)};
    make(game, obj::EXPpointPC, o)->set_local_position({0.0f, -1.0f, 6.0f});
    camera(game, n::CrashCamera, o, {0.0f, 9.0f, -30.0f}, {14.0f, 0.0f, 0.0f}, 1);
    // The wreck burns as it falls.
    for (float x : {-4.0f, 4.0f}) {
        pf::Object* fire = make(game, "CrashFire", o);
        fire->set_local_position({x, 0.5f, -1.0f});
        fire->set_local_euler({0.0f, 180.0f, 0.0f});
        stream(*fire, {1.0f, 0.55f, 0.1f, 0.9f}, 2.2f, 0.8f, 4.0f, 18.0f);
        pf::Object* smoke = make(game, "CrashSmoke", fire);
        smoke->set_local_position({0.0f, 0.0f, 2.0f});
        stream(*smoke, {0.2f, 0.2f, 0.2f, 0.6f}, 3.0f, 2.5f, 3.0f, 8.0f);
    }
    // The pilot's ejection: the hatch sits above the model, clear of its trigger (the seat sinks
    // slower under its chute than the wreck dives); the EJECT button on the crash view's canvas.
    pf::Object* hatch = make(game, n::EjectHatch, o);
    hatch->set_local_position(kEjectHatch);
    auto* eject = hatch->add_component<EjectNow>();
    eject->PlayerEject = {std::string(n::PlayerEjectSeat)};
    pf::Object* crash_canvas = canvas(game, n::CanvasCrash, 1, o);
    button(game, n::EjectButton, crash_canvas, {0.5f, 0.0f}, {0, 60}, *eject, "EjectNowQuick", "EJECT", {180.0f, 64.0f});
    return o;
}

// The ejection seat: a grey seat with its pilot under a small canopy, falling slowly.
pf::Object* build_eject_seat(pf::Game& game, pf::Object* parent) {
    pf::Object* o = game.create_object(n::PlayerEjectSeat, parent);
    auto* body = o->add_component<pf::RigidBody>();
    body->set_mass(1.0f);
    body->set_drag(kSeatDrag);
    body->set_freeze_rotation(true);
    o->add_component<pf::BoxCollider>(pf::Vec3(1.0f, 1.0f, 1.0f));
    // Turned 90 degrees about x when thrown: the seat's up is its own -z.
    shape(game, "EjectSeatBase", o, "Cube", {0.35f, 0.36f, 0.38f, 1.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.25f});
    shape(game, "EjectSeatBack", o, "Cube", {0.35f, 0.36f, 0.38f, 1.0f}, {0.0f, -0.45f, -0.6f}, {1.0f, 0.15f, 1.2f});
    shape(game, "EjectPilot", o, "Capsule", {0.3f, 0.4f, 0.25f, 1.0f}, {0.0f, 0.0f, -0.7f}, {0.5f, 0.6f, 0.5f})
        ->set_local_euler({90.0f, 0.0f, 0.0f});
    shape(game, "EjectCanopy", o, "Sphere", {0.95f, 0.55f, 0.15f, 1.0f}, {0.0f, 0.0f, -3.5f}, {2.4f, 2.4f, 0.7f});
    return o;
}

}  // namespace

void register_aircraft_templates(pf::Game& game) {
    define_bomber_models();
    register_shake_controller();
    for (const CrashModel& c : kCrashModels)
        game.register_template(c.name, [&c](pf::Game& g, pf::Object* parent) { return build_crash_model(g, parent, c); });
    game.register_template(n::PlayerEjectSeat, build_eject_seat);
    register_cargo_gun_templates(game);
}

pf::Object* build_aircraft_objects(pf::Game& game) {
    // The head-up canvases. The crack images come before the bomber, so that their own set-up (a
    // random turn and picture, then hidden) runs before the damage display may show them.
    pf::Object* canvas_main = canvas(game, n::CanvasMain, 0);
    std::vector<pf::Handle<pf::Object>> cracks;
    for (int i = 0; i < n::kCrackPoolSize; ++i) {
        pf::Object* crack = element(game, std::string(n::CrackPool) + std::to_string(i), canvas_main, {0.5f, 0.5f},
                                    {(i - 2.5f) * 120.0f, (i % 2) * 90.0f - 45.0f}, {260, 260});
        image(crack, n::CrackSprites[0], pf::Vec4(1.0f, 1.0f, 1.0f, 0.7f));
        auto* g = crack->add_component<GlassRotation>();
        g->DamSprite1 = std::string(n::CrackSprites[0]);
        g->DamSprite2 = std::string(n::CrackSprites[1]);
        g->DamSprite3 = std::string(n::CrackSprites[2]);
        cracks.emplace_back(crack);
    }
    pf::Object* fuel_bar = element(game, n::Fuelbar, canvas_main, {0, 1}, {20, -20}, {220, 18});
    pf::Image* fuel_image = image(fuel_bar, "Bar", pf::Vec4(1.0f, 0.8f, 0.1f, 1.0f));
    fuel_image->type = pf::Image::Type::Filled;
    pf::Object* health_bar = element(game, n::HealthBar, canvas_main, {0, 1}, {20, -46}, {220, 18});
    pf::Image* health_image = image(health_bar, "Bar", pf::Vec4(0.2f, 0.9f, 0.3f, 1.0f));
    health_image->type = pf::Image::Type::Filled;
    pf::Object* zoom_group = element(game, obj::LayoutOBJ_2, canvas_main, {1, 0.5f}, {-20, 0}, {150, 56});
    pf::Object* boost = element(game, obj::SPEEDburst, canvas_main, {1, 0}, {-20, 100}, {150, 56});
    pf::Object* menu = element(game, obj::MenuBut, canvas_main, {0.5f, 0.5f}, {0, 0}, {400, 240});
    image(menu, "Panel", pf::Vec4(0.0f, 0.0f, 0.0f, 0.7f));
    pf::Object* crate_pickup = element(game, n::CratePickup, canvas_main, {0.5f, 1}, {0, -90}, {64, 64});
    pf::Object* canvas_side = canvas(game, n::CanvasSide1, 0);
    pf::Object* canvas_top = canvas(game, n::CanvasTop, 0);
    pf::Object* canvas_stats = canvas(game, n::CanvasStats, 10);
    canvas_stats->add_component<StatsControl>();

    pf::Object* clouds_sky = make(game, obj::CloudsSky);
    pf::Object* clouds_side = make(game, obj::CloudsUpper_SIDE);
    pf::Object* clouds_side_sat = make(game, obj::CloudsUpper_SideSat);
    pf::Object* clouds_sat = make(game, n::CloudsSat);

    pf::Object* icarus = camera(game, n::ICARUS, nullptr, {0, 900, 0}, {90, 0, 0}, 1);
    icarus->get_component<pf::Camera>()->far_clip = 5000.0f;  // the map from orbit, clear of the fog
    pf::Object* camera_stats = camera(game, n::CameraSTATS, nullptr, {0, -500, 0}, {0, 0, 0}, 2);
    pf::Object* aa_fire_area = make(game, n::AAfireArea);
    pf::Object* delete_stuff = make(game, n::DeleteStuff, nullptr, false);
    pf::Object* b52_crash = make(game, n::B52Crash, nullptr, false);
    pf::Object* b29_crash = make(game, n::B29SFCrash, nullptr, false);
    pf::Object* tu95_crash = make(game, n::Tu95Crash, nullptr, false);
    auto* start_location = make(game, n::StartPoint)->add_component<StartLocation>();

    // The bomber. "TargetPlayer" is set up before "Bombdrop".
    pf::Object* bomber = make(game, obj::BOMBERPLANE);
    bomber->set_tag(tag::Player);
    bomber->set_position(kBomberStart);
    start_location->Bomber = bomber;  // the start's sideways offset moves the flight
    // The crash objects ride below the bomber, clear of its own colliders.
    for (pf::Object* crash : {b52_crash, b29_crash, tu95_crash}) {
        crash->set_parent(bomber, false);
        crash->set_local_position(kCrashBelowBomber);
    }
    auto* body = bomber->add_component<pf::RigidBody>();
    body->set_use_gravity(false);
    body->set_freeze_rotation(true);  // blasts and debris push it about but never tumble it
    body->set_velocity({0.0f, 0.0f, 4.0f});
    bomber->add_component<pf::BoxCollider>(kBomberBox);
    // The bomber as the guns' ranges see it: a trigger of its box on the one layer those ranges meet
    // besides the sweep's, so that a rifle's or gun site's range never meets the rest of the map.
    pf::Object* sight = make(game, n::GunSight, bomber);
    sight->set_tag(tag::Player);
    sight->set_layer(::layer_index(layer::GunSight));
    sight->add_component<pf::BoxCollider>(kBomberBox)->set_trigger(true);
    auto* flight = bomber->add_component<AnroidMoveArrowcontrol>();
    flight->speed = kFlightSpeed;
    flight->power = kFlightPower;
    flight->Right = kFlightSteer;
    flight->Maskedlayers = pf::layer_mask({layer::UI});
    flight->Sptite1pause = "Pause";
    flight->Sprite2unpause = "Play";
    bomber->add_component<MaxSpeed>();
    auto* popup = bomber->add_component<TextPopUp>();
    bomber->add_component<CameraShake>();
    popup->TextPopUpSmall = make(game, "TextPopUpSmall", canvas_main);
    popup->TextPopUpSmallside = make(game, "TextPopUpSmallside", canvas_side);
    popup->TextPopUpBig = make(game, "TextPopUpBig", canvas_main);
    popup->TextPopUpBigside = make(game, "TextPopUpBigside", canvas_side);
    popup->TextPopUpTini = make(game, "TextPopUpTini", canvas_main);
    popup->BOXpicUpIcon = make(game, "BOXpicUpIcon", canvas_main);

    pf::Object* target = make(game, obj::TargetPlayer, bomber);
    auto* health = target->add_component<PlayerHealthFuel>();
    health->FUELoriginal = kBomberFuel;
    health->HEALTHoriginal = kBomberHealth;
    health->DesGlass1 = cracks;
    health->Fuelbar = fuel_image;
    health->HealthBar = health_image;
    // Per engine a plume, a small and a big fire, all hidden at first.
    for (const auto& [name, member] : PlayerHealthFuel::kEngineFields) health->*member = make(game, name, target, false);
    add_engine_effects(game, *health);

    pf::Object* drop = make(game, obj::Bombdrop, bomber);
    auto* cams = drop->add_component<CameraControl>();

    // The camera rig follows the bomber and shakes; the main camera looks down on the map ahead.
    pf::Object* rig = make(game, obj::CAManimation, bomber);
    rig->add_component<pf::Animator>()->set_controller(kShakeController);
    pf::Object* camera_main = camera(game, obj::Main_Camera, rig, {0, 60, -16}, {75, 0, 0}, 0);
    pf::Object* camera_side = camera(game, n::CameraSide1, rig, {-30, 4, 0}, {5, 90, 0}, 0);
    pf::Object* camera_top = camera(game, n::CameraTop, rig, {0, 25, -30}, {35, 0, 0}, 0);

    cams->CameraMain = camera_main;
    cams->CameraSide1 = camera_side;
    cams->CameraTop = camera_top;
    cams->ICARUS = icarus;
    cams->CameraSTATS = camera_stats;
    cams->CanvasMain = canvas_main;
    cams->CanvasSide1 = canvas_side;
    cams->CanvasTop = canvas_top;
    cams->CanvasStats = canvas_stats;
    cams->B52mesh = model(game, n::B52mesh, bomber, kB52Model);
    cams->B29SFmesh = model(game, n::B29SFmesh, bomber, kB29SFModel);
    cams->Tu95mesh = model(game, n::Tu95mesh, bomber, kTu95Model);
    cams->BomberMeshSide = std::string(kB52Meshes.side);
    cams->BomberMeshTop = std::string(kB52Meshes.top);
    cams->BomberMeshFULL = std::string(kB52Meshes.full);
    cams->Bomber29MeshSide = std::string(kB29SFMeshes.side);
    cams->Bomber29MeshTop = std::string(kB29SFMeshes.top);
    cams->Bomber29MeshFULL = std::string(kB29SFMeshes.full);
    cams->BomberTu95MeshSide = std::string(kTu95Meshes.side);
    cams->BomberTu95MeshTop = std::string(kTu95Meshes.top);
    cams->BomberTu95MeshFULL = std::string(kTu95Meshes.full);
    cams->B52Crash = b52_crash;
    cams->B29SFCrash = b29_crash;
    cams->Tu95Crash = tu95_crash;
    cams->B52CrashPrefab = {std::string(n::B52CrashPrefab)};
    cams->B29SFCrashPrefab = {std::string(n::B29SFCrashPrefab)};
    cams->Tu95CrashPrefab = {std::string(n::Tu95CrashPrefab)};
    cams->AAfireArea = aa_fire_area;
    cams->DeleteStuff = delete_stuff;
    cams->DamagePers = make(game, n::DamagePers, camera_main);
    cams->BomberPlaneHolder = bomber;
    cams->AwardAniMain = make(game, n::AwardAniMain, camera_main);
    cams->PromotionAniMain = make(game, n::PromotionAniMain, camera_main);
    cams->AwardAniSide = make(game, n::AwardAniSide, camera_side);
    cams->PromotionAniSide = make(game, n::PromotionAniSide, camera_side);
    cams->CloudsBomberView = clouds_sky;
    cams->CloudsSideView = clouds_side;
    cams->CloudsSideSat = clouds_side_sat;
    cams->CloudsSat = clouds_sat;
    cams->CratePickup = crate_pickup;

    // The view, zoom and target-line buttons of each view.
    button(game, n::ViewSideButton, canvas_main, {1, 1}, {-20, -20}, *cams, "SelectCameraViewSide", "SIDE");
    button(game, n::ViewFollowButton, canvas_main, {1, 1}, {-20, -84}, *cams, "SelectCameraFollowCam", "FOLLOW");
    button(game, n::ViewSatelliteButton, canvas_main, {1, 1}, {-20, -148}, *cams, "SelectCameraICARUS", "SAT");
    pf::Object* zoom = button(game, n::ZoomButton, zoom_group, {0.5f, 0.5f}, {0, 0}, *cams, "ZoomOnOff", "");
    cams->ZoomText = label(game, zoom, "X1");
    pf::Object* targets = button(game, n::TargetsButton, canvas_main, {1, 1}, {-20, -212}, *cams, "TargetingSet", "LINES");
    cams->TargetButton = targets->get_component<pf::Image>();
    button(game, n::MenuExitButton, menu, {0.5f, 0.5f}, {0, -60}, *cams, "RestartLevel", "MENU");
    button(game, n::ViewMainFromSideButton, canvas_side, {1, 1}, {-20, -20}, *cams, "SelectCameraViewMain", "MAIN");
    button(game, n::SideZoomButton, canvas_side, {1, 1}, {-20, -84}, *cams, "ZoomOnOffsideCam", "ZOOM");
    button(game, n::ViewMainFromTopButton, canvas_top, {1, 1}, {-20, -20}, *cams, "SelectCameraViewMain", "MAIN");
    pf::Object* canvas_sat = canvas(game, n::CanvasSatellite, 0, icarus);
    button(game, n::ViewMainFromSatelliteButton, canvas_sat, {1, 1}, {-20, -20}, *cams, "SelectCameraViewMain", "MAIN");
    // The bomber's mark in the satellite view: a green square (friendly) with a dark centre.
    pf::Object* mark = element(game, n::SatelliteBomberMark, canvas_sat, {0, 0}, {0, 0}, {28, 28});
    image(mark, "Marker", pf::Vec4(0.3f, 0.9f, 0.35f, 1.0f));
    image(element(game, "SatelliteBomberMarkCentre", mark, {0.5f, 0.5f}, {0, 0}, {12, 12}), "Marker",
          pf::Vec4(0.05f, 0.15f, 0.05f, 1.0f));
    auto* marker = mark->add_component<SatelliteMarker>();
    marker->Target = bomber;
    marker->View = icarus->get_component<pf::Camera>();
    // Flight: the boost and pause buttons, the steering zones in front of the main camera (on the
    // "UI" layer the steering ray tests), the bank object and the crash point.
    button(game, n::BoostButton, boost, {0.5f, 0.5f}, {0, 0}, *flight, "SpeedBooster", "BOOST");
    pf::Object* pause = button(game, n::PauseButton, canvas_main, {0, 0}, {20, 20}, *flight, "PauseGame", "II",
                               {64, 64});
    flight->PauseGameButton = pause->get_component<pf::Image>();
    flight->PauseGameButton->sprite = flight->Sptite1pause;
    button(game, n::ResumeButton, menu, {0.5f, 0.5f}, {0, 40}, *flight, "PauseGame", "RESUME");
    steering_zones(game, *camera_main, n::LeftZone, n::RightZone);
    // Steering from the satellite view: its own zones, and IcarusControl on the view's camera (on
    // only while the view is).
    steering_zones(game, *icarus, n::SatelliteLeftZone, n::SatelliteRightZone);
    auto* icarus_steer = icarus->add_component<IcarusControl>();
    icarus_steer->B2Bomber = bomber;
    icarus_steer->IcarusCam = icarus->get_component<pf::Camera>();
    icarus_steer->Maskedlayers = pf::layer_mask({layer::UI});
    icarus_steer->Right = kFlightSteer;
    icarus_steer->speed = kFlightSpeed;
    icarus_steer->power = kFlightPower;
    flight->PlaneHealth = target;
    flight->Crashpoint = make(game, n::Crashpoint);
    flight->bs = make(game, n::BankHolder, bomber, false);
    add_bank_model(game, *flight->bs);
    flight->DeleteBox = make(game, n::DeleteBox, canvas_main, false);

    build_weapons_bay(game, *bomber, *drop, *canvas_main, *canvas_side);
    pf::Object* shadow = make(game, n::BomberShadow);
    shape(game, "ShadowDisc", shadow, "Cylinder", kShadowColour, {0, 0, 0}, kShadowSize, kTransparentQueue);
    shadow->add_component<BomberShaddow>()->myTarget = bomber;
    build_guns(game, *bomber, *drop, *canvas_main);
    return bomber;
}

}  // namespace content
