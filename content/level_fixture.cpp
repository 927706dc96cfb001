#include "content/level_fixture.hpp"

#include <array>
#include <string>

#include "content/aircraft_fixture.hpp"
#include "content/blast_templates.hpp"
#include "content/gun_fixture.hpp"
#include "content/gun_templates.hpp"
#include "content/message_channels.hpp"
#include "content/stats_canvas.hpp"
#include "content/sweep_fixture.hpp"
#include "content/weapon_fixture.hpp"
#include "content/weapon_templates.hpp"
#include "level/AmmoTracker.hpp"
#include "level/LevelPointControl.hpp"
#include "level/NumberChecker.hpp"
#include "level/SceneContract.hpp"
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

// The group picks a text's parent and, for guns and bombs, which flag its NumberChecker gets.
enum class Group { Hud, Guns, Bombs };

// Where each linked head-up display text sits; the texts of the two ammunition groups carry a
// NumberChecker that colours the group's dot.
struct HudTextPlace {
    // The key for both the object's name and the LevelPointControl field it is linked to.
    HudText which;
    Group group;
};
// The size is written out by hand: 4 Hud, 3 Guns and 15 Bombs rows make 22. An extra row does not
// compile, but a removed one leaves a zero-filled entry that is still built as a text, so change
// the number with the rows.
constexpr std::array<HudTextPlace, 22> kHudTexts{{
    {HudText::DroneAmmoText, Group::Hud},
    {HudText::TextNotypeBombTNTammo, Group::Bombs},
    {HudText::TextNotypeBombbunkerbusterammo, Group::Bombs},
    {HudText::TextNotypeBombMotherOfallBombsammo, Group::Bombs},
    {HudText::TextNotypeNuke2ktonesammo, Group::Bombs},
    {HudText::TextNotypeNuke15ktonesammo, Group::Bombs},
    {HudText::TextNotypeNuke1megatonesammo, Group::Bombs},
    {HudText::TextNotypeNuke100megatonesammo, Group::Bombs},
    {HudText::TextNotypeFuelbombammo, Group::Bombs},
    {HudText::TextNotypeToxicammo, Group::Bombs},
    {HudText::TextNotypeNaparmammo, Group::Bombs},
    {HudText::TextNotypeWhitephosphorusammo, Group::Bombs},
    {HudText::TextNotypeSpaceLazerammo, Group::Bombs},
    {HudText::TextNotypeSpaceLazerammo2, Group::Bombs},
    {HudText::TextNoGunammo, Group::Guns},
    {HudText::TextNoCentreGunammo, Group::Guns},
    {HudText::TextNoValcenGunammo, Group::Guns},
    {HudText::TextNoAirStrikeammo, Group::Bombs},
    {HudText::TextNotypeMissileStrikeUserGuidedammo, Group::Bombs},
    {HudText::TextNoMarinePT, Group::Hud},
    {HudText::TextNoEconomyCost, Group::Hud},
    {HudText::TextNoCasulties, Group::Hud},
}};

// The rectangle stays at its defaults; nothing in these helpers positions or sizes an element.
pf::Object* ui_object(pf::Game& game, std::string_view name, pf::Object* parent) {
    pf::Object* o = game.create_object(name, parent);
    o->add_component<pf::RectTransform>();
    return o;
}

pf::Text* ui_text(pf::Game& game, std::string_view name, pf::Object* parent) {
    return ui_object(game, name, parent)->add_component<pf::Text>();
}

pf::Image* ui_image(pf::Game& game, std::string_view name, pf::Object* parent) {
    return ui_object(game, name, parent)->add_component<pf::Image>();
}

}  // namespace

void build_level_fixture(pf::Game& game, bool with_stand_in_map) {
    pf::Object* control = game.create_object(obj::LevelControl);
    control->add_component<pf::MeshRenderer>();  // the marker cube, hidden in play
    auto* level = control->add_component<LevelPointControl>();
    add_level_pool(*control);
    level->PromotionJets = pf::define_clip(kPromotionJetsClip, 5.5, pf::ClipKind::Engine);
    // Appends to the list, so the order of kPromotionVoiceClips is the order of the sounds.
    for (auto voice : kPromotionVoiceClips) level->PromotionSound.push_back(pf::define_clip(voice, 2.0, pf::ClipKind::Voice));

    game.create_object(obj::AudioListener)->add_component<pf::AudioListener>();

    pf::Object* hud = game.create_object(kHudCanvas);
    hud->add_component<pf::Canvas>();

    for (auto name : {obj::DEFCON2, obj::DEFCON3, obj::DEFCON4, obj::DEFCON5}) ui_image(game, name, hud);
    ui_text(game, obj::DefconLevel, hud);
    ui_text(game, obj::DLEVEL, hud);

    pf::Object* guns = ui_object(game, obj::ALLGUNS, hud);
    // Added while the group is still empty: its dot follows on the next line and its texts come
    // with the loop over kHudTexts.
    guns->add_component<AmmoTracker>();
    ui_image(game, obj::REDarmA, guns);
    pf::Object* bombs = ui_object(game, obj::ALLBOMBS, hud);
    bombs->add_component<AmmoTracker>();
    ui_image(game, obj::REDarmB, bombs);

    for (const HudTextPlace& place : kHudTexts) {
        pf::Object* parent = place.group == Group::Guns ? guns : place.group == Group::Bombs ? bombs : hud;
        pf::Text* text = ui_text(game, LevelPointControl::hud_name(place.which), parent);
        // hud_link gives a pointer to a member, so this one line fills a different field for each
        // row. TextNoGunammo, for instance, becomes a text under the guns group, is stored in its
        // own field and then gets a checker with AAGUNS true and BOMBS false.
        level->*LevelPointControl::hud_link(place.which) = text;
        // The drone, marine, cost and casualty texts belong to no ammunition dot and get no
        // checker.
        if (place.group == Group::Hud) continue;
        auto* checker = text->object().add_component<NumberChecker>();
        checker->AAGUNS = place.group == Group::Guns;
        checker->BOMBS = place.group == Group::Bombs;
    }

    // The level keeps the badge's object, not its Image component.
    level->RANKIMAGEmain = &ui_image(game, kRankImage, hud)->object();
    // Fills every slot with a numbered name from "Rank0" up, as many as the Rank field has room
    // for.
    for (std::size_t i = 0; i < level->Rank.size(); ++i) level->Rank[i] = "Rank" + std::to_string(i);

    // Comes before the sweep and the ground, which need the bomber itself or its position.
    pf::Object* bomber = build_aircraft_fixture(game);
    build_sweep_fixture(game, *bomber);
    // Left out for a scene that brings its own map. The ground is laid out from the bomber's
    // position at this moment, so moving the bomber earlier moves the ground with it.
    if (with_stand_in_map) {
        build_map_end(game);
        build_gun_ground(game, bomber->position());
    }
    build_message_channels(game);
    // Looked up by name after the aircraft is built; if there is no such canvas, the statistics
    // are skipped and the level still builds.
    if (pf::Object* canvas = game.find(aircraft_names::CanvasStats)) build_stats_canvas(game, *canvas);
}

// Registers what a level creates by name while it runs, without building any level object.
void register_level_templates(pf::Game& game) {
    register_blast_templates(game);
    register_aircraft_templates(game);
    register_gun_templates(game);
    register_target_line_templates(game);
    register_weapons_bay_animations();
    register_weapon_templates(game);
}

// Each call registers the templates again along with its scene. The lambda captures nothing and
// works on the game it is handed, so it does not depend on scene_name staying alive.
void register_level_fixture(pf::Game& game, std::string_view scene_name) {
    register_level_templates(game);
    game.register_scene(scene_name, [](pf::Game& g) { build_level_fixture(g); });
}

}  // namespace content
