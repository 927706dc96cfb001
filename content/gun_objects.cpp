/*
 * Sets up the bomber's guns in two separate steps: the ground with its aim spots, and the guns
 * themselves. The two are tied by kAimLayer: the spots are put on that layer and the guns' mask
 * holds just that layer. One BomberAAA component on the bomb-drop object collects the links to
 * muzzles, models, templates, sounds and indicators, while the objects themselves hang on the
 * bomber and the canvas. The component comes first, then the gun models, then the display, because
 * the buttons and frames refer to the earlier ones.
 */
#include "content/gun_objects.hpp"
#include "content/hud_parts.hpp"

#include <string>
#include <vector>

#include "aircraft/BomberAAA.hpp"
#include "aircraft/SelectedGunMark.hpp"
#include "content/gun_templates.hpp"
#include "contract/SceneContract.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/game.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/renderer.hpp"
#include "platform/ui/ui.hpp"

namespace content {

namespace n = gun_object_names;
namespace g = gun_names;

namespace {

pf::Object* point(pf::Game& game, std::string_view name, pf::Object* parent, const pf::Vec3& position,
                  const pf::Vec3& euler) {
    pf::Object* o = game.create_object(name, parent);
    o->set_local_position(position);
    o->set_local_euler(euler);
    return o;
}

// A muzzle with its flash, which plays only when a shot emits it.
pf::Object* muzzle(pf::Game& game, std::string_view name, pf::Object& bomber, const pf::Vec3& position,
                   pf::Handle<pf::ParticleSystem>* flash) {
    pf::Object* o = point(game, name, &bomber, position, {60.0f, 0.0f, 0.0f});
    // `flash` may be null, which gives a bare muzzle. Otherwise the handle it points to receives
    // the new particle system; build_guns passes the address of a BomberAAA field, so that field
    // is linked here.
    if (flash) {
        auto* p = o->add_component<pf::ParticleSystem>();
        p->play_on_awake = false;
        p->looping = false;
        p->start_lifetime = 0.08f;
        p->start_speed = 1.0f;
        p->start_size = 0.8f;
        p->start_color = pf::Color{1.0f, 0.85f, 0.4f, 1.0f};
        p->max_particles = 8;
        *flash = p;
    }
    return o;
}

pf::Object* model(pf::Game& game, std::string_view name, pf::Object& bomber, std::string_view mesh,
                  const pf::Vec3& position, const pf::Vec3& scale) {
    pf::Object* o = game.create_object(name, &bomber);
    o->set_local_position(position);
    o->set_local_scale(scale);
    o->add_component<pf::MeshRenderer>()->set_mesh(mesh);
    o->set_active(false);  // shown when the gun is chosen, 0.3 s into the level
    return o;
}

// ---- head-up display (laid out against 1280 x 720, like the aircraft's canvases)

pf::Object* element(pf::Game& game, std::string_view name, pf::Object& parent, pf::Vec2 anchor, pf::Vec2 offset,
                    pf::Vec2 size) {
    return hud::element(game, name, &parent, anchor, offset, size);
}

// `x` counts from the bottom middle of the canvas. Buttons are 150 wide, so those at 230, 390 and
// 550 stand 160 apart with gaps of 10. The method is bound by its name as a string, which the
// compiler does not check.
pf::Object* button(pf::Game& game, std::string_view name, pf::Object& canvas, float x, BomberAAA& guns,
                   std::string_view method, std::string_view caption) {
    pf::Object* o = element(game, name, canvas, {0.5f, 0.0f}, {x, 12.0f}, {150.0f, 56.0f});
    auto* img = o->add_component<pf::Image>();
    img->sprite = "Button";
    img->color = pf::Vec4(0.3f, 0.2f, 0.12f, 0.8f);
    o->add_component<pf::Button>()->on_click.add(guns, method);
    pf::Object* l = element(game, std::string(name) + " Label", *o, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* rt = l->get_component<pf::RectTransform>();
    // The label is created with no size; anchors at two opposite corners stretch it over the
    // button, whatever size that has.
    rt->anchor_min = {0.0f, 0.0f};
    rt->anchor_max = {1.0f, 1.0f};
    auto* t = l->add_component<pf::Text>();
    t->text = std::string(caption);
    t->font_size = 20;
    t->color = pf::Vec4(1.0f);
    t->alignment = pf::TextAlign::MiddleCenter;
    return o;
}

// The frame of the selected gun's button: this far out around it, in green (ready to fire).
constexpr float kSelectedFrame = 6.0f;
const pf::Vec4 kSelectedColour{0.3f, 0.9f, 0.35f, 1.0f};

// The four type indicators above a gun's ammunition button; only the chosen type's is shown.
void indicators(pf::Game& game, pf::Object& canvas, float x, std::string_view gun,
                const std::array<pf::Handle<pf::Object> BomberAAA::*, 4>& links, BomberAAA& guns) {
    static const pf::Vec4 kColours[4] = {{0.9f, 0.9f, 0.9f, 1.0f}, {0.3f, 0.8f, 1.0f, 1.0f},
                                         {1.0f, 0.8f, 0.2f, 1.0f}, {1.0f, 0.3f, 0.2f, 1.0f}};
    // The offsets -54, -18, 18 and 54 centre the row on x: for the Gatling gun at -230 they give
    // -284, -248, -212 and -176. The height of 72 clears the button, which ends at 12 + 56 = 68.
    for (int i = 0; i < 4; ++i) {
        pf::Object* o = element(game, std::string(gun) + "Type" + std::to_string(i), canvas, {0.5f, 0.0f},
                                {x - 54.0f + 36.0f * static_cast<float>(i), 72.0f}, {32.0f, 8.0f});
        auto* img = o->add_component<pf::Image>();
        img->sprite = "Bar";
        img->color = kColours[i];
        o->set_active(false);
        // The member pointer picks the BomberAAA field that gets this indicator, so callers must
        // list the links in the order of kColours: standard first, then types 1 to 3.
        guns.*links[static_cast<std::size_t>(i)] = o;
    }
}

std::vector<pf::TemplateRef> refs(std::initializer_list<std::string_view> names) {
    std::vector<pf::TemplateRef> out;
    for (std::string_view name : names) out.push_back({std::string(name)});
    return out;
}

}  // namespace

// The ground below the flight path and the spots on it that aim the guns.
void build_gun_ground(pf::Game& game, const pf::Vec3& bomber_start) {
    // y is the height of the ground's upper face and z0 its near edge. The box is placed by its
    // centre, hence the half sizes in its position.
    const float y = bomber_start.y - kGroundBelowBomber;
    const float z0 = bomber_start.z + kGroundStartZ;
    pf::Object* terrain = game.create_object(n::GroundName);
    terrain->set_tag(tag::Ground);
    terrain->set_position({kGroundX, y - kGroundSize.y * 0.5f, z0 + kGroundSize.z * 0.5f});
    auto* box = terrain->add_component<pf::BoxCollider>(kGroundSize);
    box->set_material(material::Sand);
    const int aim_layer = pf::layer_index(kAimLayer);
    // The casts drop the fraction, so a rest smaller than one pitch gets no spots: a size of 105
    // with a pitch of 10 would give 10 spots and leave 5 bare.
    const int across = static_cast<int>(kGroundSize.x / kAimSpotPitch);
    const int along = static_cast<int>(kGroundSize.z / kAimSpotPitch);
    for (int i = 0; i < across; ++i)
        for (int k = 0; k < along; ++k) {
            pf::Object* spot = game.create_object(std::string(n::AimSpot) + " " + std::to_string(i) + "," +
                                                      std::to_string(k),
                                                  terrain);
            spot->set_tag(tag::AAtarget);
            spot->set_layer(aim_layer);
            // Adding 0.5 puts each spot in the middle of its cell, so spot 0 lies half a pitch in
            // from the edge. The spot's box is 0.1 high and its centre is raised by 0.05, so it
            // rests on the ground's face instead of reaching into it.
            spot->set_position({kGroundX - kGroundSize.x * 0.5f + (static_cast<float>(i) + 0.5f) * kAimSpotPitch,
                                y + 0.05f, z0 + (static_cast<float>(k) + 0.5f) * kAimSpotPitch});
            // Triggers do not hold bodies up; the solid surface is the terrain's own box.
            spot->add_component<pf::BoxCollider>(pf::Vec3(kAimSpotSize, 0.1f, kAimSpotSize))->set_trigger(true);
        }
}

void build_guns(pf::Game& game, pf::Object& bomber, pf::Object& bombdrop, pf::Object& canvas_main) {
    // A component already on the object is kept and filled in, so this call does not put a second
    // BomberAAA beside it.
    auto* guns = bombdrop.get_component<BomberAAA>();
    if (!guns) guns = bombdrop.add_component<BomberAAA>();

    guns->GunPos1 = muzzle(game, n::GunPos1, bomber, {-2.0f, -1.6f, 2.0f}, &guns->Emmiter1L);
    guns->GunPos2 = muzzle(game, n::GunPos2, bomber, {2.0f, -1.6f, 2.0f}, &guns->Emmiter2R);
    guns->GunPosCentre = muzzle(game, n::GunPosCentre, bomber, {0.0f, -1.6f, 3.0f}, &guns->EmmiterCenter);
    // The reference points sit at the main camera and look where it rests.
    guns->RefrancePoint = point(game, n::RefrancePoint, &bomber, {0.0f, 60.0f, -16.0f}, {75.0f, 0.0f, 0.0f});
    // From 60 up, a view pitched 75 degrees down runs 60 / tan 75, about 16, forward, so it meets
    // the bomber's origin 16 ahead. Height, offset and angle have to change together, and in both
    // points. No field is given this second point, so it can be told apart only by its name.
    point(game, obj::ReferancePoint2, &bomber, {0.0f, 60.0f, -16.0f}, {75.0f, 0.0f, 0.0f});
    guns->DropPoint = point(game, n::MissileDropPoint, &bomber, {0.0f, -2.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    guns->Maskedlayers = pf::layer_bit(pf::layer_index(kAimLayer));

    guns->GatlingGun = model(game, n::GatlingGun, bomber, "Cylinder", {0.0f, -1.4f, 2.5f}, {0.3f, 0.3f, 1.2f});
    guns->FiftymmGun = model(game, n::FiftymmGun, bomber, "Cube", {0.0f, -1.4f, 2.0f}, {4.4f, 0.3f, 0.8f});
    guns->BigFookenGun = model(game, n::BigFookenGun, bomber, "Cylinder", {0.0f, -1.4f, 2.5f}, {0.5f, 0.5f, 1.8f});

    guns->projectileSpeed = kProjectileSpeed;
    guns->coolDown = kCoolDown;
    guns->AAAammo = 1;
    guns->projectileGatling = {std::string(g::projectileGatling)};
    guns->projectileGatlingT1 = {std::string(g::projectileGatlingT1)};
    guns->projectileGatlingT2 = {std::string(g::projectileGatlingT2)};
    guns->projectileGatlingT3 = {std::string(g::projectileGatlingT3)};
    guns->projectileAA = refs({g::projectileAA[0], g::projectileAA[1]});
    guns->projectileAAT1 = {std::string(g::projectileAAT1)};
    guns->projectileAAT2 = {std::string(g::projectileAAT2)};
    guns->projectileAAT3 = {std::string(g::projectileAAT3)};
    guns->projectileAAhidden = {std::string(g::projectileAAhidden)};
    guns->projectileValcan = {std::string(g::projectileValcan)};
    guns->projectileValcanT1 = {std::string(g::projectileValcanT1)};
    guns->projectileValcanT2 = {std::string(g::projectileValcanT2)};
    guns->projectileValcanT3 = {std::string(g::projectileValcanT3)};
    guns->Soundlevel = 0.6f;
    guns->playsoundminigun = {pf::define_clip(n::MinigunClip, 0.5, pf::ClipKind::Gun)};
    guns->playsound = {pf::define_clip(n::FiftyCalClip, 0.3, pf::ClipKind::Gun)};
    guns->playsoundVulcungun = {pf::define_clip(n::VulcanClip, 0.4, pf::ClipKind::Gun)};
    guns->Missile = refs({n::MissileTemplate});
    guns->Missile2guided = refs({n::GuidedMissileTemplate});

    button(game, n::GunButton, canvas_main, -390.0f, *guns, "SwithAAweapons", "GUN");
    // The selected gun's button stands in a green frame (drawn before the button, so around it).
    for (const auto& [gun, x] : {std::pair{guns->GatlingGun, -230.0f}, std::pair{guns->FiftymmGun, 230.0f},
                                 std::pair{guns->BigFookenGun, 390.0f}}) {
        // The frame is 162 by 68 and starts 6 lower than the button, so 6 shows on each side. x
        // has to equal that of the gun's ammunition button below, and the loop has to stay after
        // the models, whose names and handles it reads.
        pf::Object* o = element(game, std::string(gun->name()) + "Selected", canvas_main, {0.5f, 0.0f},
                                {x, 12.0f - kSelectedFrame}, {150.0f + 2.0f * kSelectedFrame, 56.0f + 2.0f * kSelectedFrame});
        auto* frame = o->add_component<pf::Image>();
        frame->color = kSelectedColour;
        // Only the image is switched off; the object stays active with SelectedGunMark on it,
        // which is handed both the gun and this image.
        frame->set_enabled(false);
        auto* mark = o->add_component<SelectedGunMark>();
        mark->Gun = gun;
        mark->Mark = frame;
    }
    button(game, n::GatlingAmmoButton, canvas_main, -230.0f, *guns, "SwithAAammoTypesGatling", "7.21MM");
    button(game, n::AAAmmoButton, canvas_main, 230.0f, *guns, "SwithAAammoTypesAA", "50 CAL");
    button(game, n::ValcanAmmoButton, canvas_main, 390.0f, *guns, "SwithAAammoTypesValcan", "20MM");
    // This is the one button whose object BomberAAA keeps. At 550 its right edge is at 625, inside
    // the 640 that is half the reference width.
    guns->AirStrikeButton = button(game, n::AirStrikeButton, canvas_main, 550.0f, *guns, "AirStrikeCall", "STRIKE");
    indicators(game, canvas_main, -230.0f, "Gatling",
               {&BomberAAA::GatlingtypeStandardGBJ, &BomberAAA::GatlingTYPE1GBJ, &BomberAAA::GatlingTYPE2GBJ,
                &BomberAAA::GatlingTYPE3GBJ},
               *guns);
    indicators(game, canvas_main, 230.0f, "AA",
               {&BomberAAA::AAtypeStandardGBJ, &BomberAAA::AATYPE1GBJ, &BomberAAA::AATYPE2GBJ, &BomberAAA::AATYPE3GBJ},
               *guns);
    indicators(game, canvas_main, 390.0f, "Valc",
               {&BomberAAA::ValctypeStandardGBJ, &BomberAAA::ValcTYPE1GBJ, &BomberAAA::ValcTYPE2GBJ,
                &BomberAAA::ValcTYPE3GBJ},
               *guns);
}

}  // namespace content
