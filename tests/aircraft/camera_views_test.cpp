// The views of CameraControl: what each view button switches, the statistics view that ends the
// level once, the crash view's model, zoom with its stored setting, the target-line switch, and the
// award and promotion animations.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "aircraft/BomberAAA.hpp"
#include "aircraft/MaxSpeed.hpp"
#include "aircraft_game.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace {

using aircrafttest::AircraftGame;
namespace names = content::aircraft_names;

// What a view leaves switched: on, off, or as it was.
enum class S { On, Off, Keep };
constexpr S On = S::On, Of = S::Off, K = S::Keep;

// The objects the views switch, by name, in the order of the columns below.
const std::vector<std::string> kColumns{
    std::string(obj::Main_Camera), std::string(names::CameraSide1),  std::string(names::CameraTop),
    std::string(names::ICARUS),    std::string(names::CameraSTATS),  std::string(names::CanvasStats),
    std::string(names::CanvasMain), std::string(names::CanvasSide1), std::string(names::CanvasTop),
    std::string(names::AAfireArea), std::string(names::DeleteStuff), std::string(obj::AudioListener),
    std::string(names::AwardAniMain), std::string(names::PromotionAniMain), std::string(names::AwardAniSide),
    std::string(names::PromotionAniSide), std::string(obj::CloudsSky), std::string(obj::CloudsUpper_SIDE),
    std::string(obj::CloudsUpper_SideSat), std::string(names::CloudsSat), std::string(names::CratePickup),
    std::string(names::B52mesh), std::string(names::B29SFmesh), std::string(names::Tu95mesh),
};

struct ViewCase {
    const char* method;
    bool time_scale_1;
    std::vector<S> expect;  // per column
};

// The views as the game's design lists them; with "BOMBER#TYPE" = "B52" the side and top-follow
// views show the B52 model only.
const ViewCase kViewCases[] = {
    //                                   cams: Main Side Top ICAR STATS CStats | canv: Main Side Top | AA Del Aud |
    //                                   anims: AwMain PrMain AwSide PrSide | clouds: Sky Side SideSat Sat | Crate |
    //                                   models: B52 B29 Tu95
    {"SelectCameraViewMain", true, {On, Of, Of, Of, K, K, On, Of, Of, On, On, On, Of, Of, K, K, On, Of, Of, Of, Of, Of, Of, Of}},
    {"SelectCameraViewSide", false, {Of, On, Of, Of, K, K, Of, On, Of, Of, On, On, K, K, Of, Of, Of, On, On, Of, K, On, Of, Of}},
    {"SelectCameraFollowCam", true, {Of, Of, On, Of, K, K, Of, Of, On, Of, K, K, K, K, K, K, On, Of, On, Of, K, On, Of, Of}},
    {"SelectCameraCrashCam", true, {Of, Of, Of, Of, K, K, Of, Of, Of, Of, K, K, K, K, K, K, On, Of, On, Of, K, Of, Of, Of}},
    {"SelectCameraICARUS", true, {Of, Of, Of, On, K, K, Of, Of, Of, Of, Of, Of, K, K, K, K, On, Of, On, Of, K, Of, Of, Of}},
    {"StatsScreen", true, {Of, Of, Of, Of, On, On, On, Of, Of, K, K, K, Of, Of, K, K, On, On, On, On, K, Of, Of, Of}},
    // Every camera and canvas off (the training help views), the main camera off (the largest nuke),
    // the models off, and the bomber seen from a missile or drone.
    {"DisableAllCams", false, {Of, Of, Of, Of, Of, Of, Of, Of, Of, K, K, K, Of, Of, K, K, K, K, K, K, K, K, K, K}},
    {"NukeCamDisable", false, {Of, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K}},
    {"DisableAllmesh", false, {K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, Of, Of, Of}},
    {"DroneViewOfplane", false, {K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K, On, Of, Of}},
};

// Every object of the table, by handle (the statistics view deactivates the bomber and its parts
// drop out of lookups).
std::map<std::string, pf::Handle<pf::Object>> table_objects(AircraftGame& g) {
    std::map<std::string, pf::Handle<pf::Object>> out;
    std::vector<pf::Object*> roots;
    g.game.roots(roots);
    for (const std::string& name : kColumns) {
        pf::Object* found = nullptr;
        for (pf::Object* r : roots) {
            found = r->name() == name ? r : r->find_descendant(name);
            if (found) break;
        }
        EXPECT_NE(found, nullptr) << name;
        out[name] = found;
    }
    return out;
}

TEST(CameraControl, EveryViewSwitchesExactlyItsObjects) {
    for (const ViewCase& v : kViewCases) {
        for (bool before : {true, false}) {
            SCOPED_TRACE(std::string(v.method) + (before ? " from all on" : " from all off"));
            AircraftGame g;
            g.store().set_string("BOMBER#TYPE", "B52");
            g.load();
            g.game.step_frame();
            auto objs = table_objects(g);
            for (auto& [name, o] : objs) o->set_active(before);
            g.game.set_time_scale(0.3);

            ASSERT_TRUE(g.cameras().call_method(v.method));

            for (std::size_t i = 0; i < kColumns.size(); ++i) {
                const S want = v.expect[i];
                const bool expect_on = want == S::Keep ? before : want == S::On;
                EXPECT_EQ(objs[kColumns[i]]->active_self(), expect_on) << kColumns[i];
            }
            EXPECT_EQ(g.game.time_scale(), v.time_scale_1 ? 1.0 : 0.3);
        }
    }
}

// The view buttons of each view's canvas, tapped as a player would.
TEST(CameraControl, ViewButtonsSwitchTheirViews) {
    const struct {
        const char* first;   // view switched to before the tap (its canvas holds the button)
        const char* button;
        const char* camera;  // the camera on after the tap
    } cases[] = {
        {"SelectCameraViewMain", "ViewSide", "CameraSide1"},
        {"SelectCameraViewMain", "ViewFollow", "CameraTop"},
        {"SelectCameraViewMain", "ViewSatellite", "ICARUS"},
        {"SelectCameraViewSide", "ViewMainFromSide", "Main Camera"},
        {"SelectCameraFollowCam", "ViewMainFromTop", "Main Camera"},
        {"SelectCameraICARUS", "ViewMainFromSatellite", "Main Camera"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        AircraftGame g;
        g.load();
        g.game.step_frame();
        auto objs = table_objects(g);
        g.cameras().call_method(c.first);
        g.tap_ui(c.button);
        for (const char* cam : {"Main Camera", "CameraSide1", "CameraTop", "ICARUS"})
            EXPECT_EQ(objs[cam]->active_self(), std::string(cam) == c.camera) << cam;
    }
}

TEST(CameraControl, SetUpShowsTheMainViewOnly) {
    AircraftGame g;
    g.load();
    g.skip_slow_start();
    g.game.step_frame();
    auto objs = table_objects(g);
    const std::map<std::string, bool> expect{
        {std::string(obj::Main_Camera), true},      {std::string(names::CanvasMain), true},
        {std::string(names::AwardAniMain), false},  {std::string(names::PromotionAniMain), false},
        {std::string(names::CameraSide1), false},   {std::string(names::CanvasSide1), false},
        {std::string(names::CameraTop), false},     {std::string(names::CanvasTop), false},
        {std::string(names::ICARUS), false},        {std::string(names::CameraSTATS), false},
        {std::string(names::CanvasStats), false},   {std::string(names::B52mesh), false},
        {std::string(names::B29SFmesh), false},     {std::string(names::Tu95mesh), false},
        {std::string(obj::CloudsSky), true},        {std::string(obj::CloudsUpper_SIDE), false},
        {std::string(obj::CloudsUpper_SideSat), false}, {std::string(names::CloudsSat), false},
        {std::string(names::DeleteStuff), false},
    };
    for (const auto& [name, on] : expect) EXPECT_EQ(objs[name]->active_self(), on) << name;
    // "DeleteStuff" comes on 5 s after the start.
    g.game.step_seconds(4.9);
    EXPECT_FALSE(objs[std::string(names::DeleteStuff)]->active_self());
    g.game.step_seconds(0.2);
    EXPECT_TRUE(objs[std::string(names::DeleteStuff)]->active_self());
}

struct TypeCase {
    const char* stored;  // "BOMBER#TYPE", nullptr = absent
    const char* model;   // the model the side view shows
    const char* crash;   // the crash object that gets the crash model
};

// An empty or unknown type flies the B52: every flight has a model and a crash that ends it.
TEST(CameraControl, BomberTypePicksTheModelAndTheCrash) {
    const TypeCase cases[] = {
        {"B52", "B52mesh", "B52Crash"},
        {"B29SF", "B29SFmesh", "B29SFCrash"},
        {"Tu-95", "Tu95mesh", "Tu95Crash"},
        {nullptr, "B52mesh", "B52Crash"},
        {"Concorde", "B52mesh", "B52Crash"},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        AircraftGame g;
        if (c.stored) g.store().set_string("BOMBER#TYPE", c.stored);
        g.load();
        g.game.step_frame();
        pf::Object* bomber = g.object(obj::BOMBERPLANE);
        g.cameras().SelectCameraViewSide();
        for (const char* m : {"B52mesh", "B29SFmesh", "Tu95mesh"})
            EXPECT_EQ(bomber->find_child(m)->active_self(), std::string(m) == c.model) << m;
        g.cameras().SelectCameraCrashCam();
        for (const char* m : {"B52mesh", "B29SFmesh", "Tu95mesh"}) EXPECT_FALSE(bomber->find_child(m)->active_self());
        pf::Object* crash = g.object(c.crash);
        ASSERT_NE(crash, nullptr);
        ASSERT_EQ(crash->child_count(), 1u);
        EXPECT_EQ(crash->child(0)->position(), crash->position());
        for (const char* other : {"B52Crash", "B29SFCrash", "Tu95Crash"})
            if (std::string(other) != c.crash) {
                EXPECT_EQ(g.object(other), nullptr) << other;
            }
    }
}

// After the statistics view nothing switches the cameras back: not a late view change, not a crash
// view from a late lethal hit, not a second statistics view. The statistics screen's buttons work.
TEST(CameraControl, StatsScreenTwiceIsOneEnding) {
    AircraftGame g;
    g.load();
    g.game.step_frame();
    CameraControl& cams = g.cameras();
    pf::Handle<CameraControl> hc(&cams);
    auto objs = table_objects(g);
    cams.StatsScreen();
    EXPECT_TRUE(cams.level_ended());
    EXPECT_EQ(g.object(obj::BOMBERPLANE), nullptr);

    // Probes a second pass would overwrite.
    g.game.set_time_scale(0.5);
    objs[std::string(names::CloudsSat)]->set_active(false);
    objs[std::string(names::CanvasMain)]->set_active(false);
    for (const char* op : {"StatsScreen", "SelectCameraViewMain", "SelectCameraViewSide", "SelectCameraFollowCam",
                           "SelectCameraICARUS", "SelectCameraCrashCam", "DisableAllCams", "NukeCamDisable",
                           "DroneViewOfplane"})
        EXPECT_TRUE(hc->call_method(op)) << op;
    EXPECT_EQ(g.game.time_scale(), 0.5);
    EXPECT_FALSE(objs[std::string(names::CloudsSat)]->active_self());
    EXPECT_FALSE(objs[std::string(obj::Main_Camera)]->active_self());
    EXPECT_TRUE(objs[std::string(names::CameraSTATS)]->active_self());
    EXPECT_TRUE(objs[std::string(names::CanvasStats)]->active_self());
    for (const char* m : {"B52mesh", "B29SFmesh", "Tu95mesh"}) EXPECT_FALSE(objs[m]->active_self());
    EXPECT_EQ(g.object(names::B52Crash), nullptr);

    hc->RestartLevel();
    g.game.step_frame();
    EXPECT_EQ(g.game.active_scene(), scene::ZORBMENU);
}

struct ZoomStep {
    float state;
    const char* label;
    const char* stored;
    float fov;
    float max_speed;
    pf::Vec3 rotation;
    pf::Vec3 damage_pers;
};
const ZoomStep kX1{2, "X1", "setX1", 65, 3.8f, {75, 0, 0}, {0, 0, 0}};
const ZoomStep kX2{0, "X2", "setX2", 54, 3.4f, {78, 0, 0}, {0, 0, -120}};
const ZoomStep kX4{1, "X4", "setX4", 42, 3.0f, {76, 0, 0}, {0, 0, -260}};

float speed_cap(AircraftGame& g) { return g.cameras().BomberPlaneHolder->get_component<MaxSpeed>()->maxSpeed; }

void expect_zoom(AircraftGame& g, pf::Object* cam, pf::Object* damage, const ZoomStep& z) {
    EXPECT_EQ(g.cameras().ZoomYes, z.state);
    EXPECT_EQ(g.store().get_string("ZoomSetting"), z.stored);
    EXPECT_EQ(g.cameras().ZoomText->text, z.label);
    EXPECT_EQ(speed_cap(g), z.max_speed);
    EXPECT_EQ(cam->get_component<pf::Camera>()->field_of_view, z.fov);
    const pf::Vec3 e = cam->local_euler();
    EXPECT_NEAR(e.x, z.rotation.x, 1e-3f);
    EXPECT_NEAR(e.y, 0.0f, 1e-3f);
    EXPECT_EQ(damage->local_position(), z.damage_pers);
}

TEST(CameraControl, ZoomStartsFromItsStoredSettingAndCycles) {
    const struct {
        const char* stored;  // nullptr = absent
        const ZoomStep* start;
        std::vector<const ZoomStep*> presses;
    } cases[] = {
        {nullptr, &kX1, {&kX2, &kX4, &kX1, &kX2}},
        {"setX1", &kX1, {&kX2, &kX4, &kX1}},
        {"setX2", &kX2, {&kX4, &kX1, &kX2}},
        {"setX4", &kX4, {&kX1, &kX2, &kX4}},
        {"setX9", &kX1, {&kX2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        AircraftGame g;
        if (c.stored) g.store().set_string("ZoomSetting", c.stored);
        g.load();
        // The guns swing the idle camera back toward its resting aim over time; the zoom alone here.
        g.game.find(obj::Bombdrop)->get_component<BomberAAA>()->set_enabled(false);
        g.game.step_frame();
        pf::Object* cam = g.object(obj::Main_Camera);
        pf::Object* damage = cam->find_child(names::DamagePers);
        expect_zoom(g, cam, damage, *c.start);
        for (const ZoomStep* z : c.presses) {
            g.tap_ui(names::ZoomButton);
            expect_zoom(g, cam, damage, *z);
        }
    }
}

// The side, top-follow and crash views cap the bomber at 3.6; the main view leaves the cap alone.
TEST(CameraControl, ViewsSetTheSpeedCap) {
    AircraftGame g;
    g.load();
    g.game.step_frame();
    EXPECT_EQ(speed_cap(g), 3.8f);  // the zoom's, X1
    const struct {
        void (CameraControl::*view)();
        float cap;
    } steps[] = {{&CameraControl::SelectCameraViewSide, 3.6f},  {&CameraControl::SelectCameraViewMain, 3.6f},
                 {&CameraControl::ZoomOnOff, 3.4f},             {&CameraControl::SelectCameraFollowCam, 3.6f},
                 {&CameraControl::ZoomOnOff, 3.0f},             {&CameraControl::SelectCameraICARUS, 3.0f},
                 {&CameraControl::SelectCameraCrashCam, 3.6f}};
    for (const auto& s : steps) {
        (g.cameras().*s.view)();
        EXPECT_EQ(speed_cap(g), s.cap);
    }
}

TEST(CameraControl, SideCameraZoomAlternates) {
    AircraftGame g;
    g.load();
    g.game.step_frame();  // the set-up toggles once: 75
    auto* side = g.cameras().CameraSide1->get_component<pf::Camera>();
    EXPECT_EQ(side->field_of_view, 75.0f);
    for (float fov : {65.0f, 75.0f, 65.0f}) {
        g.cameras().ZoomOnOffsideCam();
        EXPECT_EQ(side->field_of_view, fov);
    }
}

// Each view that shows the bomber puts its own mesh on the type's model.
TEST(CameraControl, ViewsPutTheirMeshOnTheTypesModel) {
    const struct {
        const char* type;
        const char* model;
        content::ModelMeshes meshes;
    } cases[] = {
        {"B52", "B52mesh", content::kB52Meshes},
        {"B29SF", "B29SFmesh", content::kB29SFMeshes},
        {"Tu-95", "Tu95mesh", content::kTu95Meshes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        AircraftGame g;
        g.store().set_string("BOMBER#TYPE", c.type);
        g.load();
        g.game.step_frame();
        pf::Object* bomber = g.object(obj::BOMBERPLANE);
        auto* renderer = bomber->find_child(c.model)->get_component<pf::MeshRenderer>();
        const struct {
            void (CameraControl::*view)();
            std::string_view mesh;
        } views[] = {{&CameraControl::SelectCameraViewSide, c.meshes.side},
                     {&CameraControl::SelectCameraFollowCam, c.meshes.top},
                     {&CameraControl::DroneViewOfplane, c.meshes.full}};
        for (const auto& v : views) {
            (g.cameras().*v.view)();
            EXPECT_TRUE(renderer->object().active_self());
            ASSERT_NE(renderer->mesh(), nullptr);
            EXPECT_EQ(renderer->mesh()->name(), v.mesh);
        }
        g.cameras().DisableAllmesh();
        for (const char* m : {"B52mesh", "B29SFmesh", "Tu95mesh"}) EXPECT_FALSE(bomber->find_child(m)->active_self());
    }
}

TEST(CameraControl, TargetLinesSwitchAndAreStored) {
    const struct {
        const char* stored;
        bool on;
        const char* stored_after_start;
    } cases[] = {
        {nullptr, false, "TARGETSOFF"},
        {"TARGETSOFF", false, "TARGETSOFF"},
        {"TARGETSON", true, "TARGETSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        AircraftGame g;
        if (c.stored) g.store().set_string("TARGETSON", c.stored);
        g.load();
        g.game.step_frame();
        CameraControl& cams = g.cameras();
        const pf::Vec4 green(0, 1, 0, 134.0f / 255.0f), white(1, 1, 1, 134.0f / 255.0f);
        EXPECT_EQ(cams.TargetingOnOFF, c.on);
        EXPECT_EQ(cams.TargetButton->color, c.on ? green : white);
        EXPECT_EQ(g.store().get_string("TARGETSON"), c.stored_after_start);
        g.tap_ui(names::TargetsButton);
        EXPECT_EQ(cams.TargetingOnOFF, !c.on);
        EXPECT_EQ(cams.TargetButton->color, c.on ? white : green);
        EXPECT_EQ(cams.Targeting, c.on ? "TARGETSOFF" : "TARGETSON");
        EXPECT_EQ(g.store().get_string("TARGETSON"), cams.Targeting);
        cams.TargetingSet();
        EXPECT_EQ(g.store().get_string("TARGETSON"), c.on ? "TARGETSON" : "TARGETSOFF");
    }
}

// Counts how often its object was switched on again (an animation restart).
struct Restarts : pf::Component {
    int count = 0;
    void on_enable() override { ++count; }
};

TEST(CameraControl, AwardsAndPromotionsRestartOnlyInTheMainAndSideViews) {
    const struct {
        const char* view;
        int main_restarts, side_restarts;
    } cases[] = {
        {"SelectCameraViewMain", 1, 0},
        {"SelectCameraViewSide", 0, 1},
        {"SelectCameraFollowCam", 0, 0},
        {"SelectCameraICARUS", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        AircraftGame g;
        g.load();
        g.game.step_frame();
        CameraControl& cams = g.cameras();
        cams.call_method(c.view);
        struct Pair {
            pf::Handle<pf::Object> CameraControl::*anim;
            void (CameraControl::*op)();
            int expect;
        };
        for (const Pair& p : {Pair{&CameraControl::AwardAniMain, &CameraControl::AwardAnimation, c.main_restarts},
                              Pair{&CameraControl::AwardAniSide, &CameraControl::AwardAnimation, c.side_restarts},
                              Pair{&CameraControl::PromotionAniMain, &CameraControl::PromotionAnimation, c.main_restarts},
                              Pair{&CameraControl::PromotionAniSide, &CameraControl::PromotionAnimation, c.side_restarts}}) {
            pf::Object* anim = (cams.*p.anim).get();
            anim->set_active(true);
            auto* r = anim->add_component<Restarts>();
            r->count = 0;
            (cams.*p.op)();
            EXPECT_EQ(r->count, anim->active() ? p.expect : 0) << anim->name();
            EXPECT_TRUE(anim->active_self());
        }
    }
}

}  // namespace
