#include "content/level_objects.hpp"

#include <array>
#include <string>
#include <tuple>

#include "content/air_defence_objects.hpp"
#include "content/aircraft_objects.hpp"
#include "content/blast_templates.hpp"
#include "content/gun_objects.hpp"
#include "content/gun_templates.hpp"
#include "content/key_bindings.hpp"
#include "content/message_channels.hpp"
#include "content/missile_templates.hpp"
#include "content/stats_canvas.hpp"
#include "content/sweep_objects.hpp"
#include "content/weapon_objects.hpp"
#include "content/weapon_templates.hpp"
#include "contract/SceneContract.hpp"
#include "level/AmmoTracker.hpp"
#include "level/AreaTakeOver.hpp"
#include "level/LevelPointControl.hpp"
#include "level/NumberChecker.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game.hpp"
#include "platform/render/renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace content {

namespace {

// ---- the head-up display texts on the main view's canvas (laid out against 1280 x 720)

// Where a text hangs: on the canvas's HUD group, in an ammunition group ("ALLGUNS", "ALLBOMBS"), or
// on a weapon kind's info object (shown only while that kind is armed, so the stock shown is the
// armed kind's) or a button of the weapons bay.
enum class Group { Hud, Guns, Bombs };
struct HudTextPlace {
    HudText which;
    Group group;
    std::string_view on;  // the object it hangs on ("" for the group itself)
    pf::Vec2 anchor;      // also the pivot
    pf::Vec2 offset;
    pf::Vec2 size;
    int font_size;
    pf::TextAlign align;
};
constexpr pf::Vec2 kBottomCentre{0.5f, 0.0f}, kTopLeft{0.0f, 1.0f}, kBottomLeft{0.0f, 0.0f};
constexpr pf::Vec2 kRightOfInfo{1.0f, 0.5f};
constexpr pf::Vec2 kStockSize{90.0f, 36.0f};
constexpr auto kLeft = pf::TextAlign::MiddleLeft;
constexpr std::array<HudTextPlace, 22> kHudTexts{{
    {HudText::DroneAmmoText, Group::Hud, "", kBottomLeft, {156, 100}, {60, 56}, 22, kLeft},
    {HudText::TextNotypeBombTNTammo, Group::Bombs, "BombTNTinfo", kRightOfInfo, {52, 0}, kStockSize, 24, kLeft},
    {HudText::TextNotypeBombbunkerbusterammo, Group::Bombs, "BombBunkerBusterinfo", kRightOfInfo, {52, 0}, kStockSize, 24, kLeft},
    {HudText::TextNotypeBombMotherOfallBombsammo, Group::Bombs, "BombMotherOfallBombsinfo", kRightOfInfo, {52, 0}, kStockSize, 24, kLeft},
    {HudText::TextNotypeNuke2ktonesammo, Group::Bombs, "Nuke2ktonesinfo", kRightOfInfo, {52, 0}, kStockSize, 24, kLeft},
    {HudText::TextNotypeNuke15ktonesammo, Group::Bombs, "Nuke15ktonesinfo", kRightOfInfo, {52, 0}, kStockSize, 24, kLeft},
    {HudText::TextNotypeNuke1megatonesammo, Group::Bombs, "Nuke1megatonesinfo", kRightOfInfo, {52, 0}, kStockSize, 24, kLeft},
    {HudText::TextNotypeNuke100megatonesammo, Group::Bombs, "Nuke100megatonesinfo", kRightOfInfo, {52, 0}, kStockSize, 24, kLeft},
    {HudText::TextNotypeFuelbombammo, Group::Bombs, "Fuelbombinfo", kRightOfInfo, {52, 0}, kStockSize, 24, kLeft},
    {HudText::TextNotypeToxicammo, Group::Bombs, "Toxicinfo", kRightOfInfo, {52, 0}, kStockSize, 24, kLeft},
    {HudText::TextNotypeNaparmammo, Group::Bombs, "Naparminfo", kRightOfInfo, {52, 0}, kStockSize, 24, kLeft},
    {HudText::TextNotypeWhitephosphorusammo, Group::Bombs, "Whitephosphorusinfo", kRightOfInfo, {52, 0}, kStockSize, 24, kLeft},
    {HudText::TextNotypeSpaceLazerammo, Group::Bombs, "typeSpaceLazerinfo", kRightOfInfo, {52, 0}, kStockSize, 24, kLeft},
    // The laser's second count sits on the side view's satellite button (the side view shows no kind
    // names), so each view shows one laser stock.
    {HudText::TextNotypeSpaceLazerammo2, Group::Bombs, weapon_object_names::IcarusUplinkSide, {1.0f, 0.5f}, {-8, 0}, {60, 40}, 20,
     pf::TextAlign::MiddleRight},
    // The gun stocks in the top of each gun's ammunition button (the guns' row along the bottom).
    {HudText::TextNoGunammo, Group::Guns, "", kBottomCentre, {230, 50}, {150, 16}, 14, pf::TextAlign::MiddleCenter},
    {HudText::TextNoCentreGunammo, Group::Guns, "", kBottomCentre, {-230, 50}, {150, 16}, 14, pf::TextAlign::MiddleCenter},
    {HudText::TextNoValcenGunammo, Group::Guns, "", kBottomCentre, {390, 50}, {150, 16}, 14, pf::TextAlign::MiddleCenter},
    {HudText::TextNoAirStrikeammo, Group::Bombs, "MissileStrike1info", kRightOfInfo, {52, 0}, kStockSize, 24, kLeft},
    {HudText::TextNotypeMissileStrikeUserGuidedammo, Group::Bombs, "MissileStrikeUserGuidedinfo", kRightOfInfo, {52, 0}, kStockSize, 24, kLeft},
    {HudText::TextNoMarinePT, Group::Hud, "", kBottomLeft, {238, 164}, {60, 56}, 22, kLeft},
    {HudText::TextNoEconomyCost, Group::Hud, "", kTopLeft, {362, -42}, {200, 22}, 18, kLeft},
    {HudText::TextNoCasulties, Group::Hud, "", kTopLeft, {362, -16}, {200, 22}, 18, kLeft},
}};

// Fixed captions beside some of the numbers.
struct Caption {
    std::string_view name, text;
    pf::Vec2 anchor, offset, size;
};
constexpr Caption kCaptions[] = {
    {"CasualtiesCaption", "CASUALTIES", kTopLeft, {256, -16}, {104, 22}},
    {"DamageCaption", "DAMAGE $", kTopLeft, {256, -42}, {104, 22}},
    {"FuelCaption", "FUEL", kTopLeft, {24, -20}, {80, 18}},
    {"HealthCaption", "HEALTH", kTopLeft, {24, -46}, {80, 18}},
};

// The DEFCON indicators (the first n shown at DEFCON n + 1), from the most dangerous.
struct DefconPlace {
    std::string_view name;
    pf::Color colour;
};
constexpr DefconPlace kDefcons[] = {
    {obj::DEFCON2, {0.95f, 0.15f, 0.1f, 1.0f}},
    {obj::DEFCON3, {1.0f, 0.55f, 0.1f, 1.0f}},
    {obj::DEFCON4, {1.0f, 0.9f, 0.2f, 1.0f}},
    {obj::DEFCON5, {0.3f, 0.9f, 0.3f, 1.0f}},
};

pf::Object* ui_object(pf::Game& game, std::string_view name, pf::Object* parent, pf::Vec2 anchor, pf::Vec2 offset,
                      pf::Vec2 size) {
    pf::Object* o = game.create_object(name, parent);
    o->set_layer(layer::UI);
    auto* rt = o->add_component<pf::RectTransform>();
    rt->anchor_min = rt->anchor_max = rt->pivot = anchor;
    rt->anchored_position = offset;
    rt->size_delta = size;
    return o;
}

// A container over the whole of its parent.
pf::Object* ui_group(pf::Game& game, std::string_view name, pf::Object* parent) {
    pf::Object* o = ui_object(game, name, parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* rt = o->get_component<pf::RectTransform>();
    rt->anchor_min = {0.0f, 0.0f};
    rt->anchor_max = {1.0f, 1.0f};
    return o;
}

pf::Text* ui_text(pf::Game& game, std::string_view name, pf::Object* parent, pf::Vec2 anchor, pf::Vec2 offset,
                  pf::Vec2 size, int font_size, pf::TextAlign align, pf::Vec4 colour = pf::Vec4(1.0f)) {
    auto* t = ui_object(game, name, parent, anchor, offset, size)->add_component<pf::Text>();
    t->font_size = font_size;
    t->alignment = align;
    t->color = colour;
    return t;
}

pf::Image* ui_image(pf::Game& game, std::string_view name, pf::Object* parent, pf::Vec2 anchor, pf::Vec2 offset,
                    pf::Vec2 size, std::string_view sprite, pf::Vec4 colour = pf::Vec4(1.0f)) {
    auto* img = ui_object(game, name, parent, anchor, offset, size)->add_component<pf::Image>();
    img->sprite = std::string(sprite);
    img->color = colour;
    return img;
}

constexpr pf::Vec4 kStockColour{1.0f, 0.85f, 0.3f, 1.0f};

// The level's part of the main view's head-up display: DEFCON, rank badge, casualties and damage,
// the ammunition groups with their dots, and every stock text where its control is.
void build_hud(pf::Game& game, LevelPointControl& level, pf::Object& canvas_main) {
    pf::Object* hud = ui_group(game, kHudCanvas, &canvas_main);

    // Top left, under the fuel and health bars: the rank badge, then DEFCON.
    level.RANKIMAGEmain =
        &ui_image(game, kRankImage, hud, kTopLeft, {20, -74}, {52, 52}, "", {0.85f, 0.7f, 0.3f, 1.0f})->object();
    for (std::size_t i = 0; i < level.Rank.size(); ++i) level.Rank[i] = "Rank" + std::to_string(i);
    ui_text(game, obj::DLEVEL, hud, kTopLeft, {84, -74}, {170, 22}, 16, kLeft, {1.0f, 0.9f, 0.4f, 1.0f});
    ui_text(game, obj::DefconLevel, hud, kTopLeft, {222, -70}, {36, 44}, 34, pf::TextAlign::MiddleCenter,
            {1.0f, 0.9f, 0.4f, 1.0f});
    for (std::size_t i = 0; i < std::size(kDefcons); ++i) {
        const pf::Color& c = kDefcons[i].colour;
        ui_image(game, kDefcons[i].name, hud, kTopLeft, {84.0f + 32.0f * static_cast<float>(i), -100}, {28, 22}, "Bar",
                 {c.r, c.g, c.b, c.a});
    }
    for (const Caption& c : kCaptions)
        ui_text(game, c.name, hud, c.anchor, c.offset, c.size, 14, kLeft, {0.05f, 0.05f, 0.05f, 1.0f})->text =
            std::string(c.text);
    // The captions on the bars read dark on their colour; the other two stand on the map.
    for (std::string_view name : {"CasualtiesCaption", "DamageCaption"})
        if (pf::Object* o = hud->find_child(name)) o->get_component<pf::Text>()->color = pf::Vec4(1.0f);

    // The capture stopwatch under DEFCON, shown only in capture areas (add_capture_stopwatch).
    ui_text(game, kCaptureTimer, hud, kTopLeft, {84, -128}, {170, 26}, 20, kLeft, {1.0f, 0.9f, 0.4f, 1.0f})
        ->object()
        .set_active(false);

    // Where a finger (or the mouse) steers: the middle of each side, clear of the buttons.
    for (const auto& [name, text, x] : {std::tuple{"SteerLeftHint", "<<", kSteerLeftPoint.x},
                                        std::tuple{"SteerRightHint", ">>", kSteerRightPoint.x}})
        ui_text(game, name, hud, {x, kSteerLeftPoint.y}, {0, 0}, {80, 60}, 40, pf::TextAlign::MiddleCenter,
                {1.0f, 1.0f, 1.0f, 0.35f})
            ->text = text;

    // The ammunition groups. The weapon kinds' info objects move into the bomb group, so that its
    // tracker finds their stock texts; its dot sits left of the armed kind's name.
    pf::Object* guns = ui_group(game, obj::ALLGUNS, hud);
    guns->add_component<AmmoTracker>();
    ui_image(game, obj::REDarmA, guns, kBottomCentre, {-488, 31}, {18, 18}, "Dot");
    pf::Object* bombs = ui_group(game, obj::ALLBOMBS, hud);
    bombs->add_component<AmmoTracker>();
    ui_image(game, obj::REDarmB, bombs, kBottomCentre, {-180, 171}, {18, 18}, "Dot");
    if (pf::Object* infos = game.find(weapon_object_names::WeaponInfo)) infos->set_parent(bombs, false);

    for (const HudTextPlace& place : kHudTexts) {
        pf::Object* parent = place.group == Group::Guns ? guns : place.group == Group::Bombs ? bombs : hud;
        if (!place.on.empty()) {
            pf::Object* on = canvas_main.find_descendant(place.on);
            if (!on) {
                if (pf::Object* side = game.find(aircraft_names::CanvasSide1)) on = side->find_descendant(place.on);
            }
            if (on) parent = on;
        }
        pf::Text* text = ui_text(game, LevelPointControl::hud_name(place.which), parent, place.anchor, place.offset,
                                 place.size, place.font_size, place.align, kStockColour);
        if (place.anchor == kRightOfInfo) {
            auto* rt = text->object().get_component<pf::RectTransform>();
            rt->pivot = {0.0f, 0.5f};  // to the right of the kind's name
        }
        level.*LevelPointControl::hud_link(place.which) = text;
        if (place.group == Group::Hud) continue;
        auto* checker = text->object().add_component<NumberChecker>();
        checker->AAGUNS = place.group == Group::Guns;
        checker->BOMBS = place.group == Group::Bombs;
    }
}

}  // namespace

void build_level_objects(pf::Game& game, bool with_stand_in_map) {
    pf::Object* control = game.create_object(obj::LevelControl);
    control->add_component<pf::MeshRenderer>();  // the marker cube, hidden in play
    auto* level = control->add_component<LevelPointControl>();
    add_level_pool(*control);
    level->PromotionJets = pf::define_clip(kPromotionJetsClip, 5.5, pf::ClipKind::Engine);
    for (auto voice : kPromotionVoiceClips) level->PromotionSound.push_back(pf::define_clip(voice, 2.0, pf::ClipKind::Voice));

    game.create_object(obj::AudioListener)->add_component<pf::AudioListener>();

    pf::Object* bomber = build_aircraft_objects(game);
    add_fly_aim_point(game, *bomber);
    if (pf::Object* canvas_main = game.find(aircraft_names::CanvasMain)) build_hud(game, *level, *canvas_main);
    build_sweep_objects(game, *bomber);
    build_air_defence_fixture(game, *bomber);
    if (with_stand_in_map) {
        build_map_end(game);
        build_gun_ground(game, bomber->position());
    }
    build_message_channels(game);
    if (pf::Object* canvas = game.find(aircraft_names::CanvasStats)) build_stats_canvas(game, *canvas);
}

void add_capture_stopwatch(pf::Game& game, const std::array<std::string_view, 11>& targets) {
    pf::Object* control = game.find(obj::LevelControl);
    pf::Object* canvas_main = game.find(aircraft_names::CanvasMain);
    pf::Object* canvas_stats = game.find(aircraft_names::CanvasStats);
    if (!control || !canvas_main || !canvas_stats) return;
    auto* stopwatch = control->add_component<AreaTakeOver>();
    for (std::size_t i = 0; i < targets.size(); ++i) stopwatch->*AreaTakeOver::target_names()[i] = std::string(targets[i]);
    if (pf::Object* timer = canvas_main->find_descendant(kCaptureTimer)) {
        timer->set_active(true);
        stopwatch->timertext = timer->get_component<pf::Text>();
    }
    if (pf::Object* line = canvas_stats->find_descendant(stats_names::CaptureTime))
        stopwatch->timertext2 = line->get_component<pf::Text>();
}

void register_level_templates(pf::Game& game) {
    register_blast_templates(game);
    register_aircraft_templates(game);
    register_gun_templates(game);
    register_air_defence_templates(game);
    register_target_line_templates(game);
    register_weapons_bay_animations();
    register_weapon_templates(game);
}

void register_level_scene(pf::Game& game, std::string_view scene_name) {
    register_level_templates(game);
    game.register_scene(scene_name, [](pf::Game& g) { build_level_objects(g); });
}

}  // namespace content
