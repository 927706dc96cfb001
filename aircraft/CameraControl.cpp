/*
 * Switches the level between its camera views by applying rows of a constant table to the
 * component's linked objects. The Select methods and StatsScreen pass a row index to apply_view,
 * which handles time scale, object switches, speed cap and bomber model in one pass. View changes
 * are gated by level_ended_, which StatsScreen sets and nothing here clears; zoom, targeting and
 * the award and promotion animations are not gated. Zoom and targeting choices live in the
 * preference store and are restored by on_start, while the bomber type is read from it again
 * whenever a model or crash is shown.
 */
#include "aircraft/CameraControl.hpp"

#include <array>
#include <string_view>
#include <vector>

#include "aircraft/MaxSpeed.hpp"
#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "level/StatsControl.hpp"
#include "level/TargetLineSetting.hpp"
#include "level/TextPopUp.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"

namespace {

using Link = CameraControl::ObjectLink CameraControl::*;
using MeshLink = std::string CameraControl::*;

// ---- views

enum class Sw : std::uint8_t { Keep, On, Off };
// Short names keep the rows of kViews readable as columns. Keep is the zero value, so a row with
// too few entries leaves its last columns untouched instead of switching them off.
constexpr Sw K = Sw::Keep, On = Sw::On, Of = Sw::Off;

// The objects a view switches, in the column order of kViews.
constexpr std::array<Link, 21> kViewColumns{
    &CameraControl::CameraMain,       &CameraControl::CameraSide1,      &CameraControl::CameraTop,
    &CameraControl::ICARUS,           &CameraControl::CameraSTATS,      &CameraControl::CanvasStats,
    &CameraControl::CanvasMain,       &CameraControl::CanvasSide1,      &CameraControl::CanvasTop,
    &CameraControl::AAfireArea,       &CameraControl::DeleteStuff,      &CameraControl::AudioListenNormal,
    &CameraControl::AwardAniMain,     &CameraControl::PromotionAniMain, &CameraControl::AwardAniSide,
    &CameraControl::PromotionAniSide, &CameraControl::CloudsBomberView, &CameraControl::CloudsSideView,
    &CameraControl::CloudsSideSat,    &CameraControl::CloudsSat,        &CameraControl::CratePickup,
};

enum class Model : std::uint8_t { AllOff, Side, Top };
// Marks a row that leaves the speed cap alone. It is copied into the rows and never computed, so
// the exact float comparison in apply_view holds.
constexpr float kKeepSpeed = -1.0f;

struct ViewRow {
    const char* name;
    // False leaves the current time scale as it is; it does not select another one.
    bool time_scale_1;
    bool lines_off;     // FineTargetLines
    Model model;
    float max_speed;    // the bomber's speed cap, or kKeepSpeed
    bool clear_messages;
    std::array<Sw, kViewColumns.size()> sw;
};

// What each view switches. Columns of `sw`:
//  CamMain CamSide CamTop ICARUS | CamSTATS CanvStats | CanvMain CanvSide CanvTop | AAfire DelStuff
//  Audio | AwardMain PromoMain AwardSide PromoSide | CloudsBomber CloudsSide CloudsSideSat CloudsSat
//  | CratePickup
constexpr std::array<ViewRow, 6> kViews{{
    {"main", true, false, Model::AllOff, kKeepSpeed, true,
     {On, Of, Of, Of, K, K, On, Of, Of, On, On, On, Of, Of, K, K, On, Of, Of, Of, Of}},
    {"side", false, true, Model::Side, 3.6f, true,
     {Of, On, Of, Of, K, K, Of, On, Of, Of, On, On, K, K, Of, Of, Of, On, On, Of, K}},
    {"top-follow", true, true, Model::Top, 3.6f, false,
     {Of, Of, On, Of, K, K, Of, Of, On, Of, K, K, K, K, K, K, On, Of, On, Of, K}},
    {"crash", true, true, Model::AllOff, 3.6f, false,
     {Of, Of, Of, Of, K, K, Of, Of, Of, Of, K, K, K, K, K, K, On, Of, On, Of, K}},
    {"satellite", true, true, Model::AllOff, kKeepSpeed, false,
     {Of, Of, Of, On, K, K, Of, Of, Of, Of, Of, Of, K, K, K, K, On, Of, On, Of, K}},
    {"statistics", true, false, Model::AllOff, kKeepSpeed, false,
     {Of, Of, Of, Of, On, On, On, Of, Of, K, K, K, Of, Of, K, K, On, On, On, On, K}},
}};
// Indexes into kViews, so the order here must follow the order of its rows: kCrash is 3 and the
// fourth row is "crash". apply_view does no range check.
enum ViewIndex { kMain, kSide, kTop, kCrash, kSatellite, kStatistics };

// ---- bomber types

struct BomberType {
    std::string_view name;
    // Members are named by pointer, so one constant table serves the class and is resolved against
    // the instance at the point of use.
    Link model;
    MeshLink side, top, full;
    Link crash_object;
    pf::TemplateRef CameraControl::*crash_template;
};
// The first row doubles as the fallback of stored_type, so reordering the rows changes which
// bomber an unknown stored value flies.
const std::array<BomberType, 3> kBomberTypes{{
    {flag::B52, &CameraControl::B52mesh, &CameraControl::BomberMeshSide, &CameraControl::BomberMeshTop,
     &CameraControl::BomberMeshFULL, &CameraControl::B52Crash, &CameraControl::B52CrashPrefab},
    {flag::B29SF, &CameraControl::B29SFmesh, &CameraControl::Bomber29MeshSide, &CameraControl::Bomber29MeshTop,
     &CameraControl::Bomber29MeshFULL, &CameraControl::B29SFCrash, &CameraControl::B29SFCrashPrefab},
    {flag::Tu_95, &CameraControl::Tu95mesh, &CameraControl::BomberTu95MeshSide, &CameraControl::BomberTu95MeshTop,
     &CameraControl::BomberTu95MeshFULL, &CameraControl::Tu95Crash, &CameraControl::Tu95CrashPrefab},
}};

// The stored type; an empty or unknown value flies the B52, so every flight has a model and a
// crash that ends it.
const BomberType& stored_type(const pf::PrefStore& store) {
    const std::string_view t = prefs::bomber_type(store);
    for (const BomberType& b : kBomberTypes)
        if (b.name == t) return b;
    // Returning a row of the static table, never a copy, lets show_model recognise the chosen type
    // by its address.
    return kBomberTypes[0];
}

// ---- zoom

struct ZoomRow {
    // ZoomOnOff counts 0, 1, 2 and back to 0, which with these states runs X2, X4, X1, X2. The row
    // order of kZoom plays no part in that cycle.
    int state;  // ZoomYes after the step
    std::string_view label;
    float field_of_view;
    pf::Vec3 rotation;
    float max_speed;
    std::string_view setting;  // stored under "ZoomSetting"
    pf::Vec3 damage_pers;      // DamagePers local position
};
// The first row is also the default for an empty or unknown stored setting and for a state out of
// range. The speed cap falls as the view narrows: 3.8, 3.4, 3.0.
constexpr std::array<ZoomRow, 3> kZoom{{
    {2, "X1", 65.0f, {75.0f, 0.0f, 0.0f}, 3.8f, flag::setX1, {0.0f, 0.0f, 0.0f}},
    {0, "X2", 54.0f, {78.0f, 0.0f, 0.0f}, 3.4f, flag::setX2, {0.0f, 0.0f, -120.0f}},
    {1, "X4", 42.0f, {76.0f, 0.0f, 0.0f}, 3.0f, flag::setX4, {0.0f, 0.0f, -260.0f}},
}};
// Must equal the number of rows in kZoom and match the wrap in ZoomOnOff, because on_start steps
// back through the states modulo this value.
constexpr int kZoomStates = 3;

// Gives null for a state without a row; the caller has to choose a replacement.
const ZoomRow* zoom_row(int state) {
    for (const ZoomRow& r : kZoom)
        if (r.state == state) return &r;
    return nullptr;
}

// The side camera's two fields of view: the first when the toggle was set, the other when not.
constexpr float kSideFovWide = 75.0f;
constexpr float kSideFovNarrow = 65.0f;

// Target-line button: green when on, white when off, both at alpha 134/255.
constexpr float kButtonAlpha = 134.0f / 255.0f;

// DisableAllCams switches these off.
constexpr std::array<Link, 11> kAllCams{
    &CameraControl::CameraMain,  &CameraControl::AwardAniMain, &CameraControl::PromotionAniMain,
    &CameraControl::CameraSide1, &CameraControl::CameraTop,    &CameraControl::CanvasMain,
    &CameraControl::CanvasSide1, &CameraControl::CanvasTop,    &CameraControl::ICARUS,
    &CameraControl::CameraSTATS, &CameraControl::CanvasStats,
};

// Folds an empty link and an object without a camera into one null result, so callers need a
// single test.
pf::Camera* camera_of(const CameraControl::ObjectLink& link) {
    pf::Object* o = link.get();
    return o ? o->get_component<pf::Camera>() : nullptr;
}

// Leaves the object on even if it was off before, so it serves the first play as well as a replay.
void restart(const CameraControl::ObjectLink& link) {
    if (pf::Object* o = link.get()) {
        o->set_active(false);
        o->set_active(true);
    }
}

}  // namespace

void CameraControl::describe(pf::TypeBuilder<CameraControl>& t) {
    t.method("SelectCameraViewMain", &CameraControl::SelectCameraViewMain)
        .method("SelectCameraViewSide", &CameraControl::SelectCameraViewSide)
        .method("SelectCameraFollowCam", &CameraControl::SelectCameraFollowCam)
        .method("SelectCameraICARUS", &CameraControl::SelectCameraICARUS)
        .method("SelectCameraCrashCam", &CameraControl::SelectCameraCrashCam)
        .method("StatsScreen", &CameraControl::StatsScreen)
        .method("ZoomOnOff", &CameraControl::ZoomOnOff)
        .method("ZoomOnOffsideCam", &CameraControl::ZoomOnOffsideCam)
        .method("TargetingSet", &CameraControl::TargetingSet)
        .method("RestartLevel", &CameraControl::RestartLevel)
        .method("NukeCamDisable", &CameraControl::NukeCamDisable)
        .method("DisableAllCams", &CameraControl::DisableAllCams)
        .method("DisableAllmesh", &CameraControl::DisableAllmesh)
        .method("DroneViewOfplane", &CameraControl::DroneViewOfplane)
        .method("FineTargetLines", &CameraControl::FineTargetLines)
        .method("AwardAnimation", &CameraControl::AwardAnimation)
        .method("PromotionAnimation", &CameraControl::PromotionAnimation)
        .method("DeleteStuffstart", &CameraControl::DeleteStuffstart);

    // The size must match the entries: a larger number would leave null names and null member
    // pointers at the end for the loop below to register.
    static constexpr std::array<std::pair<const char*, Link>, 29> kLinks{{
        {"CameraMain", &CameraControl::CameraMain},
        {"CameraSide1", &CameraControl::CameraSide1},
        {"CameraTop", &CameraControl::CameraTop},
        {"ICARUS", &CameraControl::ICARUS},
        {"CameraSTATS", &CameraControl::CameraSTATS},
        {"CanvasMain", &CameraControl::CanvasMain},
        {"CanvasSide1", &CameraControl::CanvasSide1},
        {"CanvasTop", &CameraControl::CanvasTop},
        {"CanvasStats", &CameraControl::CanvasStats},
        {"B52mesh", &CameraControl::B52mesh},
        {"B29SFmesh", &CameraControl::B29SFmesh},
        {"Tu95mesh", &CameraControl::Tu95mesh},
        {"B52Crash", &CameraControl::B52Crash},
        {"B29SFCrash", &CameraControl::B29SFCrash},
        {"Tu95Crash", &CameraControl::Tu95Crash},
        {"AAfireArea", &CameraControl::AAfireArea},
        {"DeleteStuff", &CameraControl::DeleteStuff},
        {"DamagePers", &CameraControl::DamagePers},
        {"BomberPlaneHolder", &CameraControl::BomberPlaneHolder},
        {"AwardAniMain", &CameraControl::AwardAniMain},
        {"AwardAniSide", &CameraControl::AwardAniSide},
        {"PromotionAniMain", &CameraControl::PromotionAniMain},
        {"PromotionAniSide", &CameraControl::PromotionAniSide},
        {"CloudsBomberView", &CameraControl::CloudsBomberView},
        {"CloudsSideView", &CameraControl::CloudsSideView},
        {"CloudsSideSat", &CameraControl::CloudsSideSat},
        {"CloudsSat", &CameraControl::CloudsSat},
        {"CratePickup", &CameraControl::CratePickup},
        {"AudioListenNormal", &CameraControl::AudioListenNormal},
    }};
    for (const auto& [name, member] : kLinks) t.field(name, pf::field(member));
    static constexpr std::array<std::pair<const char*, MeshLink>, 9> kMeshes{{
        {"BomberMeshSide", &CameraControl::BomberMeshSide},
        {"Bomber29MeshSide", &CameraControl::Bomber29MeshSide},
        {"BomberTu95MeshSide", &CameraControl::BomberTu95MeshSide},
        {"BomberMeshTop", &CameraControl::BomberMeshTop},
        {"Bomber29MeshTop", &CameraControl::Bomber29MeshTop},
        {"BomberTu95MeshTop", &CameraControl::BomberTu95MeshTop},
        {"BomberMeshFULL", &CameraControl::BomberMeshFULL},
        {"Bomber29MeshFULL", &CameraControl::Bomber29MeshFULL},
        {"BomberTu95MeshFULL", &CameraControl::BomberTu95MeshFULL},
    }};
    for (const auto& [name, member] : kMeshes) t.field(name, pf::field(member));
    t.field("B52CrashPrefab", pf::field(&CameraControl::B52CrashPrefab))
        .field("B29SFCrashPrefab", pf::field(&CameraControl::B29SFCrashPrefab))
        .field("Tu95CrashPrefab", pf::field(&CameraControl::Tu95CrashPrefab))
        .field("ZoomText", pf::field(&CameraControl::ZoomText))
        .field("TargetButton", pf::field(&CameraControl::TargetButton));
}

// An empty link is skipped silently, which lets optional objects such as CratePickup stand in the
// view table without a test of their own.
void CameraControl::set(const ObjectLink& link, bool on) {
    if (pf::Object* o = link.get()) o->set_active(on);
}

void CameraControl::on_start() {
    // Restore the stored zoom: one zoom step from the state before it applies and stores it.
    const std::string_view setting = prefs::zoom_setting(prefs());
    // An empty or unrecognised setting matches no row and keeps this default, X1.
    int wanted = kZoom[0].state;
    for (const ZoomRow& r : kZoom)
        if (r.setting == setting) wanted = r.state;
    // Adding kZoomStates - 1 steps back by one without going negative. For X4, wanted is 1, so (1
    // + 2) % 3 gives 0 and ZoomOnOff moves on to 1; for X2, wanted is 0, giving 2, which wraps to
    // 0.
    ZoomYes = static_cast<float>((wanted + kZoomStates - 1) % kZoomStates);
    ZoomOnOff();

    // ZoomYes2 starts true, so this call sets the wide 75 degrees and leaves the toggle false; the
    // next press gives 65.
    ZoomOnOffsideCam();

    set(CameraMain, true);
    set(CanvasMain, true);
    for (Link l : {&CameraControl::AwardAniMain, &CameraControl::PromotionAniMain, &CameraControl::CameraSide1,
                   &CameraControl::CanvasSide1, &CameraControl::CameraTop, &CameraControl::CanvasTop,
                   &CameraControl::ICARUS, &CameraControl::B52mesh, &CameraControl::B29SFmesh, &CameraControl::Tu95mesh,
                   &CameraControl::CameraSTATS, &CameraControl::CanvasStats})
        set(this->*l, false);

    // The comparison below uses the value read before the default is written, so a first run
    // starts with targeting off and "off" already stored.
    const std::string stored = prefs::read(prefs(), keys::TARGETSON);
    if (stored.empty()) prefs::write(prefs(), keys::TARGETSON, flag::TARGETSOFF);
    TargetingOnOFF = stored == flag::TARGETSON;
    show_targeting();

    invoke(&CameraControl::DeleteStuffstart, kDeleteStuffDelay);

    set(CloudsBomberView, true);
    set(CloudsSideView, false);
    set(CloudsSideSat, false);
    set(CloudsSat, false);
    AudioListenNormal = find(obj::AudioListener);
    if (pf::Object* drone_line = find(obj::Text_drone)) DroneLineCanvas = drone_line->get_component_in_parent<pf::Canvas>();
    show_drone_line(false);
}

void CameraControl::show_drone_line(bool on) {
    if (pf::Canvas* c = DroneLineCanvas.get()) c->set_enabled(on);
}

// Applies one row of kViews without looking at level_ended_; the public view methods do that
// first. The index must be a ViewIndex value. Going from main to side, for example, turns
// CameraMain and AAfireArea off, CameraSide1 on, caps the speed at 3.6 and leaves the time scale
// alone.
void CameraControl::apply_view(int view) {
    const ViewRow& row = kViews[static_cast<std::size_t>(view)];
    if (row.time_scale_1) game().set_time_scale(1.0);
    if (row.lines_off) FineTargetLines();
    for (std::size_t i = 0; i < kViewColumns.size(); ++i)
        if (row.sw[i] != Sw::Keep) set(this->*kViewColumns[i], row.sw[i] == Sw::On);
    // Main, satellite and statistics rows keep the cap last set, whether by a zoom step or by an
    // earlier view.
    if (row.max_speed != kKeepSpeed) set_max_speed(row.max_speed);
    switch (row.model) {
        case Model::AllOff: hide_models(); break;
        case Model::Side: show_model(ModelMesh::Side); break;
        case Model::Top: show_model(ModelMesh::Top); break;
    }
    if (row.clear_messages) clear_messages();
    // Done for every row, so a drone line shown by DroneViewOfplane disappears with the next view
    // change.
    show_drone_line(false);
}

void CameraControl::SelectCameraViewMain() {
    if (level_ended_) return;
    apply_view(kMain);
}

void CameraControl::SelectCameraViewSide() {
    if (level_ended_) return;
    apply_view(kSide);
}

void CameraControl::SelectCameraFollowCam() {
    if (level_ended_) return;
    apply_view(kTop);
}

void CameraControl::SelectCameraICARUS() {
    if (level_ended_) return;
    apply_view(kSatellite);
}

void CameraControl::SelectCameraCrashCam() {
    if (level_ended_) return;
    // This hides the three flying models first; the crash object switched on below then takes
    // their place.
    apply_view(kCrash);
    // The type's crash object and, at it and as its child, the crash template that plays the crash
    // and ends the level.
    const BomberType& type = stored_type(prefs());
    // Without a crash object there is no position to create the template at, so the method reports
    // it and stops with the crash view already applied.
    pf::Object* crash = (this->*type.crash_object).get();
    if (!crash) {
        missing("crash object for the bomber type");
        return;
    }
    crash->set_active(true);
    if (!(this->*type.crash_template).instantiate(game(), crash->position(), crash->rotation(), crash))
        missing("crash template for the bomber type");
}

void CameraControl::StatsScreen() {
    if (level_ended_) return;
    // Set before any other work, so a call that comes back here while the statistics are being
    // built returns at once.
    level_ended_ = true;
    // Calls apply_view directly, as the Select methods would now refuse.
    apply_view(kStatistics);
    // The row just applied has switched this canvas on, and FindStats runs before the bomber
    // object is switched off below.
    if (pf::Object* canvas = CanvasStats.get()) {
        if (auto* stats = canvas->get_component<StatsControl>()) stats->FindStats();
        else missing("StatsControl on the statistics canvas");
    }
    if (pf::Object* bomber = find(obj::BOMBERPLANE)) bomber->set_active(false);
    for (Link l : {&CameraControl::CloudsBomberView, &CameraControl::CloudsSideView, &CameraControl::CloudsSideSat,
                   &CameraControl::CloudsSat})
        set(this->*l, true);
}

// Moves to the next zoom state and applies everything that belongs to it: lens, camera tilt, speed
// cap, stored setting, label and DamagePers position. on_start uses it too, so restoring and
// pressing the button share one path.
void CameraControl::ZoomOnOff() {
    ZoomYes += 1.0f;
    if (ZoomYes > 2.0f) ZoomYes = 0.0f;
    const ZoomRow* row = zoom_row(static_cast<int>(ZoomYes));
    // ZoomYes is a public float, so a value set elsewhere can miss the table: -3 becomes -2 here,
    // has no row and falls back to X1 with state 2.
    if (!row) {
        pf::log_error("CameraControl: zoom state out of range; back to X1");
        row = &kZoom[0];
        ZoomYes = static_cast<float>(row->state);
    }
    if (pf::Camera* cam = camera_of(CameraMain)) {
        cam->field_of_view = row->field_of_view;
        cam->object().set_local_euler(row->rotation);
    }
    set_max_speed(row->max_speed);
    // on_start looks this text up among the kZoom settings, so the stored value must be one of
    // them.
    prefs::write(prefs(), keys::ZoomSetting, row->setting);
    show_zoom_label(row->label);
    if (pf::Object* d = DamagePers.get()) d->set_local_position(row->damage_pers);
}

// The field of view follows the toggle's value before the flip: true gives 75 and leaves false,
// false gives 65 and leaves true.
void CameraControl::ZoomOnOffsideCam() {
    const bool was = ZoomYes2;
    ZoomYes2 = !ZoomYes2;
    if (pf::Camera* cam = camera_of(CameraSide1)) cam->field_of_view = was ? kSideFovWide : kSideFovNarrow;
}

// The flag, its text form and the stored preference change together, so the next on_start shows
// the same button colour.
void CameraControl::TargetingSet() {
    TargetingOnOFF = !TargetingOnOFF;
    Targeting = std::string(TargetingOnOFF ? flag::TARGETSON : flag::TARGETSOFF);
    prefs::write(prefs(), keys::TARGETSON, Targeting);
    show_targeting();
}

void CameraControl::RestartLevel() { game().load_scene(scene::ZORBMENU); }

void CameraControl::NukeCamDisable() {
    // Past this gate only the main camera goes off; its canvas and the model stay as they are.
    if (level_ended_) return;
    set(CameraMain, false);
}

void CameraControl::DisableAllCams() {
    if (level_ended_) return;
    // Models, clouds and the audio listener are not in this list and keep their state.
    for (Link l : kAllCams) set(this->*l, false);
}

void CameraControl::DisableAllmesh() {
    if (level_ended_) return;
    hide_models();
}

void CameraControl::DroneViewOfplane() {
    if (level_ended_) return;
    // Touches no camera: it puts the full mesh on the stored bomber type and shows the drone line,
    // which stays until a view is applied.
    show_model(ModelMesh::Full);
    show_drone_line(true);
}

void CameraControl::FineTargetLines() {
    std::vector<pf::Object*> lines;
    find_all_with_tag(tag::TargetLines, lines);
    // Tagged objects without a TargetLineSetting are passed over.
    for (pf::Object* o : lines)
        if (auto* line = o->get_component<TargetLineSetting>()) line->DisableLine();
}

// Switching an animation object off and on restarts it; only the views whose camera is on play.
void CameraControl::AwardAnimation() {
    // The link is tested before its object is used. The statistics view switches both cameras off,
    // so a late award does not start an animation over it.
    if (CameraMain && CameraMain->active()) restart(AwardAniMain);
    if (CameraSide1 && CameraSide1->active()) restart(AwardAniSide);
}

void CameraControl::PromotionAnimation() {
    if (CameraMain && CameraMain->active()) restart(PromotionAniMain);
    if (CameraSide1 && CameraSide1->active()) restart(PromotionAniSide);
}

void CameraControl::DeleteStuffstart() { set(DeleteStuff, true); }

// Reads the stored type on each call, leaves just that type's model on and gives it the mesh for
// the view. For a Tu_95 in the side view, Tu95mesh goes on, the other two go off and
// BomberTu95MeshSide is set.
void CameraControl::show_model(ModelMesh mesh) {
    const BomberType& type = stored_type(prefs());
    // The address comparison works because stored_type returns a reference into this same table.
    for (const BomberType& b : kBomberTypes) set(this->*b.model, &b == &type);
    pf::Object* model = (this->*type.model).get();
    // By now the other models are already off, so with an unlinked model no bomber is shown.
    if (!model) return;
    const MeshLink m = mesh == ModelMesh::Side ? type.side : mesh == ModelMesh::Top ? type.top : type.full;
    if (auto* r = model->get_component<pf::MeshRenderer>()) r->set_mesh(this->*m);
    else missing("MeshRenderer on the bomber model");
}

void CameraControl::hide_models() {
    for (const BomberType& b : kBomberTypes) set(this->*b.model, false);
}

// A later call replaces the earlier value, so zoom steps and view changes compete for one cap and
// the last one counts.
void CameraControl::set_max_speed(float value) {
    pf::Object* bomber = BomberPlaneHolder.get();
    MaxSpeed* cap = bomber ? bomber->get_component<MaxSpeed>() : nullptr;
    if (cap) cap->maxSpeed = value;
    else missing("MaxSpeed on the bomber");
}

void CameraControl::show_targeting() {
    if (pf::Image* button = TargetButton.get())
        button->color = TargetingOnOFF ? pf::Vec4(0.0f, 1.0f, 0.0f, kButtonAlpha) : pf::Vec4(1.0f, 1.0f, 1.0f, kButtonAlpha);
}

void CameraControl::show_zoom_label(std::string_view label) {
    if (pf::Text* text = ZoomText.get()) text->text = std::string(label);
}

void CameraControl::clear_messages() {
    pf::Object* bomber = BomberPlaneHolder.get();
    TextPopUp* popup = bomber ? bomber->get_component<TextPopUp>() : nullptr;
    if (popup) popup->ClearCopy();
    else missing("TextPopUp on the bomber");
}
