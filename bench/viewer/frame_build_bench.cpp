// CPU cost of preparing one frame for the viewer: walking the presentation models and building the
// instance and draw lists (no GL). A scene of 5,000 grey-box objects of four meshes and five
// materials, one camera, one directional light, and 20 UI texts on a canvas.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/input/input.hpp"

#include "platform/core/game.hpp"
#include "platform/render/assets.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/ui.hpp"
#include "platform/viewer/frame_builder.hpp"

namespace {

constexpr int kObjects = 5000;
constexpr int kTexts = 20;

// The game with everything the builder has to walk, made once per run. The constructor ends with a
// stepped frame, so a finished Scene can be handed to the builder as it is.
struct Scene {
    pf::Game game;
    Scene() {
        auto& assets = game.system<pf::Assets>();
        const char* meshes[] = {"Cube", "Sphere", "Cylinder", "Capsule"};
        // Five materials shared by all the boxes. As 4 and 5 have no common factor, i % 4 and i %
        // 5 below give 20 mesh and material pairs of 250 boxes each, and neighbouring boxes differ
        // in both.
        pf::MaterialRef mats[5];
        for (int i = 0; i < 5; ++i)
            mats[i] = assets.define_material(pf::Material("Grey" + std::to_string(i),
                                                          {0.3f + 0.1f * i, 0.5f, 0.6f, 1.0f}));
        pf::Object* cam = game.create_object("Main Camera");
        cam->set_position({0.0f, 30.0f, -60.0f});
        cam->set_euler({20.0f, 0.0f, 0.0f});
        cam->add_component<pf::Camera>();
        pf::Object* sun = game.create_object("Sun");
        sun->set_euler({50.0f, 30.0f, 0.0f});
        sun->add_component<pf::Light>()->type = pf::Light::Type::Directional;
        for (int i = 0; i < kObjects; ++i) {
            pf::Object* o = game.create_object("Box" + std::to_string(i));
            // Rows of 100 boxes, 2 apart: the last, i = 4999, stands at x = 99 * 2 - 100 = 98 and
            // z = 49 * 2 = 98.
            o->set_position({static_cast<float>(i % 100) * 2.0f - 100.0f, 0.0f, static_cast<float>(i / 100) * 2.0f});
            o->set_euler({0.0f, static_cast<float>(i * 7 % 360), 0.0f});
            auto* r = o->add_component<pf::MeshRenderer>();
            r->set_mesh(assets.mesh(meshes[i % 4]));
            r->set_shared_material(mats[i % 5]);
        }
        // A head-up display of 20 texts, half of them with markup.
        pf::register_ui_types();
        // Keep this equal to the size passed to build() below. It has the same 16:9 shape as the
        // canvas reference, 1.5 times as large.
        game.system<pf::Input>().set_screen_size(1920.0f, 1080.0f);
        pf::Object* hud = game.create_object("HUD");
        hud->add_component<pf::Canvas>()->reference_resolution = {1280.0f, 720.0f};
        hud->add_component<pf::RectTransform>();
        for (int i = 0; i < kTexts; ++i) {
            pf::Object* o = game.create_object("Text" + std::to_string(i), hud);
            auto* rt = o->add_component<pf::RectTransform>();
            rt->anchor_min = rt->anchor_max = {0.0f, 1.0f};
            rt->pivot = {0.0f, 1.0f};
            // Four columns and five rows from the top left corner, so y goes negative downwards: i
            // = 19 lands at x = 20 + 900 = 920, y = -20 - 160 = -180, and its right edge, 1200,
            // still fits the reference width.
            rt->anchored_position = {20.0f + 300.0f * static_cast<float>(i % 4), -20.0f - 40.0f * static_cast<float>(i / 4)};
            rt->size_delta = {280.0f, 36.0f};
            auto* t = o->add_component<pf::Text>();
            t->font_size = 24;
            // Set before the text, which reads it to choose the marked-up or the plain string.
            t->rich_text = i % 2 == 0;
            t->text = t->rich_text ? "Kills: <b>" + std::to_string(i * 17) + "</b> <color=#FF4020>x2</color>"
                                   : "Civilians " + std::to_string(i * 31);
        }
        game.step_frame();
    }
};

// The scene is not stepped inside the loop, so each iteration prepares the same frame. Builder and
// plan live across iterations, as anything they keep from one frame to the next is part of the
// cost measured.
void BM_PrepareFrame(benchmark::State& state) {
    Scene scene;
    pf::viewer::FrameBuilder builder;
    pf::viewer::FramePlan plan;
    for (auto _ : state) {
        builder.build(scene.game, 1920, 1080, plan);
        benchmark::DoNotOptimize(plan.instances.data());
    }
    // Sizes of the last plan built, printed so that a change in time can be told from a change in
    // the amount of work.
    state.counters["instances"] = static_cast<double>(plan.instances.size());
    state.counters["batches"] = static_cast<double>(plan.batches.size());
    state.counters["ui_items"] = static_cast<double>(plan.ui.size());
}
BENCHMARK(BM_PrepareFrame)->Unit(benchmark::kMillisecond);

}  // namespace
