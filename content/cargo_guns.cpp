/*
 * Builds a gun position with two guns and a strike button, and the things those guns create, as
 * templates in the game. The guns refer to what they create by template name, not by object, so a
 * name given to a gun field has to be registered at the end under the same name. The thrown things
 * share one helper, which gives them a body, a visible model and an end. The aimed gun's component
 * has to exist before the button, since the click is bound to it.
 */
#include "content/cargo_guns.hpp"

#include <string>

#include "aircraft/CargoPlanAA.hpp"
#include "aircraft/CargoPlanAAFIRE.hpp"
#include "content/grey_box.hpp"
#include "content/hud_parts.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/DestroyObjectTimer.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/ui.hpp"

namespace content {
namespace {

namespace n = cargo_gun_names;

// Gun settings: rounds, casings and the cool-downs between shots.
constexpr float kRoundSpeed = 120.0f;
constexpr float kShellSpeed = 3.0f;
constexpr float kAimedCoolDown = 0.2f;
constexpr float kStraightCoolDown = 0.15f;
// The marker's 20 outlasts the 8 of the missile and the jet, so it is still there when they go,
// even if they come up to 12 later.
constexpr float kRoundLife = 3.0f, kShellLife = 2.0f, kMarkerLife = 20.0f, kStrikeLife = 8.0f;
constexpr pf::Vec4 kOlive{0.33f, 0.36f, 0.22f, 1.0f};
constexpr pf::Vec4 kGunMetal{0.22f, 0.23f, 0.25f, 1.0f};

// The material name is made from the part's name: "AimedMount" uses "CargoAimedMount". grey_box
// keeps the first colour given to a material, so a part name used again with another colour would
// show the old one.
pf::Object* part(pf::Game& game, pf::Object* parent, std::string_view name, std::string_view mesh, const pf::Vec4& colour,
                 const pf::Vec3& at, const pf::Vec3& scale) {
    return grey_box(game, parent, name, mesh, "Cargo" + std::string(name), colour, at, scale);
}

// A thrown thing with a body: the strike's parts go after their life; rounds and casings switch off
// after theirs (DestroyObjectTimer), so that the guns take them again from the round pool.
pf::Object* thrown(pf::Game& game, pf::Object* parent, std::string_view name, std::string_view mesh,
                   const pf::Vec4& colour, const pf::Vec3& size, float life, bool gravity, bool pooled = false) {
    pf::Object* o = game.create_object(name, parent);
    auto* rb = o->add_component<pf::RigidBody>();
    rb->set_mass(0.1f);
    rb->set_use_gravity(gravity);
    rb->set_continuous(true);
    // The size goes on a child and the root keeps its own scale, so parts added to the root later
    // are not stretched: the jet's wings stay 6 wide, where a parent scaled by 0.8 would make them
    // 4.8.
    part(game, o, std::string(name) + "Model", mesh, colour, {}, size);
    if (pooled) o->add_component<DestroyObjectTimer>()->DeleteTime = life;
    else game.destroy(o, life);
    return o;
}

pf::Object* build_cargo_guns(pf::Game& game, pf::Object* parent) {
    pf::Object* root = game.create_object(n::CargoGuns, parent);

    pf::Object* aimed = game.create_object(n::CargoGunAimed, root);
    aimed->set_local_position({-2.0f, -1.0f, 2.0f});
    part(game, aimed, "AimedMount", "Cube", kOlive, {}, {0.8f, 0.5f, 0.8f});
    part(game, aimed, "AimedBarrel", "Cylinder", kGunMetal, {0.0f, 0.0f, 1.0f}, {0.15f, 0.8f, 0.15f})
        ->set_local_euler({90.0f, 0.0f, 0.0f});
    auto* aa = aimed->add_component<CargoPlanAA>();
    aa->Maskedlayers = pf::layer_mask({layer::Default});
    aa->projectile = {std::string(n::CargoRound)};
    aa->projectileSpeed = kRoundSpeed;
    aa->coolDown = kAimedCoolDown;
    aa->AirStrikeTarget = {{std::string(n::StrikeMarker)}};
    aa->Missile = {{std::string(n::StrikeMissile)}};
    aa->Jet = {{std::string(n::StrikeJet)}};
    pf::Object* drop = game.create_object(n::StrikeDropPoint, root);
    // The drop point hangs on the root, not on the aimed gun, so turning that gun leaves it 20
    // above and 30 behind the gun position.
    drop->set_local_position({0.0f, 20.0f, -30.0f});
    aa->DropPoint = drop;

    pf::Object* straight = game.create_object(n::CargoGunStraight, root);
    straight->set_local_position({2.0f, -1.0f, 2.0f});
    part(game, straight, "StraightMount", "Cube", kOlive, {}, {0.8f, 0.5f, 0.8f});
    part(game, straight, "StraightBarrel", "Cylinder", kGunMetal, {0.0f, 0.0f, 1.0f}, {0.15f, 0.8f, 0.15f})
        ->set_local_euler({90.0f, 0.0f, 0.0f});
    pf::Object* casings = game.create_object(n::ShellCasePos, straight);
    casings->set_local_position({0.5f, 0.0f, 0.0f});
    auto* fire = straight->add_component<CargoPlanAAFIRE>();
    fire->projectile = {std::string(n::CargoRound)};
    fire->projectileSpeed = kRoundSpeed;
    fire->emptyshell = {std::string(n::CargoShell)};
    fire->emptyshellspeed = kShellSpeed;
    fire->shellcasepos = casings;
    fire->coolDown = kStraightCoolDown;

    // The air-strike button on the gun position's own canvas.
    pf::Object* canvas = game.create_object("CargoGunCanvas", root);
    canvas->set_layer(layer::UI);
    auto* c = canvas->add_component<pf::Canvas>();
    c->reference_resolution = {1280.0f, 720.0f};
    c->scale_mode = pf::Canvas::ScaleMode::ShorterSide;
    auto* rt = canvas->add_component<pf::RectTransform>();
    rt->anchor_min = {0.0f, 0.0f};
    rt->anchor_max = {1.0f, 1.0f};
    rt->size_delta = {0.0f, 0.0f};
    pf::Object* button = hud::element(game, n::CargoStrikeButton, canvas, {0.0f, 0.5f}, {20, 0}, {150, 56});
    auto* img = button->add_component<pf::Image>();
    img->sprite = "Button";
    img->color = {0.3f, 0.12f, 0.1f, 0.85f};
    // The method is named by a string, which the compiler does not check against CargoPlanAA: if
    // one is renamed, the other must follow.
    button->add_component<pf::Button>()->on_click.add(*aa, "AirStrikeCall");
    hud::label(game, button, "STRIKE", 22);
    aa->AirStrikeButton = button;
    return root;
}

}  // namespace

void register_cargo_gun_templates(pf::Game& game) {
    game.register_template(n::CargoGuns, build_cargo_guns);
    game.register_template(n::CargoRound, [](pf::Game& g, pf::Object* p) {
        // Without gravity a round keeps its line; at a speed of 120 it covers about 360 in its
        // life of 3 before the timer ends it.
        return thrown(g, p, n::CargoRound, "Capsule", {1.0f, 0.9f, 0.4f, 1.0f}, {0.1f, 0.1f, 0.5f}, kRoundLife, false, true);
    });
    game.register_template(n::CargoShell, [](pf::Game& g, pf::Object* p) {
        return thrown(g, p, n::CargoShell, "Cylinder", {0.8f, 0.65f, 0.25f, 1.0f}, {0.08f, 0.12f, 0.08f}, kShellLife, true,
                      true);
    });
    game.register_template(n::StrikeMarker, [](pf::Game& g, pf::Object* p) {
        pf::Object* o = thrown(g, p, n::StrikeMarker, "Cylinder", {0.9f, 0.1f, 0.1f, 0.8f}, {3.0f, 0.05f, 3.0f},
                               kMarkerLife, false);
        // The body from thrown can be pushed by forces; making it kinematic holds the marker where
        // it is put.
        o->get_component<pf::RigidBody>()->set_kinematic(true);
        return o;
    });
    game.register_template(n::StrikeMissile, [](pf::Game& g, pf::Object* p) {
        return thrown(g, p, n::StrikeMissile, "Capsule", {0.85f, 0.85f, 0.8f, 1.0f}, {0.3f, 0.3f, 1.8f}, kStrikeLife, true);
    });
    game.register_template(n::StrikeJet, [](pf::Game& g, pf::Object* p) {
        pf::Object* o = thrown(g, p, n::StrikeJet, "Capsule", {0.55f, 0.57f, 0.6f, 1.0f}, {0.8f, 0.8f, 5.0f}, kStrikeLife, false);
        part(g, o, "StrikeJetWings", "Cube", {0.55f, 0.57f, 0.6f, 1.0f}, {}, {6.0f, 0.15f, 1.5f});
        return o;
    });
}

}  // namespace content
