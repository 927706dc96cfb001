#pragma once
// Names the scenes and object templates must carry: scenes, objects found or compared by name, tags,
// physics layers, resource paths, physic materials, animation states and parameters. Code and content
// both build to these texts, letter for letter. Characters that cannot appear in an identifier
// (space, brackets, '.', '/', '#') become '_' or are dropped.
#include <array>
#include <string_view>

#include "contract/PrefKeys.hpp"

namespace scene {
inline constexpr std::string_view ZORBMENU = "ZORBMENU";
inline constexpr std::string_view IntroLevel = "IntroLevel";
inline constexpr std::string_view TrainingLevel = "TrainingLevel";
inline constexpr std::string_view AREA2 = "AREA2";
inline constexpr std::string_view AREA3 = "AREA3";
inline constexpr std::string_view AREA4 = "AREA4";
inline constexpr std::string_view AREA5 = "AREA5";
inline constexpr std::string_view AREA6 = "AREA6";
inline constexpr std::string_view AREA7 = "AREA7";

// The level scenes with the menu's file page, the location text written to "WARLOCATION" and the
// launch counter that gains 1 at each launch (none for the intro and training pages). The intro and
// the training area share page 1.
struct LevelScene {
    std::string_view name;
    int file_page;
    std::string_view location;
    const prefs::IntKey* launch_counter;
};

inline constexpr std::array<LevelScene, 8> kLevelScenes{{
    {IntroLevel, 1, "CONVOY INTERCEPT", nullptr},
    {TrainingLevel, 1, "TRAINING MISSIONS AREA1", nullptr},
    {AREA2, 2, "TROUT SPRING FALLS", &keys::AREA2PLAYED},
    {AREA7, 3, "GREEN POINT STADIUM", &keys::SubMision1Player},
    {AREA6, 4, "BERRY FARMS", &keys::SubMision2Player},
    {AREA5, 5, "NORTHVIEW INTERNATIONAL AIRPORT", &keys::SubMision3Player},
    {AREA3, 6, "CLASSIFIED LOCATION", &keys::AreaPlayer3},
    {AREA4, 7, "DEAD SEA", &keys::AreaPlayer4},
}};

// The intro page shows this text but writes "CONVOY INTERCEPT".
inline constexpr std::string_view kIntroLocationShown = "INTRO: CONVOY INTERCEPT";

// The level scene of a name, or nullptr for the menu and unknown names.
constexpr const LevelScene* find_level(std::string_view name) {
    for (const LevelScene& s : kLevelScenes)
        if (s.name == name) return &s;
    return nullptr;
}
}  // namespace scene

// Objects that code finds by name (active objects only).
namespace obj {
// Level scenes.
inline constexpr std::string_view LevelControl = "LevelControl";
inline constexpr std::string_view BOMBERPLANE = "BOMBERPLANE";
inline constexpr std::string_view Bombdrop = "Bombdrop";
inline constexpr std::string_view TargetPlayer = "TargetPlayer";
inline constexpr std::string_view BomBerHolder = "BomBerHolder";
inline constexpr std::string_view Text_drone = "Text.drone";
inline constexpr std::string_view AudioListener = "AudioListener";
inline constexpr std::string_view Main_Camera = "Main Camera";  // also the menu camera
inline constexpr std::string_view ALLGUNS = "ALLGUNS";
inline constexpr std::string_view ALLBOMBS = "ALLBOMBS";
inline constexpr std::string_view REDarmA = "REDarmA";
inline constexpr std::string_view REDarmB = "REDarmB";
inline constexpr std::string_view DEFCON2 = "DEFCON2";
inline constexpr std::string_view DEFCON3 = "DEFCON3";
inline constexpr std::string_view DEFCON4 = "DEFCON4";
inline constexpr std::string_view DEFCON5 = "DEFCON5";
inline constexpr std::string_view DefconLevel = "DefconLevel";
inline constexpr std::string_view DLEVEL = "DLEVEL";
inline constexpr std::string_view MenuBut = "MenuBut";
inline constexpr std::string_view SPEEDburst = "SPEEDburst";
inline constexpr std::string_view LayoutOBJ_2 = "LayoutOBJ (2)";
inline constexpr std::string_view ReferancePoint2 = "ReferancePoint2";
inline constexpr std::string_view CAManimation = "CAManimation";
inline constexpr std::string_view GLASS = "GLASS";
inline constexpr std::string_view MissileALARM = "MissileALARM";
inline constexpr std::string_view Whitetout = "Whitetout";
inline constexpr std::string_view EXPpointPC = "EXPpointPC";
inline constexpr std::string_view CloudsSky = "CloudsSky";
inline constexpr std::string_view CloudsUpper_SIDE = "CloudsUpper (SIDE)";
inline constexpr std::string_view CloudsUpper_SideSat = "CloudsUpper(SideSat)";
inline constexpr std::string_view FlyAimPoint = "FlyAimPoint";
inline constexpr std::string_view FlySpawnPoint = "FlySpawnPoint";
inline constexpr std::string_view LINEspawn = "LINEspawn";
inline constexpr std::string_view DustHolderTrget = "DustHolderTrget";
inline constexpr std::string_view KVArea1 = "KVArea1";
inline constexpr std::string_view EngStation_Target1 = "EngStation (Target 1)";
inline constexpr std::string_view EngStationSAMtarget = "EngStationSAMtarget";
inline constexpr std::string_view InfoCube_TARGET_Farmer1 = "InfoCube(TARGET) Farmer1";
inline constexpr std::string_view InfoCube_TARGET_Farmer2 = "InfoCube(TARGET) Farmer2";
inline constexpr std::string_view SOS_location_Rescue1 = "SOS location Rescue 1";
inline constexpr std::string_view OtherTargets = "OtherTargets";
inline constexpr std::string_view RZstatsMain = "RZstatsMain";
inline constexpr std::string_view RestartButton = "RestartButton";
inline constexpr std::string_view One_shot_audio = "One shot audio";
// Menu scene.
inline constexpr std::string_view Laptop = "Laptop";
inline constexpr std::string_view HanggerTable = "HanggerTable";
inline constexpr std::string_view Placeholder = "Placeholder";
inline constexpr std::string_view PlayerName = "PlayerName";

// Object names that code compares with an object's own name (never looked up).
namespace cmp {
// The sweep's wake-up and information rows.
inline constexpr std::string_view SAMsite = "SAMsite";
inline constexpr std::string_view AAturret = "AAturret";
inline constexpr std::string_view Militarytruck_transport = "Militarytruck(transport)";
inline constexpr std::string_view TurretFireAA = "TurretFireAA";
inline constexpr std::string_view AirCon1rotate = "AirCon1rotate";
inline constexpr std::string_view NeonSign = "NeonSign";
inline constexpr std::string_view TransformerBoxes = "TransformerBoxes";
inline constexpr std::string_view OiltankTall1 = "OiltankTall1";
inline constexpr std::string_view OiltankBig = "OiltankBig";
inline constexpr std::string_view INFOPOINT_shippingcontainer = "INFOPOINT(shippingcontainer)";
inline constexpr std::string_view INFOPOINT_SkySkraper = "INFOPOINT(SkySkraper)";
// Spared by the clean-up volume.
inline constexpr std::string_view ContainerShip = "ContainerShip";
inline constexpr std::string_view AirCraftShip = "AirCraftShip";
inline constexpr std::string_view WingL = "WingL";
inline constexpr std::string_view Tail = "Tail";
inline constexpr std::string_view Engen1 = "Engen1";
// Others.
inline constexpr std::string_view AAA = "AAA";  // launch trigger of the enemy long-range missile
inline constexpr std::string_view DROPZONE = "DROPZONE";
inline constexpr std::string_view Tyre1 = "Tyre1";
inline constexpr std::string_view LeftLegB = "LeftLegB";
inline constexpr std::string_view RightLegB = "RightLegB";
inline constexpr std::string_view GOLDBOX = "GOLDBOX";
inline constexpr std::string_view GoldBunchMESH = "GoldBunchMESH";
inline constexpr std::string_view GoldBAR = "GoldBAR";
inline constexpr std::string_view Volt = "Volt";
}  // namespace cmp
}  // namespace obj

// Tags, compared exactly.
namespace tag {
inline constexpr std::string_view Untagged = "Untagged";
inline constexpr std::string_view Ground = "Ground";
inline constexpr std::string_view WaterRiver = "WaterRiver";
inline constexpr std::string_view AAsmall = "AAsmall";
inline constexpr std::string_view AAmedium = "AAmedium";
inline constexpr std::string_view AAbig = "AAbig";
inline constexpr std::string_view NPC = "NPC";
inline constexpr std::string_view CAR = "CAR";
inline constexpr std::string_view CARpart = "CARpart";
inline constexpr std::string_view DoorWindow = "DoorWindow";
inline constexpr std::string_view Metalsurface = "Metalsurface";
inline constexpr std::string_view BuildingSegment = "BuildingSegment";
inline constexpr std::string_view BuildingSegmant = "BuildingSegmant";  // as power-station parts test it
inline constexpr std::string_view ROOF = "ROOF";
inline constexpr std::string_view WALL = "WALL";
inline constexpr std::string_view FenceHedge = "FenceHedge";
inline constexpr std::string_view Tree = "Tree";
inline constexpr std::string_view SimpleObj = "SimpleObj";
inline constexpr std::string_view Light = "Light";
inline constexpr std::string_view CarLight = "CarLight";
inline constexpr std::string_view Gas = "Gas";
inline constexpr std::string_view GasCap = "GasCap";
inline constexpr std::string_view GasLeak = "GasLeak";
inline constexpr std::string_view Totaldestroy = "Totaldestroy";
inline constexpr std::string_view AAplane = "AAplane";
inline constexpr std::string_view Nukedamage = "Nukedamage";
inline constexpr std::string_view TrainCab = "TrainCab";
inline constexpr std::string_view TrainWheel = "TrainWheel";
inline constexpr std::string_view CarWindow = "CarWindow";
inline constexpr std::string_view PowerS = "PowerS";
inline constexpr std::string_view PowerS2 = "PowerS2";
inline constexpr std::string_view Fallover = "Fallover";
inline constexpr std::string_view ParShoot = "ParShoot";
inline constexpr std::string_view Plane = "Plane";
inline constexpr std::string_view Missile = "Missile";
inline constexpr std::string_view SAMsite = "SAMsite";
inline constexpr std::string_view INFOcube = "INFOcube";
inline constexpr std::string_view Nature = "Nature";
inline constexpr std::string_view BodyPart = "BodyPart";
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Scud = "Scud";
inline constexpr std::string_view Flares = "Flares";
inline constexpr std::string_view RunPoints = "RunPoints";
inline constexpr std::string_view PlaneDelete = "PlaneDelete";
inline constexpr std::string_view CrashPoint = "CrashPoint";
inline constexpr std::string_view DriveCube = "DriveCube";
inline constexpr std::string_view DriveFocus = "DriveFocus";
inline constexpr std::string_view AAtarget = "AAtarget";
inline constexpr std::string_view LEFT = "LEFT";
inline constexpr std::string_view RIGHT = "RIGHT";
inline constexpr std::string_view Supplies = "Supplies";
inline constexpr std::string_view ParaLandingZone = "ParaLandingZone";
inline constexpr std::string_view END = "END";
inline constexpr std::string_view SECTIONHOLDER = "SECTIONHOLDER";
inline constexpr std::string_view SPAWNER = "SPAWNER";
inline constexpr std::string_view Boundry = "Boundry";
inline constexpr std::string_view Boundry2 = "Boundry2";
inline constexpr std::string_view Militarytruck = "Militarytruck";
inline constexpr std::string_view NukeWarn = "NukeWarn";
inline constexpr std::string_view NUKEDISABLE = "NUKEDISABLE";
inline constexpr std::string_view FIRE = "FIRE";
inline constexpr std::string_view Debre = "Debre";
inline constexpr std::string_view TargetLines = "TargetLines";
inline constexpr std::string_view Table = "Table";
// Tap targets that only the menu office uses (it also reuses level tags as tap markers).
inline constexpr std::string_view File = "File";
inline constexpr std::string_view FileClose = "FileClose";
inline constexpr std::string_view OceanWater = "OceanWater";
inline constexpr std::string_view Respawn = "Respawn";
inline constexpr std::string_view MissionStart = "MissionStart";
inline constexpr std::string_view AAshatter = "AAshatter";
inline constexpr std::string_view GameController = "GameController";
inline constexpr std::string_view CODEWORD = "CODEWORD";
}  // namespace tag

// Every tag a scene or template may carry.
inline constexpr auto kTags = std::to_array<std::string_view>({
    tag::Untagged,      tag::Ground,        tag::WaterRiver,    tag::AAsmall,       tag::AAmedium,
    tag::AAbig,         tag::NPC,           tag::CAR,           tag::CARpart,       tag::DoorWindow,
    tag::Metalsurface,  tag::BuildingSegment, tag::BuildingSegmant, tag::ROOF,      tag::WALL,
    tag::FenceHedge,    tag::Tree,          tag::SimpleObj,     tag::Light,         tag::CarLight,
    tag::Gas,           tag::GasCap,        tag::GasLeak,       tag::Totaldestroy,  tag::AAplane,
    tag::Nukedamage,    tag::TrainCab,      tag::TrainWheel,    tag::CarWindow,     tag::PowerS,
    tag::PowerS2,       tag::Fallover,      tag::ParShoot,      tag::Plane,         tag::Missile,
    tag::SAMsite,       tag::INFOcube,      tag::Nature,        tag::BodyPart,      tag::Player,
    tag::Scud,          tag::Flares,        tag::RunPoints,     tag::PlaneDelete,   tag::CrashPoint,
    tag::DriveCube,     tag::DriveFocus,    tag::AAtarget,      tag::LEFT,          tag::RIGHT,
    tag::Supplies,      tag::ParaLandingZone, tag::END,         tag::SECTIONHOLDER, tag::SPAWNER,
    tag::Boundry,       tag::Boundry2,      tag::Militarytruck, tag::NukeWarn,      tag::NUKEDISABLE,
    tag::FIRE,          tag::Debre,         tag::TargetLines,   tag::Table,         tag::File,
    tag::FileClose,     tag::OceanWater,    tag::Respawn,       tag::MissionStart,  tag::AAshatter,
    tag::GameController, tag::CODEWORD,
});

// Physics layers by name; kLayerNames gives each its fixed index.
namespace layer {
inline constexpr std::string_view Default = "Default";
inline constexpr std::string_view TransparentFX = "TransparentFX";
inline constexpr std::string_view Ignore_Raycast = "Ignore Raycast";
inline constexpr std::string_view Water = "Water";
inline constexpr std::string_view UI = "UI";
inline constexpr std::string_view TREE = "TREE";          // scanned by a blast with "Default"
inline constexpr std::string_view ADDforce = "ADDforce";  // pushed by a blast's debris pass
inline constexpr std::string_view NPC = "NPC";            // people, scanned by a blast's panic pass
inline constexpr std::string_view ADFHum = "ADFHum";      // ragdolls, pushed by a blast's human pass
// The ranges of the guns that fire at the bomber alone (rifles, gun sites, interceptor turrets, gun
// boats): they meet the bomber's sighting volumes ("GunSight", "BomBerHolder") and the sweep's volumes
// ("Ignore Raycast") and nothing else of the map.
inline constexpr std::string_view GunRange = "GunRange";
inline constexpr std::string_view GunSight = "GunSight";  // the bomber as the guns' ranges see it
}  // namespace layer

inline constexpr std::size_t kLayerCount = 32;
// Index = layer number; "" = unused.
inline constexpr std::array<std::string_view, kLayerCount> kLayerNames{
    layer::Default, layer::TransparentFX, layer::Ignore_Raycast, "", layer::Water, layer::UI, "", "",
    layer::TREE,    layer::ADDforce,      layer::NPC,            layer::ADFHum,
    layer::GunRange, layer::GunSight,
};

// Index of a named layer, or -1.
constexpr int layer_index(std::string_view name) {
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < kLayerNames.size(); ++i)
        if (kLayerNames[i] == name) return static_cast<int>(i);
    return -1;
}

// Templates and materials loaded by path from the resources folder.
namespace res {
inline constexpr std::string_view BloodSplatHTB = "BloodSplatHTB";
inline constexpr std::string_view BloodSplatHTS = "BloodSplatHTS";
inline constexpr std::string_view BloodSplats_Chicken = "BloodSplats(Chicken)";
inline constexpr std::string_view BloodSplats_V2 = "BloodSplats(V2)";
inline constexpr std::string_view ToxicPop = "ToxicPop";
inline constexpr std::string_view ToxicSpill = "ToxicSpill";
inline constexpr std::string_view BrickPartical1 = "BrickPartical1";
inline constexpr std::string_view BrickPartical2 = "BrickPartical2";
inline constexpr std::string_view CatchFire = "CatchFire";
inline constexpr std::string_view CrowdPop = "CrowdPop";
inline constexpr std::string_view CrowdPopNL = "CrowdPopNL";
inline constexpr std::string_view FIRElargeAfterMath = "FIRElargeAfterMath";
inline constexpr std::string_view FIREsmall = "FIREsmall";
inline constexpr std::string_view FireBit1 = "FireBit1";
inline constexpr std::string_view GlassShrapnel = "GlassShrapnel";
inline constexpr std::string_view DustHitCar = "DustHitCar";
inline constexpr std::string_view EATEN = "EATEN";
inline constexpr std::string_view GassExplodeVehicle = "GassExplodeVehicle";
inline constexpr std::string_view Particals_FencePW = "Particals (FencePW)";
inline constexpr std::string_view ParticalsRoofWhiteWH = "ParticalsRoofWhiteWH";
inline constexpr std::string_view ParticalsRooftile = "ParticalsRooftile";
inline constexpr std::string_view PhysicMaterials_Crash = "PhysicMaterials/Crash";  // a physic material
inline constexpr std::string_view TyreSmoke = "TyreSmoke";
inline constexpr std::string_view WALLwoodp1 = "WALLwoodp1";
inline constexpr std::string_view WALLwoodp2 = "WALLwoodp2";
inline constexpr std::string_view WindowBlueP2 = "WindowBlueP2";
}  // namespace res

// Physic material names that a round's hit compares.
namespace material {
inline constexpr std::string_view Metal = "Metal";
inline constexpr std::string_view Metalsoft = "Metalsoft";
inline constexpr std::string_view Crash = "Crash";
inline constexpr std::string_view Sand = "Sand";
inline constexpr std::string_view Roof = "Roof";
inline constexpr std::string_view Glass = "Glass";
// Wooden parts (walls, doors, fences): no decal, only the round's splinters.
inline constexpr std::string_view Wood = "Wood";
}  // namespace material

// Animation states played by name.
namespace anim {
inline constexpr std::string_view BombDropFlash = "BombDropFlash";
inline constexpr std::string_view ButtonGlint = "ButtonGlint";
inline constexpr std::string_view CameraShakeGun = "CameraShakeGun";
inline constexpr std::string_view CameraShakeSmall = "CameraShakeSmall";
inline constexpr std::string_view CameraShakeMedium = "CameraShakeMedium";
inline constexpr std::string_view CameraShakeBig = "CameraShakeBig";
inline constexpr std::string_view CameraShakeGun2 = "CameraShakeGun2";
inline constexpr std::string_view CameraShakeSmall2 = "CameraShakeSmall2";
inline constexpr std::string_view CameraShakeMedium2 = "CameraShakeMedium2";
inline constexpr std::string_view CameraShakeBig2 = "CameraShakeBig2";
inline constexpr std::string_view DrawRedButton = "DrawRedButton";
inline constexpr std::string_view PlaneSelectOutSlow = "PlaneSelectOutSlow";
inline constexpr std::string_view MissileCapOpen = "MissileCapOpen";
inline constexpr std::string_view MuzzleFlash = "MuzzleFlash";
inline constexpr std::string_view PlaneSelect = "PlaneSelect";
inline constexpr std::string_view PlaneSelectOut = "PlaneSelectOut";
inline constexpr std::string_view WhiteOuts1kt = "WhiteOuts1kt";
}  // namespace anim

// Boolean animation parameters.
namespace param {
// People.
inline constexpr std::string_view Running = "Running";
inline constexpr std::string_view Panic = "Panic";
inline constexpr std::string_view Climb = "Climb";
inline constexpr std::string_view Dive = "Dive";
inline constexpr std::string_view Onfire = "Onfire";
inline constexpr std::string_view Obstical = "Obstical";
inline constexpr std::string_view Shitting = "Shitting";
// Parachutes.
inline constexpr std::string_view CalapsShoot = "CalapsShoot";
inline constexpr std::string_view Landtroop = "Landtroop";
inline constexpr std::string_view Shrink = "Shrink";
// Vehicles and trains.
inline constexpr std::string_view OpenDoor = "OpenDoor";
// Flamingos.
inline constexpr std::string_view FlamingoDie = "FlamingoDie";
// The menu office.
inline constexpr std::string_view Computer = "Computer";
inline constexpr std::string_view Contract = "Contract";
inline constexpr std::string_view TABLEclose = "TABLEclose";
inline constexpr std::string_view VAULT = "VAULT";
inline constexpr std::string_view INOUT = "INOUT";
inline constexpr std::string_view OPEN = "OPEN";
inline constexpr std::string_view DoorClosed = "DoorClosed";
inline constexpr std::string_view DoorSemi = "DoorSemi";
inline constexpr std::string_view OPENCLOSE = "OPENCLOSE";
}  // namespace param

// User-interface sorting layer of the launch canvas and its identifier in the project settings.
namespace ui {
inline constexpr std::string_view Smoke10 = "Smoke10";
inline constexpr int kSmoke10Id = 9;
}  // namespace ui
