#include "content/content.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/AircraftTypes.hpp"
#include "content/air_traffic.hpp"
#include "content/DemoControl.hpp"
#include "content/DemoPresentation.hpp"
#include "content/area2.hpp"
#include "content/key_bindings.hpp"
#include "content/level_objects.hpp"
#include "content/menu_office.hpp"
#include "content/people_templates.hpp"
#include "content/structure_templates.hpp"
#include "content/vehicle_templates.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/DestructionTypes.hpp"
#include "level/LevelTypes.hpp"
#include "world/WorldTypes.hpp"
#include "menu/MenuTypes.hpp"
#include "platform/anim/clip.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/render/assets.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/layout.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/physics_fields.hpp"
#include "platform/scene/presentation_fields.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/video/video_player.hpp"

namespace content {

namespace {
// Layers that meet only the layers listed (every other two layers meet): the guns' ranges that fire
// at the bomber alone meet its sighting trigger and the sweep's volumes, which wake and clear them.
struct LayerReach {
    std::string_view layer;
    std::array<std::string_view, 2> meets;
};
constexpr LayerReach kLayerReach[] = {
    {layer::GunRange, {layer::GunSight, layer::Ignore_Raycast}},
    {layer::GunSight, {layer::GunRange, ""}},
};
}  // namespace

void set_layer_collisions(pf::Physics& physics) {
    for (const LayerReach& r : kLayerReach) {
        const int a = ::layer_index(r.layer);
        for (std::size_t b = 0; b < ::kLayerNames.size(); ++b) {
            const bool meets = !::kLayerNames[b].empty() &&
                               std::find(r.meets.begin(), r.meets.end(), ::kLayerNames[b]) != r.meets.end();
            physics.set_layer_collision(a, static_cast<int>(b), meets);
        }
    }
}

void register_types() {
    for (std::size_t i = 0; i < ::kLayerNames.size(); ++i)
        if (!::kLayerNames[i].empty()) pf::set_layer_name(static_cast<int>(i), ::kLayerNames[i]);
    pf::set_sorting_layers({"Default", ::ui::Smoke10});

    pf::register_ui_types();
    pf::register_presentation_fields();
    pf::register_physics_fields();
    register_demo_animations();
    register_level_types();
    register_aircraft_types();
    register_destruction_types();
    register_menu_types();
    register_world_types();
    pf::register_type<DemoControl>("DemoControl");
    pf::register_type<DemoSpin>("DemoSpin");
}

namespace {
// A crate with a lid, built in code.
pf::Object* build_demo_crate(pf::Game& game, pf::Object* parent) {
    auto& assets = game.system<pf::Assets>();
    if (!assets.has_material("DemoCrate")) assets.define_material(pf::Material("DemoCrate", {0.62f, 0.45f, 0.25f, 1.0f}));
    if (!assets.has_material("DemoLid")) assets.define_material(pf::Material("DemoLid", {0.42f, 0.30f, 0.16f, 1.0f}));
    pf::Object* crate = game.create_object("Crate", parent);
    crate->set_tag(::tag::SimpleObj);
    auto* body = crate->add_component<pf::MeshRenderer>();
    body->set_mesh("Cube");
    body->set_shared_material(assets.material("DemoCrate"));
    pf::Object* lid = game.create_object("Lid", crate);
    lid->set_local_position({0.0f, 0.55f, 0.0f});
    lid->set_local_scale({1.0f, 0.1f, 1.0f});
    auto* top = lid->add_component<pf::MeshRenderer>();
    top->set_mesh("Cube");
    top->set_shared_material(assets.material("DemoLid"));
    return crate;
}
}  // namespace

namespace {
// Clip tables and animation controllers that layout files name.
void register_assets() {
    std::string error;
    if (!pf::load_clip_table(pf::content_path("audio/clips.json"), &error)) throw pf::ContentError(error);
    if (!pf::load_video_table(pf::content_path("video/clips.json"), &error)) throw pf::ContentError(error);

    // The demo's spinning bar bobs up and down.
    pf::AnimatorController bob;
    bob.default_state = "Bob";
    bob.states = {{.name = "Bob",
                   .length = 2.0f,
                   .loop = true,
                   .tracks = {{.path = "",
                               .property = pf::TrackProperty::Position,
                               .keys = {{0.0f, {0.0f, 1.0f, 8.0f}}, {1.0f, {0.0f, 1.5f, 8.0f}}, {2.0f, {0.0f, 1.0f, 8.0f}}}}}}};
    pf::register_animator_controller("DemoBob", bob);
}
}  // namespace

namespace {

// Every file in content/templates/ is a template named like the file (without ".json"), read in
// name order: a file may use the code templates and the files before it.
void register_template_files(pf::Game& game) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(pf::content_path("templates"), ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) throw pf::ContentError(pf::content_path("templates").string() + ": " + ec.message());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) pf::register_layout_template(game, f.stem().string(), f);
}

}  // namespace

void register_all(pf::Game& game) {
    register_types();
    set_layer_collisions(game.system<pf::Physics>());
    register_assets();
    register_menu_assets(game);
    // Templates first: layout files name them.
    game.register_template("DemoCrate", build_demo_crate);
    register_level_templates(game);
    register_structure_templates(game);
    register_vehicle_templates(game);
    register_people_templates(game);
    register_air_traffic(game);
    register_template_files(game);
    // Scenes. "AREA2" has its map; the other level scenes are the level objects alone until theirs exist.
    pf::register_layout_scene(game, kDemoScene, pf::content_path("scenes/demo.json"));
    for (const ::scene::LevelScene& level : ::scene::kLevelScenes)
        if (level.name != ::scene::AREA2) register_level_scene(game, level.name);
    register_area2(game);
    register_menu_scenes(game);
    bind_play_keys(game);
}

}  // namespace content
