// Templates and scenes by name: instantiating a template's tree, loading a scene (the old one ends
// first: its objects, calls and routines go).
#include <string>

#include "platform/core/game.hpp"
#include "platform/core/log.hpp"

namespace pf {

// ---------------------------------------------------------------- templates and scenes

void Game::register_template(std::string_view name, TemplateBuilder builder) {
    templates_[std::string(name)] = std::move(builder);
}

bool Game::has_template(std::string_view name) const { return templates_.find(name) != templates_.end(); }

Object* Game::instantiate(std::string_view name, const Vec3& position, const Quat& rotation, Object* parent) {
    return build_template(name, parent, &position, &rotation);
}

Object* Game::instantiate(std::string_view name, Object* parent) {
    return build_template(name, parent, nullptr, nullptr);
}

// Builds a template's tree in one batch; a given world pose is set before the created calls run.
Object* Game::build_template(std::string_view name, Object* parent, const Vec3* position, const Quat* rotation) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        log_once("template:" + std::string(name), "Unknown template \"" + std::string(name) + "\"");
        return nullptr;
    }
    begin_batch();
    Object* root = it->second(*this, parent);
    if (root && position) root->set_pose(*position, *rotation);
    end_batch();
    return root;
}

void Game::register_scene(std::string_view name, SceneBuilder builder) {
    scenes_[std::string(name)] = std::move(builder);
}

bool Game::has_scene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

void Game::load_scene(std::string_view name) {
    if (!has_scene(name)) {
        log_error("Unknown scene \"" + std::string(name) + "\"");
        return;
    }
    pending_scene_ = std::string(name);
}

bool Game::load_scene_now(std::string_view name) {
    if (!has_scene(name)) {
        log_error("Unknown scene \"" + std::string(name) + "\"");
        return false;
    }
    pending_scene_.clear();
    do_load(std::string(name));
    return true;
}

void Game::end_scene() {
    prefs_.commit();
    prefs_.flush();  // a scene load may wait for the disk; a frame does not
    for (std::size_t i = 0; i < system_order_.size(); ++i) system_order_[i]->scene_unloading();
    // Destroyed calls may create objects; a few passes clear those too.
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<Object*> rs;
        roots(rs);
        if (rs.empty()) break;
        std::vector<Id> ids;
        for (Object* o : rs) ids.push_back(o->id_);
        for (Id id : ids)
            if (Object* o = objects_.get(id)) destroy_now(o);
        compact_lists();
    }
    calls_.clear();
    routines_.clear();
    delayed_destroys_.clear();
    destroy_queue_.clear();
    component_destroy_queue_.clear();
    start_queue_.clear();
    index_.clear();
    changed_.clear();
    log_once_reset();
}

void Game::do_load(const std::string& name) {
    end_scene();
    active_scene_ = name;
    auto it = scenes_.find(name);
    begin_batch();
    it->second(*this);
    end_batch();
    for (std::size_t i = 0; i < system_order_.size(); ++i) system_order_[i]->scene_loaded();
}

}  // namespace pf
