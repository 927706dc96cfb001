/*
 * Builds a small scene around one bomber, so that its health, camera, pop-up and shadow components
 * have the objects they refer to. One function registers bare templates for the crash prefabs; the
 * other creates the canvases, clouds and crash objects first, then the bomber with its children,
 * and finally the shadow. The bomber's wiring is direct: pointers to the created objects are
 * stored in the component fields, while the crash prefabs are stored as names. The two functions
 * do not call each other, so the templates must be registered separately before a prefab name can
 * be resolved.
 */
#include "content/aircraft_fixture.hpp"

#include <string>
#include <utility>
#include <vector>

#include "aircraft/BomberShaddow.hpp"
#include "aircraft/CameraControl.hpp"
#include "aircraft/PlayerHealthFuel.hpp"
#include "aircraft/StartLocation.hpp"
#include "level/SceneContract.hpp"
#include "level/StatsControl.hpp"
#include "level/TextPopUp.hpp"
#include "platform/core/game.hpp"

namespace content {

namespace n = aircraft_names;

namespace {

// A null parent puts the object at the top level. The object is created first and deactivated
// afterwards, so an inactive one still exists and can be wired into fields.
pf::Object* make(pf::Game& game, std::string_view name, pf::Object* parent = nullptr, bool active = true) {
    pf::Object* o = game.create_object(name, parent);
    if (!active) o->set_active(false);
    return o;
}

}  // namespace

void register_aircraft_templates(pf::Game& game) {
    // The lambda outlives the loop, so it captures the name by value. That copies only the view,
    // so the characters behind it must live as long as the registration.
    for (std::string_view name : {n::B52CrashPrefab, n::B29SFCrashPrefab, n::Tu95CrashPrefab})
        game.register_template(name, [name](pf::Game& g, pf::Object* parent) { return g.create_object(name, parent); });
}

// Returns the bomber, from which its child objects hang; the canvases, clouds, crash objects and
// shadow are separate top-level objects.
pf::Object* build_aircraft_fixture(pf::Game& game) {
    // The head-up canvases. The crack images come before the bomber, so that their own set-up (a
    // random turn and picture, then hidden) runs before the damage display may show them.
    pf::Object* canvas_main = make(game, n::CanvasMain);
    std::vector<pf::Handle<pf::Object>> cracks;
    // Names are the prefix plus an index from 0, so a pool of 3 would end in 0, 1 and 2. Creation
    // order is also the order in the list handed to the health component.
    for (int i = 0; i < n::kCrackPoolSize; ++i)
        cracks.emplace_back(make(game, std::string(n::CrackPool) + std::to_string(i), canvas_main, false));
    make(game, obj::LayoutOBJ_2, canvas_main);
    make(game, obj::SPEEDburst, canvas_main);
    make(game, obj::MenuBut, canvas_main);
    pf::Object* crate_pickup = make(game, n::CratePickup, canvas_main);
    pf::Object* canvas_side = make(game, n::CanvasSide1);
    pf::Object* canvas_top = make(game, n::CanvasTop);
    pf::Object* canvas_stats = make(game, n::CanvasStats);
    canvas_stats->add_component<StatsControl>();

    pf::Object* clouds_sky = make(game, obj::CloudsSky);
    pf::Object* clouds_side = make(game, obj::CloudsUpper_SIDE);
    pf::Object* clouds_side_sat = make(game, obj::CloudsUpper_SideSat);
    pf::Object* clouds_sat = make(game, n::CloudsSat);

    pf::Object* icarus = make(game, n::ICARUS);
    pf::Object* camera_stats = make(game, n::CameraSTATS);
    pf::Object* aa_fire_area = make(game, n::AAfireArea);
    // The explicit null parent is there only to reach the last argument, which starts the object
    // inactive.
    pf::Object* delete_stuff = make(game, n::DeleteStuff, nullptr, false);
    pf::Object* b52_crash = make(game, n::B52Crash, nullptr, false);
    pf::Object* b29_crash = make(game, n::B29SFCrash, nullptr, false);
    pf::Object* tu95_crash = make(game, n::Tu95Crash, nullptr, false);
    make(game, n::StartPoint)->add_component<StartLocation>();

    // The bomber. "TargetPlayer" is set up before "Bombdrop".
    pf::Object* bomber = make(game, obj::BOMBERPLANE);
    bomber->set_tag(tag::Player);
    auto* popup = bomber->add_component<TextPopUp>();
    popup->TextPopUpSmall = make(game, "TextPopUpSmall", canvas_main);
    popup->TextPopUpSmallside = make(game, "TextPopUpSmallside", canvas_side);
    popup->TextPopUpBig = make(game, "TextPopUpBig", canvas_main);
    popup->TextPopUpBigside = make(game, "TextPopUpBigside", canvas_side);
    popup->TextPopUpTini = make(game, "TextPopUpTini", canvas_main);
    popup->BOXpicUpIcon = make(game, "BOXpicUpIcon", canvas_main);

    pf::Object* target = make(game, obj::TargetPlayer, bomber);
    auto* health = target->add_component<PlayerHealthFuel>();
    health->FUELoriginal = kFixtureFuel;
    health->HEALTHoriginal = kFixtureHealth;
    health->DesGlass1 = cracks;
    // Per engine a plume, a small and a big fire, all hidden at first.
    using PHF = PlayerHealthFuel;
    // Each row pairs an object name with the member pointer that receives it, so a mismatched row
    // would put an effect in the wrong field. The row "Engine2firesmall", for example, creates an
    // inactive child of the target and stores it in health->Engine2firesmall.
    const std::pair<std::string_view, PHF::ObjectField> engines[] = {
        {"Engine1plume1", &PHF::Engine1plume1},       {"Engine2plume1", &PHF::Engine2plume1},
        {"Engine3plume1", &PHF::Engine3plume1},       {"Engine4plume1", &PHF::Engine4plume1},
        {"Engine1firesmall", &PHF::Engine1firesmall}, {"Engine2firesmall", &PHF::Engine2firesmall},
        {"Engine3firesmall", &PHF::Engine3firesmall}, {"Engine4firesmall", &PHF::Engine4firesmall},
        {"Engine1fireBIG", &PHF::Engine1fireBIG},     {"Engine2fireBIG", &PHF::Engine2fireBIG},
        {"Engine3fireBIG", &PHF::Engine3fireBIG},     {"Engine4fireBIG", &PHF::Engine4fireBIG},
    };
    for (const auto& [name, member] : engines) health->*member = make(game, name, target, false);

    pf::Object* drop = make(game, obj::Bombdrop, bomber);
    auto* cams = drop->add_component<CameraControl>();

    pf::Object* rig = make(game, obj::CAManimation, bomber);
    pf::Object* camera_main = make(game, obj::Main_Camera, rig);
    pf::Object* camera_side = make(game, n::CameraSide1, rig);
    pf::Object* camera_top = make(game, n::CameraTop, rig);

    // These fields are filled after add_component has returned, so nothing that call runs at once
    // can rely on them.
    cams->CameraMain = camera_main;
    cams->CameraSide1 = camera_side;
    cams->CameraTop = camera_top;
    cams->ICARUS = icarus;
    cams->CameraSTATS = camera_stats;
    cams->CanvasMain = canvas_main;
    cams->CanvasSide1 = canvas_side;
    cams->CanvasTop = canvas_top;
    cams->CanvasStats = canvas_stats;
    cams->B52mesh = make(game, n::B52mesh, bomber);
    cams->B29SFmesh = make(game, n::B29SFmesh, bomber);
    cams->Tu95mesh = make(game, n::Tu95mesh, bomber);
    cams->B52Crash = b52_crash;
    cams->B29SFCrash = b29_crash;
    cams->Tu95Crash = tu95_crash;
    // Must be the same names that register_aircraft_templates uses. They are separate from the
    // inactive crash objects assigned just above, which already exist in the scene.
    cams->B52CrashPrefab = std::string(n::B52CrashPrefab);
    cams->B29SFCrashPrefab = std::string(n::B29SFCrashPrefab);
    cams->Tu95CrashPrefab = std::string(n::Tu95CrashPrefab);
    cams->AAfireArea = aa_fire_area;
    cams->DeleteStuff = delete_stuff;
    cams->DamagePers = make(game, n::DamagePers, camera_main);
    cams->BomberPlaneHolder = bomber;
    // The award and promotion objects exist once for the main camera and once for the side camera;
    // the top camera has none.
    cams->AwardAniMain = make(game, n::AwardAniMain, camera_main);
    cams->PromotionAniMain = make(game, n::PromotionAniMain, camera_main);
    cams->AwardAniSide = make(game, n::AwardAniSide, camera_side);
    cams->PromotionAniSide = make(game, n::PromotionAniSide, camera_side);
    cams->CloudsBomberView = clouds_sky;
    cams->CloudsSideView = clouds_side;
    cams->CloudsSideSat = clouds_side_sat;
    cams->CloudsSat = clouds_sat;
    cams->CratePickup = crate_pickup;

    make(game, n::Crashpoint);
    make(game, n::BankHolder, bomber);
    // The shadow is not a child of the bomber and knows it only through myTarget, so the bomber
    // has to exist by this point.
    make(game, n::BomberShadow)->add_component<BomberShaddow>()->myTarget = bomber;
    return bomber;
}

}  // namespace content
