#pragma once
// The level's switchboard of cameras, head-up canvases and bomber models on "Bombdrop": the main,
// side, top-follow, crash and satellite views, the statistics view through which every level ends,
// the main camera's zoom with its stored setting, the target-line switch, and the restart of the
// award and promotion animations. Each view switches a fixed set of objects on and off.
#include <string>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/fields/fields.hpp"

class CameraControl : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;

    // Cameras (objects carrying a pf::Camera).
    ObjectLink CameraMain, CameraSide1, CameraTop, ICARUS, CameraSTATS;
    // Head-up canvases; the statistics canvas carries StatsControl.
    ObjectLink CanvasMain, CanvasSide1, CanvasTop, CanvasStats;
    // One model object per bomber type, and the meshes put on it per view.
    ObjectLink B52mesh, B29SFmesh, Tu95mesh;
    std::string BomberMeshSide, Bomber29MeshSide, BomberTu95MeshSide;  // mesh names
    std::string BomberMeshTop, Bomber29MeshTop, BomberTu95MeshTop;
    std::string BomberMeshFULL, Bomber29MeshFULL, BomberTu95MeshFULL;
    // Per type the crash object in the scene and the crash template created at it.
    ObjectLink B52Crash, B29SFCrash, Tu95Crash;
    pf::TemplateRef B52CrashPrefab, B29SFCrashPrefab, Tu95CrashPrefab;

    ObjectLink AAfireArea;   // the guns' aiming area: on only in the main view
    ObjectLink DeleteStuff;  // on 5 s after the start and in the main and side views

    float ZoomYes = 0.0f;         // zoom state: 2 = X1, 0 = X2, 1 = X4
    pf::Handle<pf::Text> ZoomText;  // the zoom label
    ObjectLink DamagePers;        // optional; moved with the zoom
    bool ZoomYes2 = true;         // side-camera zoom toggle

    ObjectLink BomberPlaneHolder;  // the bomber (MaxSpeed, TextPopUp)

    bool TargetingOnOFF = false;
    std::string Targeting;
    pf::Handle<pf::Image> TargetButton;

    ObjectLink AwardAniMain, AwardAniSide, PromotionAniMain, PromotionAniSide;
    ObjectLink CloudsBomberView, CloudsSideView, CloudsSideSat, CloudsSat;
    ObjectLink CratePickup;        // optional
    ObjectLink AudioListenNormal;  // "AudioListener", found before the first frame
    // The canvas of the drone line channel ("Text.drone", found before the first frame): the object
    // stays active for the level, but its canvas is drawn only in a weapon's view (DroneViewOfplane
    // until the next bomber view), never over the main view.
    pf::Handle<pf::Canvas> DroneLineCanvas;

    static constexpr double kDeleteStuffDelay = 5.0;

    static void describe(pf::TypeBuilder<CameraControl>& t);

    void on_start() override;

    // Views.
    void SelectCameraViewMain();
    void SelectCameraViewSide();
    void SelectCameraFollowCam();
    void SelectCameraICARUS();
    void SelectCameraCrashCam();
    // The statistics view: ends the level. Latched: after it, view changes and a second call do
    // nothing, so a late missile, hit or nuke timer cannot switch the cameras back.
    void StatsScreen();

    void ZoomOnOff();
    void ZoomOnOffsideCam();
    void TargetingSet();
    void RestartLevel();
    void NukeCamDisable();
    void DisableAllCams();
    void DisableAllmesh();
    void DroneViewOfplane();
    void FineTargetLines();
    void AwardAnimation();
    void PromotionAnimation();
    void DeleteStuffstart();

    bool level_ended() const { return level_ended_; }

private:
    enum class ModelMesh { Side, Top, Full };
    void apply_view(int view);  // a row of the views table
    void show_model(ModelMesh mesh);
    void hide_models();
    void set_max_speed(float value);
    void clear_messages();
    void show_targeting();
    void show_zoom_label(std::string_view label);
    static void set(const ObjectLink& link, bool on);
    void show_drone_line(bool on);

    bool level_ended_ = false;
};
