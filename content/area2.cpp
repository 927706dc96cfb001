#include "content/area2.hpp"

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "aircraft/BomberWeaponControl.hpp"
#include "content/aircraft_objects.hpp"
#include "content/level_objects.hpp"
#include "content/sweep_objects.hpp"
#include "content/weapon_objects.hpp"
#include "contract/SceneContract.hpp"
#include "platform/anim/clip.hpp"
#include "platform/core/game.hpp"
#include "platform/scene/layout.hpp"

namespace content {

namespace {

void build_area2(pf::Game& game) {
    build_level_objects(game, /*with_stand_in_map=*/false);
    const std::vector<pf::Object*> map = pf::load_layout(game, pf::content_path(kArea2Layout));
    pf::Object* start = nullptr;
    for (pf::Object* o : map)
        if (o->name() == kBomberStartName) start = o;
    pf::Object* bomber = game.find(obj::BOMBERPLANE);
    if (!start || !bomber) return;  // checked when the file was registered
    bomber->set_position(start->position());
    bomber->set_rotation(start->rotation());
    add_run_points_volume(game, *bomber);  // the FarBank airstrip's parked aircraft take off as it passes
    // Air traffic is released ahead of the bomber wherever it flies: the map gives the spawn point's
    // place relative to the bomber.
    if (pf::Object* spawn = game.find(obj::FlySpawnPoint)) spawn->set_parent(bomber, false);
    // The start point (its offset 0.7 s in moves the bomber) sits on the map's start line.
    if (pf::Object* point = game.find(aircraft_names::StartPoint)) point->set_parent(start, false);
    // The map's river colliders join the weapons bay's group, which switches them together.
    pf::Object* bay = game.find(obj::Bombdrop);
    auto* weapons = bay ? bay->get_component<BomberWeaponControl>() : nullptr;
    pf::Object* group = weapons ? weapons->RiverColliders.get() : nullptr;
    for (pf::Object* o : map) {
        if (o->name() != weapon_object_names::RiverColliders || o == group || !group) continue;
        while (o->child_count() > 0) o->child(0)->set_parent(group, true);
        game.destroy(o);
    }
}

// A spawned group's reveal: two seconds after the group is set out, its SpawnObjects shows what it
// holds back (the market's crowd).
void register_spawn_reveal() {
    if (pf::find_animator_controller(kSpawnRevealController)) return;
    pf::AnimatorController c;
    c.default_state = "Reveal";
    c.states = {{.name = "Reveal", .length = kSpawnRevealTime + 0.5f, .loop = false, .events = {{kSpawnRevealTime, "ShowObject"}}}};
    pf::register_animator_controller(kSpawnRevealController, std::move(c));
}

}  // namespace

void register_area2(pf::Game& game) {
    register_spawn_reveal();
    const auto path = pf::content_path(kArea2Layout);
    pf::validate_layout(game, path);
    // The map must say where the bomber starts: a root object of that name.
    std::ifstream in(path);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    bool has_start = false;
    if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array())
        for (const auto& o : doc["objects"])
            if (o.is_object() && o.value("name", std::string()) == kBomberStartName) has_start = true;
    if (!has_start)
        throw pf::ContentError(path.string() + ": no object \"" + std::string(kBomberStartName) +
                               "\" (where the bomber starts)");
    game.register_scene(scene::AREA2, build_area2);
}

}  // namespace content
