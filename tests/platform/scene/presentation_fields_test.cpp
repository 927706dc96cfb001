// Layout data for the presentation components: settings reach cameras, lights, renderers, sounds,
// animators and particles, primitives get their mesh, and unknown asset names fail at load.
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/animator.hpp"
#include "platform/anim/clip.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/render/assets.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/layout.hpp"
#include "platform/scene/presentation_fields.hpp"
#include "support/temp_dir.hpp"

namespace {

// Loads layout JSON for the presentation components and reads the values back from the typed
// members, or checks the error when a name is unknown. Files refer to clips, controllers and
// materials by name, so the fixture defines one of each before any file is read. The good file is
// loaded into the game and its objects are looked up by name; the broken ones go only to scene
// registration or validation, which must refuse them without a load.
class PresentationFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs before every test, so in one process these registrations repeat under the
        // same names and must tolerate that.
        pf::register_presentation_fields();
        pf::define_clip("TestHum", 2.0, pf::ClipKind::Engine);
        pf::AnimatorController c;
        c.states = {{.name = "Idle", .length = 1.0f}};
        pf::register_animator_controller("TestIdle", c);
        game.system<pf::Assets>().define_material(pf::Material("TestBrick", {0.7f, 0.3f, 0.2f, 1.0f}));
    }
    testsupport::TempDir dir;
    pf::Game game;
};

TEST_F(PresentationFieldsTest, SettingsReachTheComponents) {
    // Several fields accept more than one form: a material is either the name of a defined one or
    // an object describing its own, and a particle value is either a number or a [min, max] pair.
    auto path = dir.write("scene.json", R"({ "objects": [
      { "name": "Cam", "components": { "Camera": { "field_of_view": 45, "depth": 2, "viewport": [0, 0, 0.5, 1],
                                                    "background": "#102030" } } },
      { "name": "Sun", "components": { "Light": { "type": "Directional", "intensity": 0.5, "color": [1, 0.5, 0] } } },
      { "name": "Box", "primitive": "Cube", "components": { "MeshRenderer": { "material": "TestBrick", "sorting_order": 3 } } },
      { "name": "Own", "primitive": "Sphere", "components": { "MeshRenderer": { "material": { "color": [0, 1, 0], "render_queue": 3000, "texture_offset": [0.5, 0] } } } },
      { "name": "Hum", "components": { "AudioSource": { "clip": "TestHum", "loop": true, "play_on_awake": false, "volume": 0.25 } } },
      { "name": "Anim", "components": { "Animator": { "controller": "TestIdle", "speed": 2 } } },
      { "name": "Smoke", "components": { "ParticleSystem": { "start_lifetime": [1, 3], "start_size": 0.5, "emission_rate": 4,
                                                             "collision_enabled": true, "play_on_awake": false } } }
    ] })");
    pf::load_layout(game, path);
    auto* cam = game.find("Cam")->get_component<pf::Camera>();
    EXPECT_FLOAT_EQ(cam->field_of_view, 45.0f);
    EXPECT_FLOAT_EQ(cam->depth, 2.0f);
    // The four viewport numbers are x, y, width and height, so the third one is read here.
    EXPECT_FLOAT_EQ(cam->viewport.width, 0.5f);
    // Blue is the last pair of #102030: 30 in hex is 48, and 48 / 255 is about 0.188.
    EXPECT_NEAR(cam->background.b, 0x30 / 255.0f, 1e-6f);
    auto* sun = game.find("Sun")->get_component<pf::Light>();
    EXPECT_EQ(sun->type, pf::Light::Type::Directional);
    EXPECT_FLOAT_EQ(sun->color.g, 0.5f);
    auto* box = game.find("Box")->get_component<pf::MeshRenderer>();
    ASSERT_NE(box, nullptr);
    // The file names no mesh for this renderer, so it must have come from the "Cube" primitive.
    ASSERT_TRUE(box->mesh());
    EXPECT_EQ(box->shared_material(), game.system<pf::Assets>().material("TestBrick"));
    EXPECT_EQ(box->sorting_order, 3);
    auto* own = game.find("Own")->get_component<pf::MeshRenderer>();
    ASSERT_TRUE(own->shared_material());
    EXPECT_EQ(own->shared_material()->render_queue, 3000);
    EXPECT_EQ(own->shared_material()->texture_offset(), pf::Vec2(0.5f, 0.0f));
    auto* hum = game.find("Hum")->get_component<pf::AudioSource>();
    EXPECT_EQ(hum->clip, pf::find_clip("TestHum"));
    EXPECT_TRUE(hum->loop);
    // Looping alone does not start a sound; with play_on_awake off the source stays silent after
    // the load.
    EXPECT_FALSE(hum->is_playing());
    auto* anim = game.find("Anim")->get_component<pf::Animator>();
    // The controller names no starting state, and no frame has run, so its single state must be
    // current straight after the load.
    EXPECT_EQ(anim->current_state(), "Idle");
    EXPECT_FLOAT_EQ(anim->speed, 2.0f);
    auto* smoke = game.find("Smoke")->get_component<pf::ParticleSystem>();
    EXPECT_FLOAT_EQ(smoke->start_lifetime.min, 1.0f);
    EXPECT_FLOAT_EQ(smoke->start_lifetime.max, 3.0f);
    EXPECT_TRUE(smoke->collision_enabled);
}

struct Bad {
    const char* what;
    // A bare "Type": { ... } fragment; the test wraps it in an object called Thing.
    const char* components;
    const char* field;
};

const Bad kBad[] = {
    {"unknown mesh", R"("MeshRenderer": { "mesh": "Teapot" })", "MeshRenderer.mesh"},
    {"unknown material", R"("MeshRenderer": { "material": "Marble" })", "MeshRenderer.material"},
    {"unknown clip", R"("AudioSource": { "clip": "NoSuchClip" })", "AudioSource.clip"},
    {"unknown controller", R"("Animator": { "controller": "NoSuchController" })", "Animator.controller"},
    {"unknown light type", R"("Light": { "type": "Laser" })", "Light.type"},
    {"NaN field of view", R"("Camera": { "field_of_view": "NaN" })", "Camera.field_of_view"},
};

TEST_F(PresentationFieldsTest, UnknownAssetNamesFailAtLoad) {
    for (const Bad& b : kBad) {
        SCOPED_TRACE(b.what);
        // The opening text leaves four brackets to close, and the ending closes them in turn:
        // components, Thing, the list and the file.
        auto path = dir.write("bad.json", std::string(R"({"objects":[{"name":"Thing","components":{)") + b.components + "}}]}");
        std::string message;
        try {
            // Nothing loads the scene afterwards, so the unknown name has to be found during
            // registration. If nothing is thrown, the message stays empty and the searches below
            // fail.
            pf::register_layout_scene(game, "Bad", path);
        } catch (const pf::ContentError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find("bad.json"), std::string::npos) << message;
        EXPECT_NE(message.find("\"Thing\""), std::string::npos) << message;
        EXPECT_NE(message.find(std::string("\"") + b.field + "\""), std::string::npos) << message;
    }
}

TEST_F(PresentationFieldsTest, UnknownPrimitiveFails) {
    auto path = dir.write("prim.json", R"({"objects":[{"name":"Blob","primitive":"Teapot"}]})");
    // Validation alone must refuse the shape, before any object is built. Cube and Sphere pass in
    // the test above.
    EXPECT_THROW(pf::validate_layout(game, path), pf::ContentError);
}

}  // namespace
