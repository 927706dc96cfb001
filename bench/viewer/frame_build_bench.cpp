// CPU cost of preparing one frame for the viewer: walking the presentation models and building the
// instance and draw lists (no GL). A scene of 5,000 grey-box objects of four meshes and five
// materials, one camera, one directional light, and 20 UI texts on a canvas.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/game.hpp"
#include "platform/render/assets.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/screen.hpp"
#include "platform/viewer/frame_builder.hpp"

namespace {

constexpr int kObjects = 5000;

struct Scene {
    pf::Game game;
    Scene() {
        auto& assets = game.system<pf::Assets>();
        const char* meshes[] = {"Cube", "Sphere", "Cylinder", "Capsule"};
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
            o->set_position({static_cast<float>(i % 100) * 2.0f - 100.0f, 0.0f, static_cast<float>(i / 100) * 2.0f});
            o->set_euler({0.0f, static_cast<float>(i * 7 % 360), 0.0f});
            auto* r = o->add_component<pf::MeshRenderer>();
            r->set_mesh(assets.mesh(meshes[i % 4]));
            r->set_shared_material(mats[i % 5]);
        }
        game.step_frame();
    }
};

void BM_PrepareFrame(benchmark::State& state) {
    Scene scene;
    pf::viewer::FrameBuilder builder;
    pf::viewer::FramePlan plan;
    for (auto _ : state) {
        builder.build(scene.game, 1920, 1080, plan);
        benchmark::DoNotOptimize(plan.instances.data());
    }
    state.counters["instances"] = static_cast<double>(plan.instances.size());
    state.counters["batches"] = static_cast<double>(plan.batches.size());
    state.counters["ui_items"] = static_cast<double>(plan.ui.size());
}
BENCHMARK(BM_PrepareFrame)->Unit(benchmark::kMillisecond);

}  // namespace
