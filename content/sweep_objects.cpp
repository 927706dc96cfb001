/*
 * Attaches trigger volumes to the bomber, registers the target-line templates and places the
 * trigger at the end of the map. The sweep volume's spawner refers to the target lines by template
 * name, so those templates must be registered before it creates one. The run-points volume is
 * added by a separate call, and the map end is independent of the bomber.
 */
#include "content/sweep_objects.hpp"

#include <string>

#include "aircraft/AnroidMoveArrowcontrol.hpp"
#include "contract/SceneContract.hpp"
#include "level/DeleteGBJOnEnter.hpp"
#include "level/SpawnerControl.hpp"
#include "level/TargetLineSetting.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/renderer.hpp"

namespace content {

namespace n = sweep_names;

namespace {

// A trigger box that moves with the bomber: its own kinematic body, so its events reach it alone.
pf::Object* volume(pf::Game& game, std::string_view name, pf::Object& bomber, const pf::Vec3& offset) {
    pf::Object* o = game.create_object(name, &bomber);
    o->set_local_position(offset);
    o->set_layer(::layer_index(layer::Ignore_Raycast));
    o->add_component<pf::BoxCollider>(kVolumeSize)->set_trigger(true);
    auto* body = o->add_component<pf::RigidBody>();
    // Kinematic and free of gravity, so the box keeps its offset from the bomber and does not fall
    // away.
    body->set_kinematic(true);
    body->set_use_gravity(false);
    return o;
}

struct LineLook {
    std::string_view name;
    pf::Color colour;
    std::string_view marker_mesh;
    float marker_size;
};
constexpr LineLook kLines[] = {
    {n::TargetLineCircle, pf::Color{0.2f, 0.9f, 0.3f, 1.0f}, "Sphere", 6.0f},
    {n::TargetLineSquare, pf::Color{1.0f, 0.2f, 0.2f, 1.0f}, "Cube", 6.0f},
    {n::TargetLineSquareBig, pf::Color{1.0f, 0.5f, 0.1f, 1.0f}, "Cube", 18.0f},
};

// Builds a two-point line with a marker as its child, then links both to TargetLineSetting. The
// end points are not set here.
pf::Object* build_line(pf::Game& game, pf::Object* parent, const LineLook& look) {
    pf::Object* o = game.create_object(look.name, parent);
    o->set_tag(tag::TargetLines);
    auto* line = o->add_component<pf::LineRenderer>();
    line->set_position_count(2);
    line->start_width = 0.6f;
    line->end_width = 0.6f;
    line->start_color = look.colour;
    line->end_color = look.colour;
    pf::Object* marker = game.create_object(n::TargetCircle, o);
    marker->set_local_scale(pf::Vec3(look.marker_size));
    marker->add_component<pf::MeshRenderer>()->set_mesh(look.marker_mesh);
    auto* setting = o->add_component<TargetLineSetting>();
    setting->Line = line;
    setting->TargetCircle = marker;
    return o;
}

}  // namespace

void register_target_line_templates(pf::Game& game) {
    // The callback keeps a reference to the row, which stays valid because kLines has static
    // lifetime; a local table would leave it dangling.
    for (const LineLook& look : kLines)
        game.register_template(look.name, [&look](pf::Game& g, pf::Object* parent) { return build_line(g, parent, look); });
}

void build_sweep_objects(pf::Game& game, pf::Object& bomber) {
    // The map's end stops the bomber through its flight controller.
    if (!bomber.get_component<AnroidMoveArrowcontrol>()) bomber.add_component<AnroidMoveArrowcontrol>()->speed = 1.0f;

    pf::Object* sweep = volume(game, n::SweepVolume, bomber, kSweepOffset);
    auto* spawner = sweep->add_component<SpawnerControl>();
    // Template names, not objects: they must match the names in kLines.
    spawner->TargetLineCircle = {std::string(n::TargetLineCircle)};
    spawner->TargetLineSquare = {std::string(n::TargetLineSquare)};
    spawner->TargetLineSquareBig = {std::string(n::TargetLineSquareBig)};
    volume(game, n::CleanUpVolume, bomber, kCleanUpOffset)->add_component<DeleteGBJOnEnter>();

    game.create_object(obj::LINEspawn, &bomber)->set_local_position({0.0f, -2.0f, 4.0f});
}

void add_run_points_volume(pf::Game& game, pf::Object& bomber) {
    // The tag is what tells this volume apart; no behaviour component is added to it.
    volume(game, n::RunPointsVolume, bomber, kRunPointsOffset)->set_tag(tag::RunPoints);
}

void build_map_end(pf::Game& game) {
    // Created without a parent and placed in world space, so it stays put while the bomber flies
    // towards it.
    pf::Object* end = game.create_object(n::END);
    end->set_tag(tag::END);
    end->set_position(kMapEndPosition);
    end->add_component<pf::BoxCollider>(kMapEndSize)->set_trigger(true);
}

}  // namespace content
