#pragma once
// The bomber part of the level objects: "BOMBERPLANE" with its flight, camera shaker and message
// service, "TargetPlayer" with fuel and health, "Bombdrop" with the cameras' switchboard, the
// cameras, the head-up canvases and what the views switch. Names that no code looks up are the
// level objects' own (below), so tests can find the parts.
#include <string_view>

#include "content/bomber_models.hpp"
#include "platform/core/math.hpp"

namespace pf {
class Game;
class Object;
}  // namespace pf

namespace content {

// Builds the bomber objects into the scene being built; returns "BOMBERPLANE".
pf::Object* build_aircraft_objects(pf::Game& game);
// Registers the templates the bomber objects link (the crash models and the ejection seat) and the
// cargo aircraft's spare guns.
void register_aircraft_templates(pf::Game& game);

namespace aircraft_names {
inline constexpr std::string_view CameraSide1 = "CameraSide1";
inline constexpr std::string_view CameraTop = "CameraTop";
inline constexpr std::string_view ICARUS = "ICARUS";
inline constexpr std::string_view CameraSTATS = "CameraSTATS";
inline constexpr std::string_view CanvasMain = "CanvasMain";
inline constexpr std::string_view CanvasSide1 = "CanvasSide1";
inline constexpr std::string_view CanvasTop = "CanvasTop";
inline constexpr std::string_view CanvasStats = "CanvasStats";
inline constexpr std::string_view AAfireArea = "AAfireArea";
inline constexpr std::string_view GunSight = "GunSight";  // the bomber's trigger that the guns' ranges meet
inline constexpr std::string_view DeleteStuff = "DeleteStuff";
inline constexpr std::string_view DamagePers = "DamagePers";
inline constexpr std::string_view AwardAniMain = "AwardAniMain";
inline constexpr std::string_view AwardAniSide = "AwardAniSide";
inline constexpr std::string_view PromotionAniMain = "PromotionAniMain";
inline constexpr std::string_view PromotionAniSide = "PromotionAniSide";
inline constexpr std::string_view CloudsSat = "CloudsSat";
inline constexpr std::string_view CratePickup = "CratePickup";
inline constexpr std::string_view B52mesh = "B52mesh";
inline constexpr std::string_view B29SFmesh = "B29SFmesh";
inline constexpr std::string_view Tu95mesh = "Tu95mesh";
inline constexpr std::string_view B52Crash = "B52Crash";
inline constexpr std::string_view B29SFCrash = "B29SFCrash";
inline constexpr std::string_view Tu95Crash = "Tu95Crash";
inline constexpr std::string_view CrackPool = "Crack";  // + index 0..5
inline constexpr std::string_view CrackSprites[3] = {"GlassCrack1", "GlassCrack2", "GlassCrack3"};
inline constexpr std::string_view Fuelbar = "Fuelbar";
inline constexpr std::string_view HealthBar = "HealthBar";
inline constexpr std::string_view CanvasSatellite = "CanvasSatellite";
// Buttons.
inline constexpr std::string_view ViewSideButton = "ViewSide";
inline constexpr std::string_view ViewFollowButton = "ViewFollow";
inline constexpr std::string_view ViewSatelliteButton = "ViewSatellite";
inline constexpr std::string_view ZoomButton = "ZoomButton";
inline constexpr std::string_view TargetsButton = "TargetsButton";
inline constexpr std::string_view MenuExitButton = "MenuExit";
inline constexpr std::string_view ViewMainFromSideButton = "ViewMainFromSide";
inline constexpr std::string_view SideZoomButton = "SideZoom";
inline constexpr std::string_view ViewMainFromTopButton = "ViewMainFromTop";
inline constexpr std::string_view ViewMainFromSatelliteButton = "ViewMainFromSatellite";
inline constexpr std::string_view BoostButton = "BoostButton";
inline constexpr std::string_view PauseButton = "PauseButton";
inline constexpr std::string_view ResumeButton = "ResumeButton";
inline constexpr std::string_view DeleteBox = "DeleteBox";
// The steering zones (tagged "LEFT" and "RIGHT").
inline constexpr std::string_view LeftZone = "SteerLeft";
inline constexpr std::string_view RightZone = "SteerRight";
inline constexpr int kCrackPoolSize = 6;
inline constexpr std::string_view Crashpoint = "Crashpoint";
inline constexpr std::string_view BankHolder = "BankHolder";
inline constexpr std::string_view BomberShadow = "BomberShadow";
inline constexpr std::string_view SatelliteBomberMark = "SatelliteBomberMark";
inline constexpr std::string_view StartPoint = "StartPoint";
// The crash templates created at the crash objects.
inline constexpr std::string_view B52CrashPrefab = "B52CrashModel";
inline constexpr std::string_view CrashCamera = "CrashCamera";
inline constexpr std::string_view B29SFCrashPrefab = "B29SFCrashModel";
inline constexpr std::string_view Tu95CrashPrefab = "Tu95CrashModel";
// The crash view's canvas and its button, the ejection hatch and the seat it throws.
inline constexpr std::string_view CanvasCrash = "CanvasCrash";
inline constexpr std::string_view EjectButton = "EjectButton";
inline constexpr std::string_view EjectHatch = "EjectHatch";
inline constexpr std::string_view PlayerEjectSeat = "PlayerEject";
// The satellite view's steering zones (tagged "LEFT" and "RIGHT").
inline constexpr std::string_view SatelliteLeftZone = "SatelliteSteerLeft";
inline constexpr std::string_view SatelliteRightZone = "SatelliteSteerRight";
}  // namespace aircraft_names

// The meshes each bomber type's model shows in the side, top-follow and drone views (the grey-box
// models of content/bomber_models.hpp).
struct ModelMeshes {
    std::string_view side, top, full;
};
inline constexpr ModelMeshes kB52Meshes{kB52Model.side, kB52Model.top, kB52Model.full};
inline constexpr ModelMeshes kB29SFMeshes{kB29SFModel.side, kB29SFModel.top, kB29SFModel.full};
inline constexpr ModelMeshes kTu95Meshes{kTu95Model.side, kTu95Model.top, kTu95Model.full};

// The camera-shake controller of "CAManimation" and its resting state.
inline constexpr std::string_view kShakeController = "CameraShake";
inline constexpr std::string_view kShakeRest = "CameraRest";

// The bomber's start and flight settings.
inline constexpr pf::Vec3 kBomberStart{0.0f, 80.0f, -400.0f};
// Where the crash objects (the crash view's model appears at them) sit below the bomber.
inline constexpr pf::Vec3 kCrashBelowBomber{0.0f, -5.0f, 0.0f};
inline constexpr float kFlightSpeed = 1.0f;
inline constexpr float kFlightPower = 100.0f;
inline constexpr float kFlightSteer = 250.0f;

// Full fuel and health of the bomber the level objects build.
inline constexpr float kBomberFuel = 100.0f;
inline constexpr float kBomberHealth = 100.0f;

}  // namespace content
