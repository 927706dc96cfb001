// Frame plans built from the presentation models (no GL): batching, cameras, unlit geometry, UI.
#include <gtest/gtest.h>

#include "platform/core/game.hpp"
#include "platform/input/input.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/render/assets.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/ui/ui.hpp"
#include "platform/viewer/frame_builder.hpp"

namespace {

using pf::viewer::FramePlan;
using pf::viewer::UiItem;

// Holds a game with one camera, and a builder that turns its current state into plan. Tests set up
// objects, call build and read the plan, without stepping the game.
class FrameBuilderTest : public ::testing::Test {
protected:
    FrameBuilderTest() {
        // Screen and input get the same size that build passes to the builder, so pixel values in
        // the tests refer to 800 x 600.
        game.system<pf::Screen>().set_size(800, 600);
        game.system<pf::Input>().set_screen_size(800.0f, 600.0f);
        // Left at the origin it looks along +z: a label at z 10 is seen, one at z -10 is behind
        // it.
        camera = game.create_object("Main Camera")->add_component<pf::Camera>();
    }
    // Adds a renderer whose mesh is fetched by name from the game's assets. Shapes with the same
    // mesh name share geometry, which is what lets them share a batch.
    pf::MeshRenderer* shape(const char* name, const char* mesh, pf::Vec3 pos, pf::Color color = pf::Color::white(),
                            int queue = 2000) {
        pf::Object* o = game.create_object(name);
        o->set_position(pos);
        auto* r = o->add_component<pf::MeshRenderer>();
        r->set_mesh(game.system<pf::Assets>().mesh(mesh));
        r->material().color = color;
        r->material().render_queue = queue;
        return r;
    }
    // Replaces what plan held before: the line test builds repeatedly, and its vertex count grows
    // just by what was added to the game.
    void build() { builder.build(game, 800, 600, plan); }

    pf::Game game;
    pf::Camera* camera = nullptr;
    pf::viewer::FrameBuilder builder;
    FramePlan plan;
};

// Seven shapes, two of them hidden, give five instances in three batches. The glass cube is
// created before the second sphere but must come last and apart from the other cubes, as blended
// geometry is drawn after opaque.
TEST_F(FrameBuilderTest, EqualMeshesAreOneInstancedBatchAndHiddenOnesAreLeftOut) {
    shape("A", "Cube", {0, 0, 5}, pf::Color::red());
    shape("B", "Cube", {1, 0, 5}, pf::Color::green());
    // Hidden in two ways: here the whole object is inactive, on the next line just the renderer is
    // disabled.
    shape("Hidden", "Cube", {2, 0, 5})->object().set_active(false);
    shape("Off", "Cube", {3, 0, 5})->set_enabled(false);
    shape("S1", "Sphere", {0, 1, 5});
    shape("Glass", "Cube", {0, 2, 5}, {1, 1, 1, 0.5f}, 3000);
    shape("S2", "Sphere", {1, 1, 5}, pf::Color::blue());
    build();

    ASSERT_EQ(plan.batches.size(), 3u);
    struct Expect {
        std::size_t count;
        bool transparent;
    };
    const Expect expect[] = {{2, false}, {2, false}, {1, true}};  // cubes, spheres, then the blended cube
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(plan.batches[i].count, expect[i].count) << i;
        EXPECT_EQ(plan.batches[i].transparent, expect[i].transparent) << i;
    }
    // Batches refer to the shared mesh itself, so pointers are compared, not vertex data.
    EXPECT_EQ(plan.batches[0].geometry.owner.get(), game.system<pf::Assets>().mesh("Cube").get());
    EXPECT_EQ(plan.instances.size(), 5u);
    // Instances carry the object's world matrix and its material colour, in creation order.
    const auto& first = plan.instances[plan.batches[0].first];
    EXPECT_EQ(first.model, game.find("A")->world_matrix());
    EXPECT_EQ(first.color, pf::Vec4(1, 0, 0, 1));
    EXPECT_EQ(plan.instances[plan.batches[0].first + 1].color, pf::Vec4(0, 1, 0, 1));
    // Colour is held per instance, so a white and a blue sphere still fit in one batch.
    EXPECT_EQ(plan.instances[plan.batches[1].first + 1].color, pf::Vec4(0, 0, 1, 1));
}

// Passes follow camera depth, not creation order: the inset at -1 comes before the main camera at
// 5. The disabled third camera gets no pass.
TEST_F(FrameBuilderTest, CamerasInDepthOrderWithTheirViewportsAndTheSun) {
    camera->depth = 5.0f;
    auto* inset = game.create_object("Inset")->add_component<pf::Camera>();
    inset->depth = -1.0f;
    // Viewports are fractions of the screen: 0.5 of 800 x 600 gives x 400, width 400 and height
    // 300.
    inset->viewport = {0.5f, 0.0f, 0.5f, 0.5f};
    inset->background = {0.1f, 0.2f, 0.3f, 1.0f};
    game.create_object("Off")->add_component<pf::Camera>()->set_enabled(false);
    pf::Object* sun = game.create_object("Sun");
    sun->set_euler({90.0f, 0.0f, 0.0f});  // shining straight down
    auto* light = sun->add_component<pf::Light>();
    light->type = pf::Light::Type::Directional;
    light->intensity = 2.0f;
    build();

    ASSERT_EQ(plan.passes.size(), 2u);
    const auto& a = plan.passes[0];
    EXPECT_EQ(a.viewport.x, 400);
    EXPECT_EQ(a.viewport.y, 0);
    EXPECT_EQ(a.viewport.w, 400);
    EXPECT_EQ(a.viewport.h, 300);
    EXPECT_EQ(a.background, pf::Vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(a.view, inset->view_matrix());
    EXPECT_EQ(plan.passes[1].viewport.w, 800);
    EXPECT_EQ(plan.passes[1].projection, camera->projection_matrix());
    EXPECT_NEAR(a.light_direction.y, -1.0f, 1e-5f);
    // The intensity is already multiplied into the colour, hence 2 in every channel.
    EXPECT_EQ(a.light_color, pf::Vec3(2.0f));
    // The range must not be empty even though this test sets up no fog.
    EXPECT_LT(a.fog_start, a.fog_end);
}

// Checks how many unlit vertices a pass gets, at six per quad, and how a line's width and colour
// run from its first point to its last.
TEST_F(FrameBuilderTest, LinesTrailsParticlesAndSpritesBecomeUnlitTriangles) {
    // Moves the camera back so that the line at z 0 lies in front of it.
    camera->object().set_position({0, 0, -10});
    auto* line = game.create_object("Line")->add_component<pf::LineRenderer>();
    line->set_positions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    line->start_width = 0.2f;
    line->end_width = 0.6f;
    line->start_color = pf::Color::red();
    line->end_color = pf::Color::blue();
    build();
    ASSERT_EQ(plan.passes.size(), 1u);
    ASSERT_EQ(plan.passes[0].unlit_count, 12u);  // two segments, two triangles each
    const auto& v = plan.unlit;
    EXPECT_EQ(v[0].color, pf::Vec4(1, 0, 0, 1));
    // Relies on the builder's vertex order: 0 and 1 are the two edges at the first point, while 6
    // to 11 belong to the second segment, with 8 and 11 at the line's end.
    EXPECT_NEAR(glm::length(v[0].position - v[1].position), 0.2f, 1e-5f);  // start width across the line
    EXPECT_NEAR(glm::length(v[8].position - v[11].position), 0.6f, 1e-5f);  // end width at the last point
    EXPECT_EQ(v[8].color, pf::Vec4(0, 0, 1, 1));

    // A sprite without a picture draws nothing; with one, a quad. Particles: one quad each.
    auto* sprite = game.create_object("Sprite")->add_component<pf::SpriteRenderer>();
    build();
    EXPECT_EQ(plan.passes[0].unlit_count, 12u);
    sprite->sprite = "Flare";
    auto* ps = game.create_object("Sparks")->add_component<pf::ParticleSystem>();
    // With automatic play and emission off, the three particles emitted by hand are the only ones
    // to count.
    ps->play_on_awake = false;
    ps->emission_rate = 0.0f;
    ps->emit(3);
    build();
    // 12 for the line, 6 for the sprite and 18 for the particles make 36.
    EXPECT_EQ(plan.passes[0].unlit_count, 12u + 6u + 3u * 6u);
}

// An 800 x 600 screen over a 400 x 300 reference scales the canvas by 2, so the element at (10,
// 20) sized 100 x 50 becomes (20, 40) sized 200 x 100 in pixels.
TEST_F(FrameBuilderTest, CanvasItemsScaleWithTheScreenAndKeepFadesAndFills) {
    pf::register_ui_types();
    pf::Object* hud = game.create_object("HUD");
    auto* canvas = hud->add_component<pf::Canvas>();
    canvas->reference_resolution = {400.0f, 300.0f};  // the screen is twice as large
    hud->add_component<pf::RectTransform>();
    // Anchors and pivot at the lower-left corner make anchored_position the element's own corner,
    // so the expected pixels are plain products.
    auto element = [&](const char* name) {
        pf::Object* o = game.create_object(name, hud);
        auto* rt = o->add_component<pf::RectTransform>();
        rt->anchor_min = rt->anchor_max = {0.0f, 0.0f};
        rt->pivot = {0.0f, 0.0f};
        rt->anchored_position = {10.0f, 20.0f};
        rt->size_delta = {100.0f, 50.0f};
        return o;
    };
    auto* bar = element("Bar")->add_component<pf::Image>();
    bar->type = pf::Image::Type::Filled;
    bar->fill_method = pf::Image::FillMethod::Vertical;
    bar->fill_amount = 0.25f;
    auto* label = element("Label")->add_component<pf::Text>();
    label->text = "<b>A</b> <color=#FF0000>B</color>";
    label->rich_text = true;
    label->font_size = 20;
    label->color = {1, 1, 1, 1};
    // The fade is kept apart from the label's colour, whose alpha stays 1; the plan has to
    // multiply the two.
    label->set_alpha(0.5f);
    label->alignment = pf::TextAlign::MiddleRight;
    element("Hidden")->add_component<pf::Image>()->set_enabled(false);
    build();

    ASSERT_EQ(plan.ui.size(), 2u);
    const UiItem& r = plan.ui[0];
    EXPECT_EQ(r.kind, UiItem::Kind::Rect);
    EXPECT_FLOAT_EQ(r.x, 20.0f);
    EXPECT_FLOAT_EQ(r.y, 40.0f);
    EXPECT_FLOAT_EQ(r.w, 200.0f);
    EXPECT_FLOAT_EQ(r.h, 100.0f);
    // The rectangle keeps its full size and the fill goes along as a fraction, leaving the cut to
    // whoever draws it.
    EXPECT_FLOAT_EQ(r.fill, 0.25f);
    EXPECT_EQ(r.fill_method, UiItem::Fill::Vertical);

    const UiItem& t = plan.ui[1];
    EXPECT_EQ(t.kind, UiItem::Kind::Text);
    EXPECT_EQ(t.halign, pf::viewer::HAlign::Right);
    EXPECT_EQ(t.valign, pf::viewer::VAlign::Middle);
    // The space between the two tags is a run of its own, which puts "B" at first_run + 2.
    ASSERT_EQ(t.run_count, 3u);
    const auto& bold = plan.runs[t.first_run];
    EXPECT_EQ(bold.text, "A");
    EXPECT_TRUE(bold.bold);
    EXPECT_FLOAT_EQ(bold.size, 40.0f);  // font size 20 on a canvas scaled by 2
    EXPECT_FLOAT_EQ(bold.color.w, 0.5f);
    const auto& red = plan.runs[t.first_run + 2];
    EXPECT_EQ(red.text, "B");
    EXPECT_EQ(red.color, pf::Vec4(1, 0, 0, 0.5f));  // the markup colour keeps the fade
}

// A label straight ahead of the camera lands at the middle of the screen, 400 x 300, as a text
// item in pixels.
TEST_F(FrameBuilderTest, WorldLabelsAreScreenTextAtTheirProjectedPoint) {
    auto* label = game.create_object("Label")->add_component<pf::TextMesh>();
    label->object().set_position({0, 0, 10});
    label->text = "HELLO";
    // The expected size assumes the camera's default 60 degree view: at distance 10 it sees 2 * 10
    // * tan(30°) = 11.55 units of height, so one unit takes 600 / 11.55, about 52 pixels.
    label->character_size = 1.0f;
    auto* behind = game.create_object("Behind")->add_component<pf::TextMesh>();
    // Dividing by a negative depth would project this point onto the screen's middle as well, so
    // labels behind the camera have to be dropped explicitly.
    behind->object().set_position({0, 0, -10});
    behind->text = "NO";
    build();
    ASSERT_EQ(plan.ui.size(), 1u);
    const UiItem& t = plan.ui[0];
    EXPECT_NEAR(t.x, 400.0f, 0.5f);
    EXPECT_NEAR(t.y, 300.0f, 0.5f);
    EXPECT_EQ(plan.runs[t.first_run].text, "HELLO");
    // One world unit at 10 units with a 60 degree view on 600 pixels.
    EXPECT_NEAR(plan.runs[t.first_run].size, 600.0f / (2.0f * std::tan(glm::radians(30.0f)) * 10.0f), 0.01f);
}

}  // namespace
