/*
 * Builds the player's weapons bay from components, anchor objects and head-up buttons, and links
 * them into one BomberWeaponControl. Tables of member pointers drive the repeated wiring: one
 * fills the bay's template fields, the other its info objects. At play, a button press calls a bay
 * method by its name. The animator controllers are registered apart from the objects and tied to
 * them by name, so names, track paths and hierarchy have to agree between the two functions.
 */
#include "content/weapon_objects.hpp"

#include <string>
#include <utility>

#include "aircraft/BomberAAA.hpp"
#include "aircraft/BomberWeaponControl.hpp"
#include "aircraft/FlareDefence.hpp"
#include "content/flare_templates.hpp"
#include "content/hud_parts.hpp"
#include "content/weapon_templates.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/PlayConstantSound.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/clip.hpp"
#include "platform/core/game.hpp"
#include "platform/ui/ui.hpp"

namespace content {

namespace n = weapon_object_names;
namespace w = weapon_names;

namespace {

using BWC = BomberWeaponControl;
using hud::element;

pf::Text* label(pf::Game& game, pf::Object* parent, std::string_view text, int size = 20) {
    return hud::label(game, parent, text, size);
}

// ---- head-up display parts (laid out against 1280 x 720)

pf::Object* button(pf::Game& game, std::string_view name, pf::Object* parent, pf::Vec2 anchor, pf::Vec2 offset,
                   pf::Component& target, std::string_view method, std::string_view caption,
                   pf::Vec4 colour = {0.3f, 0.12f, 0.1f, 0.85f}, pf::Vec2 size = {130.0f, 56.0f}) {
    pf::Object* o = element(game, name, parent, anchor, offset, size);
    auto* img = o->add_component<pf::Image>();
    img->sprite = "Button";
    img->color = colour;
    // The handler is a method name in a string, bound to `target`, so the compiler can't catch a
    // misspelt one: renaming a BomberWeaponControl method means changing its string below too.
    o->add_component<pf::Button>()->on_click.add(target, method);
    if (!caption.empty()) label(game, o, caption);
    return o;
}

// ---- the fourteen info objects: the armed kind's name above the drop button

struct Info {
    // A pointer to member, so that one loop can fill fourteen different fields through
    // `bay->*i.link`.
    pf::Handle<pf::Object> BWC::*link;
    std::string_view name;
    std::string_view caption;
};
// The first row has to be the kind armed at the start, as build_weapons_bay leaves just that one
// active; the order of the others doesn't affect the links.
const Info kInfos[] = {
    {&BWC::BombTNTinfo, "BombTNTinfo", "TNT BOMB"},
    {&BWC::BombBunkerBusterinfo, "BombBunkerBusterinfo", "BUNKER BUSTER"},
    {&BWC::BombMotherOfallBombsinfo, "BombMotherOfallBombsinfo", "MOAB"},
    {&BWC::Nuke2ktonesinfo, "Nuke2ktonesinfo", "NUKE 2 KT"},
    {&BWC::Nuke15ktonesinfo, "Nuke15ktonesinfo", "NUKE 15 KT"},
    {&BWC::Fuelbombinfo, "Fuelbombinfo", "FUEL-AIR BOMB"},
    {&BWC::Toxicinfo, "Toxicinfo", "TOXIC SPILL"},
    {&BWC::Naparminfo, "Naparminfo", "NAPALM"},
    {&BWC::Whitephosphorusinfo, "Whitephosphorusinfo", "WHITE PHOSPHORUS"},
    {&BWC::MissileStrike1info, "MissileStrike1info", "AIR STRIKE"},
    {&BWC::MissileStrikeUserGuidedinfo, "MissileStrikeUserGuidedinfo", "GUIDED MISSILE"},
    {&BWC::Nuke1megatonesinfo, "Nuke1megatonesinfo", "NUKE 1 MT"},
    {&BWC::Nuke100megatonesinfo, "Nuke100megatonesinfo", "NUKE 100 MT"},
    {&BWC::typeSpaceLazerinfo, "typeSpaceLazerinfo", "SPACE LASER"},
};

// The weapons' templates by field.
const std::pair<pf::TemplateRef BWC::*, std::string_view> kTemplates[] = {
    {&BWC::BombTNT, w::BombTNT},
    {&BWC::BombBunkerBuster, w::BombBunkerBuster},
    {&BWC::BombMotherOfallBombs, w::BombMotherOfallBombs},
    {&BWC::Nuke2ktones, w::Nuke2ktones},
    {&BWC::Nuke15ktones, w::Nuke15ktones},
    {&BWC::Fuelbomb, w::Fuelbomb},
    {&BWC::Toxic, w::Toxic},
    {&BWC::Naparm, w::Naparm},
    {&BWC::Whitephosphorus, w::Whitephosphorus},
    {&BWC::Nuke1megatones, w::Nuke1megatones},
    {&BWC::Nuke100megatones, w::Nuke100megatones},
    {&BWC::Nuke100tsarbomb, w::Nuke100tsarbomb},
    {&BWC::SpaceLazer, w::SpaceLazer},
    {&BWC::Drone, w::Drone},
    {&BWC::Marine, w::Marine},
    {&BWC::Medic, w::Medic},
    {&BWC::Engineer, w::Engineer},
    {&BWC::Cargo, w::Cargo},
};

// Where the bomb bay and the satellite sit on the bomber.
const pf::Vec3 kBombBay{0.0f, -4.0f, 0.0f};  // below the bomber's own collider
// Relative to the bomber, so the firing point travels with it: over a level, unscaled bomber at
// height 100 it is at height 400.
const pf::Vec3 kSatellite{0.0f, 300.0f, 40.0f};

}  // namespace

// Each controller pairs a looping idle state without tracks, which moves nothing, with one short
// clip. Idle is the default, so a clip has to be started, and its exit-time transition then leads
// back to idle.
void register_weapons_bay_animations() {
    // The drop button's flash: a quick swell and back.
    pf::AnimatorController drop;
    drop.default_state = "ButtonIdle";
    drop.states.push_back({.name = "ButtonIdle", .length = 1.0f, .loop = true});
    // The empty path aims the track at the object that holds the Animator, here the drop button
    // itself. The last key equals the first, so the button ends at its normal size; at 0.1 s a
    // button of 220 x 64 shows as 264 x 76.8.
    drop.states.push_back({.name = std::string(anim::BombDropFlash),
                           .length = 0.25f,
                           .tracks = {{.path = "",
                                       .property = pf::TrackProperty::Scale,
                                       .keys = {{0.0f, {1, 1, 1}}, {0.1f, {1.2f, 1.2f, 1}}, {0.25f, {1, 1, 1}}}}}});
    drop.transitions.push_back({.from = std::string(anim::BombDropFlash), .to = "ButtonIdle", .exit_time = true});
    pf::register_animator_controller(n::DropButtonController, std::move(drop));

    // The white-out: the white sheet shows for a moment.
    pf::AnimatorController white;
    white.default_state = "WhiteIdle";
    white.states.push_back({.name = "WhiteIdle", .length = 1.0f, .loop = true});
    // The path is the sheet's name under the object with the Animator, so the sheet must stay its
    // direct child. The key at 1.0 s switches it off before the clip ends at 1.2 s, because the
    // idle state has no track that would hide it.
    white.states.push_back({.name = std::string(anim::WhiteOuts1kt),
                            .length = 1.2f,
                            .tracks = {{.path = std::string(n::WhiteFlash),
                                        .property = pf::TrackProperty::Active,
                                        .keys = {{0.0f, {1, 0, 0}}, {1.0f, {0, 0, 0}}}}}});
    white.transitions.push_back({.from = std::string(anim::WhiteOuts1kt), .to = "WhiteIdle", .exit_time = true});
    pf::register_animator_controller(n::WhiteOutController, std::move(white));
}

// `bay` is created before the buttons because each of them takes it as its click target. Nothing
// here checks for an earlier run: a second call would add another set of components, buttons and
// white canvas, so call it once for a bomber.
void build_weapons_bay(pf::Game& game, pf::Object& bomber, pf::Object& bombdrop, pf::Object& canvas_main,
                       pf::Object& canvas_side) {
    bombdrop.add_component<BomberAAA>();
    auto* flares = bombdrop.add_component<FlareDefence>();
    flares->FlareDeploy = {{std::string(kFlareTemplate)}};
    flares->DeployIntervel = kFlareDeployInterval;
    bombdrop.add_component<PlayConstantSound>();
    auto* bay = bombdrop.add_component<BomberWeaponControl>();

    pf::Object* point = game.create_object(n::Bombpoint, &bombdrop);
    point->set_local_position(kBombBay);
    bay->Bombpoint = point;
    pf::Object* satellite = game.create_object(n::SatelliteFP, &bomber);
    satellite->set_local_position(kSatellite);
    bay->SatelliteFP = satellite;
    // No parent is given, so this object doesn't move with the bomber as the two points above do.
    bay->RiverColliders = game.create_object(n::RiverColliders);
    // Each field receives a template's name, not an object, and the name must be one that gets
    // registered. The first thirteen are the rows of kBombs in content/weapon_templates.cpp.
    for (const auto& [field, name] : kTemplates) bay->*field = {std::string(name)};

    // Main view: kind info and smiley above the selection row, the drop and laser buttons, then the
    // drone, parachute, flare and laser-mode buttons.
    pf::Object* infos = element(game, n::WeaponInfo, &canvas_main, {0.5f, 0}, {0, 162}, {320, 36});
    // Only the kind armed at the start (TNT) shows its name from the first frame.
    for (const Info& i : kInfos) {
        // The infos all share one spot in the middle of the row, so two active at once would print
        // over each other.
        pf::Object* o = element(game, i.name, infos, {0.5f, 0.5f}, {0, 0}, {320, 36});
        label(game, o, i.caption, 24);
        o->set_active(i.link == kInfos[0].link);
        bay->*i.link = o;
    }
    pf::Object* smiley = element(game, n::SmilelyFace, &canvas_main, {0.5f, 0}, {190, 162}, {36, 36});
    auto* smile = smiley->add_component<pf::Image>();
    smile->sprite = "SmileyFace";
    smile->color = {1.0f, 0.85f, 0.2f, 1.0f};
    smiley->set_active(false);
    bay->SmilelyFace = smiley;

    button(game, n::PreviousWeapon, &canvas_main, {0.5f, 0}, {-210, 92}, *bay, "BombNukeMissileSellectBack", "<");
    pf::Object* drop = button(game, n::DropButton, &canvas_main, {0.5f, 0}, {0, 92}, *bay, "DropBomb", "DROP",
                              {0.7f, 0.1f, 0.05f, 0.9f}, {220, 64});
    drop->add_component<pf::Animator>()->set_controller(n::DropButtonController);
    bay->BomberDropButton = drop;
    // Lies exactly on the drop button, with the same offset and size, so the two must not be
    // active together; this one starts hidden.
    pf::Object* uplink = button(game, n::IcarusUplink, &canvas_main, {0.5f, 0}, {0, 92}, *bay, "SpaceLazerBlast",
                                "UPLINK", {0.1f, 0.5f, 0.7f, 0.9f}, {220, 64});
    uplink->set_active(false);
    bay->IcarusUplink = uplink;
    button(game, n::NextWeapon, &canvas_main, {0.5f, 0}, {210, 92}, *bay, "BombNukeMissileSellect", ">");

    // The left column climbs in steps of 64, so buttons 56 high leave 8 between them. PARA runs
    // from 20 to 150 across, which is why LOAD beside it starts at 160.
    button(game, n::DroneButton, &canvas_main, {0, 0}, {20, 100}, *bay, "DroneDeploy", "DRONE");
    button(game, n::ParaDrop, &canvas_main, {0, 0}, {20, 164}, *bay, "DropParashoot", "PARA");
    pf::Object* change = button(game, n::ParatrooperChange, &canvas_main, {0, 0}, {160, 164}, *bay,
                                "ParashootTypeChange", "LOAD", {0.3f, 0.12f, 0.1f, 0.85f}, {70, 56});
    // button() adds an Image to whatever it builds, so this lookup finds one.
    bay->ParatrooperChange = change->get_component<pf::Image>();
    bay->ParatrooperChangeGUN = std::string(n::ParaGun);
    bay->ParatrooperChangeMEDIC = std::string(n::ParaMedic);
    bay->ParatrooperChangeSPANNER = std::string(n::ParaSpanner);
    bay->ParatrooperChangeCARGO = std::string(n::ParaCargo);
    button(game, n::FlaresButton, &canvas_main, {0, 0}, {20, 228}, *bay, "FireFlaresNow", "FLARES");
    pf::Object* mode = button(game, n::LaserMode, &canvas_main, {0, 0}, {20, 292}, *bay, "SpaceLazerBlastType",
                              "LASER MODE", {0.3f, 0.12f, 0.1f, 0.85f}, {130, 56});
    bay->MainSWmodeImage = mode->get_component<pf::Image>();
    bay->MainSWmodeImage->sprite = std::string(n::SWmode1);
    bay->SWmode1 = std::string(n::SWmode1);
    bay->SWmode2 = std::string(n::SWmode2);

    // Side view: its own drop and laser buttons.
    bay->BomberDropButtonSW = button(game, n::DropButtonSide, &canvas_side, {0.5f, 0}, {0, 92}, *bay, "DropBomb",
                                     "DROP", {0.7f, 0.1f, 0.05f, 0.9f}, {220, 64});
    pf::Object* uplink_side = button(game, n::IcarusUplinkSide, &canvas_side, {0.5f, 0}, {0, 80}, *bay,
                                     "SpaceLazerBlast", "UPLINK", {0.1f, 0.5f, 0.7f, 0.9f}, {220, 64});
    uplink_side->set_active(false);
    bay->IcarusUplinkSW = uplink_side;

    // The white flash over every view: its own canvas on top, the white sheet hidden until it plays.
    pf::Object* white = game.create_object(obj::Whitetout);
    white->set_layer(layer::UI);
    auto* c = white->add_component<pf::Canvas>();
    c->reference_resolution = {1280.0f, 720.0f};
    c->scale_mode = pf::Canvas::ScaleMode::ShorterSide;
    c->sorting_order = 50;
    auto* rt = white->add_component<pf::RectTransform>();
    rt->anchor_min = {0.0f, 0.0f};
    rt->anchor_max = {1.0f, 1.0f};
    // The Animator sits on the canvas object because the sheet starts inactive: placed on the
    // sheet, it couldn't run the clip that shows it.
    white->add_component<pf::Animator>()->set_controller(n::WhiteOutController);
    pf::Object* sheet = game.create_object(n::WhiteFlash, white);
    sheet->set_layer(layer::UI);
    auto* sheet_rt = sheet->add_component<pf::RectTransform>();
    sheet_rt->anchor_min = {0.0f, 0.0f};
    sheet_rt->anchor_max = {1.0f, 1.0f};
    sheet->add_component<pf::Image>()->color = pf::Vec4(1.0f);
    sheet->set_active(false);
}

}  // namespace content
