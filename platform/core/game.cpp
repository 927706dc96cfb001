#include "platform/core/game.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"

namespace pf {

namespace {
constexpr double kTimeEps = 1e-9;

// The routine currently being resumed gets its game from its promise.
}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log_error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        log_error("Routine ended by an exception");
    }
}

void schedule_wait(Routine::Handle h, WaitRequest request) {
    Game* g = h.promise().game;
    if (g) g->wait_requested(h, std::move(request));
}

// ---------------------------------------------------------------- construction

Game::Game() { init(); }

Game::Game(const std::filesystem::path& prefs_file) {
    prefs_.open(prefs_file);
    init();
}

void Game::init() {}

Game::~Game() {
    end_scene();
    prefs_.commit();
    // Systems go in the reverse of their creation order; none is found while they go.
    systems_.clear();
    while (!system_order_.empty()) system_order_.pop_back();
}

void Game::set_time_scale(double scale) {
    if (!(scale > 0.0)) scale = 0.0;  // NaN and negatives stop time
    if (scale > 100.0) scale = 100.0;
    time_.scale = scale;
}

// ---------------------------------------------------------------- objects

Object* Game::create_object(std::string_view name, Object* parent) {
    auto owned = std::unique_ptr<Object>(new Object(*this, name));
    Object* o = owned.get();
    o->serial_ = next_serial_++;
    o->id_ = objects_.issue(o);
    if (owned_.size() <= o->id_.index) owned_.resize(o->id_.index + 1);
    owned_[o->id_.index] = std::move(owned);
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        o->active_ = parent->active_;
    }
    o->in_game_ = true;
    index_add(*o);
    return o;
}

namespace {
// Index lists are kept in creation order; each entry carries its object's serial, so finding a
// place reads only the list. A new object (the usual case) goes at the end.
bool by_serial(const IndexEntry& e, std::uint64_t serial) { return e.serial < serial; }
void insert_by_serial(std::vector<IndexEntry>& v, Object* o) {
    if (v.empty() || v.back().serial < o->serial()) {
        v.push_back({o->serial(), o});
        return;
    }
    v.insert(std::lower_bound(v.begin(), v.end(), o->serial(), by_serial), {o->serial(), o});
}
void erase_ptr(std::vector<IndexEntry>& v, Object* o) {
    auto it = std::lower_bound(v.begin(), v.end(), o->serial(), by_serial);
    if (it != v.end() && it->obj == o) v.erase(it);
}
}  // namespace

// Untagged objects (most of a scene) are left out of the tag index: nothing looks them up by tag
// in play, and retagging a destroyed part "Untagged" then costs no list insertion.
void Game::index_add(Object& o) {
    insert_by_serial(by_name_[o.name_], &o);
    if (o.tag_ != kUntagged) insert_by_serial(by_tag_[o.tag_], &o);
}

void Game::index_remove(Object& o) {
    if (auto it = by_name_.find(o.name_); it != by_name_.end()) {
        erase_ptr(it->second, &o);
        if (it->second.empty()) by_name_.erase(it);
    }
    if (o.tag_ == kUntagged) return;
    if (auto it = by_tag_.find(o.tag_); it != by_tag_.end()) erase_ptr(it->second, &o);
}

void Game::object_renamed(Object& o, std::string_view old_name) {
    if (auto it = by_name_.find(old_name); it != by_name_.end()) {
        erase_ptr(it->second, &o);
        if (it->second.empty()) by_name_.erase(it);
    }
    insert_by_serial(by_name_[o.name_], &o);
}

void Game::object_retagged(Object& o, TagId old_tag) {
    if (old_tag != kUntagged)
        if (auto it = by_tag_.find(old_tag); it != by_tag_.end()) erase_ptr(it->second, &o);
    if (o.tag_ != kUntagged) insert_by_serial(by_tag_[o.tag_], &o);
}

bool Game::found_untagged(const Object& o) {
    return o.in_game_ && o.tag_ == kUntagged && o.active_ && !o.destroy_requested_;
}

void Game::untagged_objects(std::vector<Object*>& out) const {
    const std::size_t from = out.size();
    for (const auto& o : owned_)
        if (o && found_untagged(*o)) out.push_back(o.get());
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(),
              [](const Object* a, const Object* b) { return a->serial_ < b->serial_; });
}

Object* Game::find(std::string_view name) const {
    auto it = by_name_.find(name);
    if (it != by_name_.end())
        for (const IndexEntry& e : it->second)
            if (e.obj->active_ && !e.obj->destroy_requested_) return e.obj;
    // "Parent/Child" paths.
    auto slash = name.find('/');
    if (slash != std::string_view::npos && slash > 0) {
        Object* root = find(name.substr(0, slash));
        if (root) {
            Object* c = root->find_child(name.substr(slash + 1));
            if (c && c->active_) return c;
        }
    }
    return nullptr;
}

Object* Game::find_with_tag(std::string_view tag) const {
    const TagId id = intern_tag(tag);
    if (id == kUntagged) {  // the first created, found in one pass
        Object* first = nullptr;
        for (const auto& o : owned_)
            if (o && found_untagged(*o) && (!first || o->serial_ < first->serial_)) first = o.get();
        return first;
    }
    auto it = by_tag_.find(id);
    if (it == by_tag_.end()) return nullptr;
    for (const IndexEntry& e : it->second)
        if (e.obj->active_ && !e.obj->destroy_requested_) return e.obj;
    return nullptr;
}

void Game::find_all_with_tag(std::string_view tag, std::vector<Object*>& out) const {
    const TagId id = intern_tag(tag);
    if (id == kUntagged) return untagged_objects(out);
    auto it = by_tag_.find(id);
    if (it == by_tag_.end()) return;
    for (const IndexEntry& e : it->second)
        if (e.obj->active_ && !e.obj->destroy_requested_) out.push_back(e.obj);
}

void Game::take_changed_objects(std::vector<Id>& out) {
    out.clear();
    out.swap(changed_);
    for (Id id : out)
        if (Object* o = objects_.get(id)) o->change_reported_ = false;
}

void Game::roots(std::vector<Object*>& out) const {
    std::vector<Object*> all;
    for (auto& o : owned_)
        if (o && !o->parent_) all.push_back(o.get());
    std::sort(all.begin(), all.end(), [](Object* a, Object* b) { return a->serial_ < b->serial_; });
    out.insert(out.end(), all.begin(), all.end());
}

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
    cancel_calls(c, nullptr);
    if (c.routine_count_ > 0) stop_routines_of(c);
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
    index_remove(*obj);
    if (obj->parent_) {
        auto& sib = obj->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), obj), sib.end());
        obj->parent_ = nullptr;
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
            if (it->due <= time_.time + kTimeEps) {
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

// ---------------------------------------------------------------- deferred calls

bool Game::CallOrder::operator()(const CallEntry& a, const CallEntry& b) const {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}

Game::Call* Game::new_call() {
    if (!free_calls_.empty()) {
        Call* c = free_calls_.back();
        free_calls_.pop_back();
        return c;
    }
    return &call_store_.emplace_back();
}

void Game::release_call(Call* c) {
    c->fn = nullptr;
    c->comp = nullptr;
    c->cancelled = false;
    c->firing = false;
    free_calls_.push_back(c);
}

void Game::link_call(Component& comp, Call* c) {
    c->prev = nullptr;
    c->next = comp.calls_;
    if (comp.calls_) comp.calls_->prev = c;
    comp.calls_ = c;
    c->linked = true;
}

// Off its component's list. A component's calls are all unlinked before it is destroyed, so a
// linked call's component is alive.
void Game::unlink_call(Call* c) {
    if (!c->linked) return;
    if (c->prev)
        c->prev->next = c->next;
    else
        c->comp->calls_ = c->next;
    if (c->next) c->next->prev = c->prev;
    c->prev = c->next = nullptr;
    c->linked = false;
}

void Game::schedule_call(Component& comp, const MethodKey& key, std::function<void(Component&)> fn,
                         double delay, double rate) {
    if (!comp.object_->active() || comp.removed_) return;  // calls end with the object's activity
    Call* c = new_call();
    c->due = time_.time + (delay > 0.0 ? delay : 0.0);
    c->min_frame = time_.frame + 1;
    c->seq = ++call_seq_;
    c->comp = &comp;
    c->comp_id = comp.id_;
    c->key = key;
    c->rate = rate;
    c->fn = std::move(fn);
    c->cancelled = false;
    link_call(comp, c);
    calls_.push({c->due, c->seq, c});
}

void Game::cancel_calls(Component& comp, const MethodKey* key) {
    for (Call* c = comp.calls_; c;) {
        Call* next = c->next;
        if (!key || c->key == *key) {
            c->cancelled = true;  // stays in the heap; dropped when it comes up
            unlink_call(c);
        }
        c = next;
    }
}

bool Game::has_call(const Component& comp, const MethodKey* key) const {
    for (const Call* c = comp.calls_; c; c = c->next)
        if (!c->cancelled && (!key || c->key == *key)) return true;
    return false;
}

void Game::fire_due_calls() {
    const double now = time_.time + kTimeEps;
    call_scratch_.clear();
    while (!calls_.empty()) {
        Call* c = calls_.top().call;
        if (c->cancelled) {
            calls_.pop();
            release_call(c);
            continue;
        }
        if (c->due > now) break;
        calls_.pop();
        if (c->min_frame > time_.frame) {  // scheduled this frame: next frame at the earliest
            call_scratch_.push_back(c);
            continue;
        }
        Component* comp = components_.get(c->comp_id);
        if (!comp || comp->removed_ || !comp->object_->active()) {
            if (comp) unlink_call(c);
            release_call(c);
            continue;
        }
        if (c->rate < 0.0) {
            unlink_call(c);
            auto fn = std::move(c->fn);
            release_call(c);
            fn(*comp);
        } else {
            c->firing = true;
            auto fn = c->fn;
            fn(*comp);
            c->firing = false;
            if (c->cancelled || !components_.get(c->comp_id)) {
                if (!c->cancelled) unlink_call(c);  // (a destroyed component's calls are cancelled)
                release_call(c);
            } else {
                c->due += c->rate > 0.0 ? c->rate : 0.0;
                if (c->due < time_.time) c->due = time_.time;
                c->min_frame = time_.frame + 1;
                call_scratch_.push_back(c);
            }
        }
    }
    for (Call* c : call_scratch_) calls_.push({c->due, c->seq, c});
    call_scratch_.clear();
}

// ---------------------------------------------------------------- routines

RoutineId Game::start_routine(Component& owner, Routine r) {
    if (!r) return {};
    if (!owner.object_->active() || owner.removed_) {
        log_warning("Routine not started: \"" + owner.object_->name() + "\" is inactive (" +
                    std::string(owner.type_name()) + ")");
        return {};  // r is destroyed here without running
    }
    std::uint32_t index;
    if (!free_routines_.empty()) {
        index = free_routines_.back();
        free_routines_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(routines_.size());
        routines_.emplace_back();
    }
    RoutineRec& rec = routines_[index];
    rec.h = r.release();
    rec.owner = owner.id_;
    rec.gen = rec.gen + 1 == 0 ? 1 : rec.gen + 1;
    rec.running = false;
    rec.stop = false;
    rec.waiting = false;
    rec.live = true;
    rec.h.promise().game = this;
    rec.h.promise().record = index;
    ++owner.routine_count_;
    RoutineId id{index, rec.gen};
    resume(index);
    return id;
}

void Game::wait_requested(Routine::Handle h, WaitRequest req) {
    std::uint32_t i = h.promise().record;
    if (i >= routines_.size()) return;
    RoutineRec& rec = routines_[i];
    const bool real = req.kind == WaitRequest::Kind::RealTime;
    double base = real ? time_.real_time : time_.time;
    rec.due = base + (req.seconds > 0.0 ? req.seconds : 0.0);
    rec.min_frame = time_.frame + 1;
    rec.seq = ++routine_seq_;
    rec.wait = std::move(req);
    rec.waiting = true;
    waiting_.push_back(i);
}

void Game::resume(std::uint32_t i) {
    routines_[i].running = true;
    routines_[i].waiting = false;
    Routine::Handle h = routines_[i].h;
    h.resume();
    // The vector may have grown while the routine ran: index again.
    routines_[i].running = false;
    if (h.done() || routines_[i].stop) finish_routine(i);
}

void Game::finish_routine(std::uint32_t i) {
    RoutineRec& rec = routines_[i];
    if (!rec.live) return;
    Routine::Handle h = rec.h;
    if (Component* owner = components_.get(rec.owner); owner && owner->routine_count_ > 0) --owner->routine_count_;
    rec.h = {};
    rec.live = false;
    rec.waiting = false;
    rec.stop = false;
    rec.wait = {};
    rec.gen = rec.gen + 1 == 0 ? 1 : rec.gen + 1;
    free_routines_.push_back(i);
    if (h) h.destroy();  // locals are destroyed; the rest of the body never runs
}

void Game::stop_routine(RoutineId id) {
    if (!id || id.index >= routines_.size()) return;
    RoutineRec& rec = routines_[id.index];
    if (!rec.live || rec.gen != id.gen) return;
    if (rec.running)
        rec.stop = true;  // destroyed as soon as it suspends
    else
        finish_routine(id.index);
}

void Game::stop_routines_of(const Component& c) {
    for (std::uint32_t i = 0; i < routines_.size(); ++i) {
        RoutineRec& rec = routines_[i];
        if (!rec.live || rec.owner != c.id_) continue;
        if (rec.running)
            rec.stop = true;
        else
            finish_routine(i);
    }
}

bool Game::routine_running(RoutineId id) const {
    if (!id || id.index >= routines_.size()) return false;
    const RoutineRec& rec = routines_[id.index];
    return rec.live && rec.gen == id.gen;
}

void Game::resume_due_routines() {
    due_scratch_.clear();
    std::vector<std::uint32_t>& still = still_scratch_;
    still.clear();
    for (std::uint32_t i : waiting_) {
        RoutineRec& rec = routines_[i];
        if (!rec.live || !rec.waiting) continue;
        bool due = false;
        if (rec.min_frame <= time_.frame) {
            switch (rec.wait.kind) {
                case WaitRequest::Kind::GameTime: due = rec.due <= time_.time + kTimeEps; break;
                case WaitRequest::Kind::RealTime: due = rec.due <= time_.real_time + kTimeEps; break;
                case WaitRequest::Kind::Until: due = !rec.wait.until || rec.wait.until(); break;
            }
        }
        if (due)
            due_scratch_.push_back(i);
        else
            still.push_back(i);
    }
    waiting_.swap(still);
    // Due-time order; ties (and condition waits) in the order the waits began.
    std::sort(due_scratch_.begin(), due_scratch_.end(), [this](std::uint32_t a, std::uint32_t b) {
        const RoutineRec& ra = routines_[a];
        const RoutineRec& rb = routines_[b];
        auto rank = [](const RoutineRec& r) { return r.wait.kind == WaitRequest::Kind::GameTime ? 0 : (r.wait.kind == WaitRequest::Kind::RealTime ? 1 : 2); };
        if (rank(ra) != rank(rb)) return rank(ra) < rank(rb);
        if (rank(ra) < 2 && ra.due != rb.due) return ra.due < rb.due;
        return ra.seq < rb.seq;
    });
    // A record stopped and reused between two passes can be listed twice; the wait's sequence number
    // tells the stale entry apart, so a routine never resumes twice in a frame or skips a wait.
    std::vector<DueRoutine>& batch = due_batch_;
    batch.clear();
    for (std::uint32_t i : due_scratch_) batch.push_back({i, routines_[i].gen, routines_[i].seq});
    for (auto [i, gen, seq] : batch) {
        RoutineRec& rec = routines_[i];
        if (!rec.live || rec.gen != gen || rec.seq != seq || !rec.waiting || rec.running) continue;
        Component* owner = components_.get(rec.owner);
        if (!owner || owner->removed_ || !owner->object_->active()) {
            finish_routine(i);
            continue;
        }
        resume(i);
    }
}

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
    while (!calls_.empty()) {
        Call* c = calls_.top().call;
        calls_.pop();
        release_call(c);
    }
    for (std::uint32_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].live) finish_routine(i);
    waiting_.clear();
    delayed_destroys_.clear();
    destroy_queue_.clear();
    component_destroy_queue_.clear();
    start_queue_.clear();
    by_name_.clear();
    by_tag_.clear();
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

// ---------------------------------------------------------------- frame

void Game::run_pending_starts() {
    while (!start_queue_.empty()) {
        std::vector<Component*> queue;
        queue.swap(start_queue_);
        std::sort(queue.begin(), queue.end(), [](Component* a, Component* b) { return a->serial_ < b->serial_; });
        std::vector<Id> ids;
        ids.reserve(queue.size());
        for (Component* c : queue) ids.push_back(c->id_);
        for (Id id : ids) {
            Component* c = components_.get(id);
            if (!c) continue;
            c->start_queued_ = false;
            if (c->started_ || c->removed_) continue;
            if (!c->enabled_ || !c->object_->active()) continue;  // queued again when enabled
            c->started_ = true;
            c->on_start();
        }
    }
}

void Game::run_physics_steps(double game_dt) {
    physics_backlog_ += game_dt;
    int steps = 0;
    while (physics_backlog_ >= Time::kFixedStep - kTimeEps) {
        if (steps == Time::kMaxStepsPerFrame) {
            physics_backlog_ = std::fmod(physics_backlog_, Time::kFixedStep);  // the rest is dropped
            break;
        }
        physics_backlog_ -= Time::kFixedStep;
        ++steps;
        ++fixed_steps_;
        const double frame_time = time_.time;
        const double frame_delta = time_.delta;
        time_.time = static_cast<double>(fixed_steps_) * Time::kFixedStep;
        time_.delta = Time::kFixedStep;
        time_.in_physics_step = true;
        run_pending_starts();
        const std::size_t n = physics_list_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = physics_list_[i];
            if (c->started_ && c->active_and_enabled()) c->on_physics_step();
        }
        for (std::size_t i = 0; i < system_order_.size(); ++i) system_order_[i]->physics_step(Time::kFixedStep);
        time_.in_physics_step = false;
        time_.time = frame_time;
        time_.delta = frame_delta;
    }
    if (physics_backlog_ < 0.0) physics_backlog_ = 0.0;
}

void Game::run_frame_calls() {
    run_pending_starts();
    const std::size_t n = frame_list_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = frame_list_[i];
        if (c->started_ && c->active_and_enabled()) c->on_frame();
    }
    for (std::size_t i = 0; i < system_order_.size(); ++i) system_order_[i]->frame(time_.delta);
}

void Game::step_frame(double real_dt) {
    if (!(real_dt >= 0.0)) real_dt = 0.0;
    ++time_.frame;
    // 1. a pending scene load
    if (!pending_scene_.empty()) {
        std::string name;
        name.swap(pending_scene_);
        do_load(name);
    }
    const double game_dt = real_dt * time_.scale;
    time_.real_delta = real_dt;
    time_.real_time += real_dt;
    time_.delta = game_dt;
    // A compensated sum: game time stays within a unit in the last place of the exact total however
    // long the game runs, so a timer of n frames' length fires after n frames, also hours in.
    const double step = game_dt - time_carry_;
    const double frame_time = time_.time + step;
    time_carry_ = (frame_time - time_.time) - step;
    time_.time = frame_time;
    // Systems that feed the frame (input) go first; one may create another, so index the list.
    for (std::size_t i = 0; i < system_order_.size(); ++i) system_order_[i]->begin_frame();
    // 2. first-frame set-up
    run_pending_starts();
    // 3. physics steps (each: component calls, world step, contact events)
    run_physics_steps(game_dt);
    time_.time = frame_time;
    time_.delta = game_dt;
    // 4. deferred calls
    fire_due_calls();
    // 5. per-frame calls
    run_frame_calls();
    // 6. routines
    resume_due_routines();
    // 7. removal, store commit, systems' end of frame (the viewer draws after this)
    remove_destroyed();
    if (prefs_.dirty()) prefs_.commit();
    for (std::size_t i = 0; i < system_order_.size(); ++i) system_order_[i]->end_frame();
}

void Game::step_frames(int n, double real_dt) {
    for (int i = 0; i < n && !quit_; ++i) step_frame(real_dt);
}

void Game::step_seconds(double real_seconds, double real_dt) {
    if (!(real_dt > 0.0)) return;
    const auto n = static_cast<long long>(std::llround(real_seconds / real_dt));
    for (long long i = 0; i < n && !quit_; ++i) step_frame(real_dt);
}

void Game::quit() {
    prefs_.commit();
    quit_ = true;
}

}  // namespace pf
