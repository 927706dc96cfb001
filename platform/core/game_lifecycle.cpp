// Components' lifecycle: created, enabled, disabled and destroyed calls, batches that hold them back
// while a tree is built, and destroy requests applied at the end of the frame.
#include <algorithm>

#include "platform/core/game.hpp"

namespace pf {

// ---------------------------------------------------------------- components and lifecycle

void Game::component_added(Object& o, Component& c) {
    c.id_ = components_.issue(&c);
    c.serial_ = next_serial_++;
    all_components_.push_back(&c);
    const TypeInfo* t = c.type_;
    if (!t || t->has_physics_step) physics_list_.push_back(&c);
    if (!t || t->has_frame) frame_list_.push_back(&c);
    if (in_batch()) {
        batch_components_.push_back(c.id_);
        return;
    }
    if (o.active()) {
        c.created_ = true;
        c.on_create();
        if (c.enabled_ && o.active() && !c.removed_) call_enable(c);
    }
}

void Game::call_enable(Component& c) {
    if (c.enabled_called_) return;
    c.enabled_called_ = true;
    c.on_enable();
    if (!c.started_ && !c.start_queued_) {
        c.start_queued_ = true;
        start_queue_.push_back(&c);
    }
}

void Game::call_disable(Component& c) {
    if (!c.enabled_called_) return;
    c.enabled_called_ = false;
    c.on_disable();
}

void Game::end_timed_of(Component& c) {
    calls_.cancel(c, nullptr);
    if (c.routine_count_ > 0) routines_.stop_all_of(c);
}

void Game::activation_changed(Object& o, bool now_active) {
    if (now_active) {
        if (in_batch()) return;  // end_batch runs the calls for the whole tree
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (c.removed_) continue;
            if (!c.created_) {
                c.created_ = true;
                c.on_create();
            }
            if (c.enabled_ && o.active() && !c.removed_) call_enable(c);
        }
    } else {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            call_disable(c);
            end_timed_of(c);
        }
    }
}

void Game::component_enable_changed(Component& c) {
    if (c.removed_ || !c.object_->active() || !c.created_) return;
    if (c.enabled_)
        call_enable(c);
    else
        call_disable(c);  // deferred calls and routines survive a disable
}

void Game::begin_batch() { ++batch_depth_; }

void Game::end_batch() {
    if (batch_depth_ == 0) return;
    if (--batch_depth_ > 0) return;
    // The calls below may build more templates (a batch of their own): this batch's list moves to
    // a spare one, and spares are kept with their capacity, so building allocates no lists.
    std::vector<Id> ids;
    if (!spare_batch_lists_.empty()) {
        ids.swap(spare_batch_lists_.back());
        spare_batch_lists_.pop_back();
    }
    ids.swap(batch_components_);
    // Created calls first for the whole tree, so each can find the others; then enabled calls.
    for (Id id : ids) {
        Component* c = components_.get(id);
        if (!c || c->removed_ || c->created_ || !c->object_->active()) continue;
        c->created_ = true;
        c->on_create();
    }
    for (Id id : ids) {
        Component* c = components_.get(id);
        if (!c || c->removed_ || !c->created_ || !c->enabled_ || !c->object_->active()) continue;
        call_enable(*c);
    }
    ids.clear();
    spare_batch_lists_.push_back(std::move(ids));
}

void Game::destroy(Object* obj, double delay) {
    if (!obj || obj->destroy_requested_) return;
    if (delay > 0.0) {
        delayed_destroys_.push_back({time_.time + delay, obj->id_});
        return;
    }
    obj->destroy_requested_ = true;
    destroy_queue_.push_back(obj->id_);
}

void Game::destroy(Component* c) {
    if (!c || c->removed_) return;
    component_destroy_queue_.push_back(c->id_);
}

void Game::destroy_now(Object* obj) {
    // Children first, so a parent's destroyed call finds its tree still standing above it.
    while (!obj->children_.empty()) destroy_now(obj->children_.back());
    for (auto& cp : obj->components_) {
        Component& c = *cp;
        if (c.removed_) continue;
        call_disable(c);
        end_timed_of(c);
    }
    for (auto& cp : obj->components_) {
        Component& c = *cp;
        if (c.removed_) continue;
        c.removed_ = true;
        if (c.created_) c.on_destroy();
        end_timed_of(c);  // anything the destroyed call started
        components_.retire(c.id_);
    }
    index_.remove(*obj);
    if (obj->parent_) {
        auto& sib = obj->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), obj), sib.end());
        obj->parent_ = nullptr;
        hierarchy_changed();
    }
    obj->in_game_ = false;
    obj->active_ = false;
    Id id = obj->id_;
    objects_.retire(id);
    graveyard_.push_back(std::move(owned_[id.index]));
    lists_dirty_ = true;
}

void Game::compact_lists() {
    if (!lists_dirty_) return;
    auto gone = [](Component* c) { return c == nullptr || c->removed_; };
    std::erase_if(all_components_, gone);
    std::erase_if(physics_list_, gone);
    std::erase_if(frame_list_, gone);
    std::erase_if(start_queue_, gone);
    lists_dirty_ = false;
    graveyard_.clear();
    component_graveyard_.clear();
}

void Game::remove_destroyed() {
    if (!delayed_destroys_.empty()) {
        for (auto it = delayed_destroys_.begin(); it != delayed_destroys_.end();) {
            if (it->due <= time_.time + Time::kTimeSlack) {
                if (Object* o = objects_.get(it->obj); o && !o->destroy_requested_) {
                    o->destroy_requested_ = true;
                    destroy_queue_.push_back(o->id_);
                }
                it = delayed_destroys_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Destroyed calls may request more destroys; those go in this same pass.
    while (!destroy_queue_.empty() || !component_destroy_queue_.empty()) {
        std::vector<Id> comps;
        comps.swap(component_destroy_queue_);
        for (Id id : comps) {
            Component* c = components_.get(id);
            if (!c || c->removed_) continue;
            call_disable(*c);
            end_timed_of(*c);
            c->removed_ = true;
            if (c->created_) c->on_destroy();
            end_timed_of(*c);
            components_.retire(id);
            auto& list = c->object_->components_;
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->get() == c) {
                    component_graveyard_.push_back(std::move(*it));
                    list.erase(it);
                    break;
                }
            lists_dirty_ = true;
        }
        std::vector<Id> objs;
        objs.swap(destroy_queue_);
        for (Id id : objs)
            if (Object* o = objects_.get(id)) destroy_now(o);
    }
    compact_lists();
}

}  // namespace pf
