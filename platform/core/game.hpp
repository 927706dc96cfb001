#pragma once
// The runtime: objects and their lookups, the components' lifecycle, the frame loop and game time,
// scenes and templates by name, the preference store, the random generator and the engine systems
// (physics, presentation) that plug into the frame. Deferred calls (call_queue.hpp) and routines
// (routine_scheduler.hpp) are kept by classes of their own that the game owns and runs in the frame.
// Its definitions: game.cpp (life and frame), game_objects.cpp, game_lifecycle.cpp, game_scenes.cpp.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/call_queue.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/object_index.hpp"
#include "platform/core/random.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/routine_scheduler.hpp"
#include "platform/core/string_map.hpp"
#include "platform/core/time.hpp"
#include "platform/core/types.hpp"
#include "platform/store/prefs.hpp"

namespace pf {

// Engine services that join the frame: they are created on first use through Game::system<T>() and
// live as long as the Game; scene_unloading lets them drop what belonged to the old scene.
class System {
public:
    virtual ~System() = default;
    virtual void begin_frame() {}                // start of a frame: after a pending scene load and
                                                 // the time advance, before any component runs
    virtual void physics_step(double /*dt*/) {}  // after the components' physics-step calls
    virtual void frame(double /*dt*/) {}         // after the components' per-frame calls
    virtual void end_frame() {}                  // after destroyed objects are removed
    virtual void scene_unloading() {}            // the old scene's objects are about to go
    virtual void scene_loaded() {}               // the new scene is built and created
};

using SceneBuilder = std::function<void(Game&)>;
// Builds a template's object tree under `parent` (may be null) and returns its root.
using TemplateBuilder = std::function<Object*(Game&, Object* parent)>;

class Game {
public:
    Game();
    explicit Game(const std::filesystem::path& prefs_file);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // ---- services
    PrefStore& prefs() { return prefs_; }
    Random& random() { return random_; }
    const Time& time() const { return time_; }
    double time_scale() const { return time_.scale; }
    void set_time_scale(double scale);  // clamped to 0..1 (NaN reads as 0)

    template <class T>
    T& system() {
        if (T* found = find_system<T>()) return *found;
        auto sys = std::make_unique<T>(*this);
        T& ref = *sys;
        const std::size_t slot = system_slot<T>();
        if (slot >= systems_.size()) systems_.resize(slot + 1);
        systems_[slot] = &ref;
        system_order_.push_back(std::move(sys));
        return ref;
    }
    template <class T>
    T* find_system() const {
        const std::size_t slot = system_slot<T>();
        return slot < systems_.size() ? static_cast<T*>(systems_[slot]) : nullptr;
    }

    // ---- objects
    // Creates an empty active object (under `parent` when given). Outside a batch its components run
    // their created and enabled calls as they are added.
    Object* create_object(std::string_view name, Object* parent = nullptr);
    // Destroy requests: applied at the end of the frame (or of the frame in which `delay` has passed).
    // The object stays readable until then. Repeats are harmless.
    void destroy(Object* obj, double delay = 0.0);
    void destroy(Component* c);
    Object* resolve(Id id) const { return objects_.get(id); }
    Component* resolve_component(Id id) const { return components_.get(id); }
    std::size_t object_count() const { return objects_.live(); }

    // Lookups see active objects only and return the first in creation order.
    Object* find(std::string_view name) const;
    Object* find_with_tag(std::string_view tag) const;
    void find_all_with_tag(std::string_view tag, std::vector<Object*>& out) const;
    // Every live component of type T on active objects, in creation order.
    template <class T>
    void find_all_of_type(std::vector<T*>& out, bool include_inactive = false) const {
        for (Component* c : all_components_)
            if (c && !c->removed_ && (include_inactive || c->object_->active()))
                if (auto* p = detail::component_as<T>(c)) out.push_back(p);
    }
    template <class T>
    T* find_first_of_type(bool include_inactive = false) const {
        for (Component* c : all_components_)
            if (c && !c->removed_ && (include_inactive || c->object_->active()))
                if (auto* p = detail::component_as<T>(c)) return p;
        return nullptr;
    }
    // Roots of the scene in creation order (inactive included).
    void roots(std::vector<Object*>& out) const;

    // Watched objects (Object::set_change_watched) whose pose or layer changed since the last call,
    // each once, in the order they first changed. Ids may name objects destroyed since.
    void take_changed_objects(std::vector<Id>& out);
    bool has_changed_objects() const { return !changed_.empty(); }
    // Room for `n` changed objects between two takes (the taker keeps as much in the list it swaps in).
    void keep_room_for_changed(std::size_t n) {
        if (changed_.capacity() < n) changed_.reserve(std::max(n, 2 * changed_.capacity()));
    }
    // Room for `more` deferred calls waiting at once beside the others (see CallQueue::keep_room).
    void keep_call_room(std::size_t more) { calls_.keep_room(more); }
    // Bumped whenever an object is renamed, given another parent or taken from its parent by its
    // destruction, so that what finds objects by their names under a parent (animation tracks) may
    // keep what it found until then (an object is freed only after it left its parent).
    std::uint64_t hierarchy_serial() const { return hierarchy_serial_; }

    // Batches hold back created/enabled calls until the whole tree is built (templates, scenes).
    void begin_batch();
    void end_batch();
    bool in_batch() const { return batch_depth_ > 0; }

    // ---- templates and scenes by name
    void register_template(std::string_view name, TemplateBuilder builder);
    bool has_template(std::string_view name) const;
    // Creates a template's tree at a world pose (optionally under a parent); its created and enabled
    // calls run inside this call. Unknown names are logged once and give null.
    Object* instantiate(std::string_view name, const Vec3& position, const Quat& rotation,
                        Object* parent = nullptr);
    Object* instantiate(std::string_view name, Object* parent = nullptr);

    void register_scene(std::string_view name, SceneBuilder builder);
    bool has_scene(std::string_view name) const;
    // Takes effect at the start of the next frame; code after the call still runs. Unknown names are
    // logged and change nothing.
    void load_scene(std::string_view name);
    void reload_scene() { load_scene(active_scene_); }
    // Loads at once (start-up and tests): ends the old scene and builds the new one now.
    bool load_scene_now(std::string_view name);
    const std::string& active_scene() const { return active_scene_; }
    bool scene_load_pending() const { return !pending_scene_.empty(); }

    // ---- frames
    // Runs one frame of `real_dt` real seconds (see the frame order in the engine notes).
    void step_frame(double real_dt = 0.02);
    void step_frames(int n, double real_dt = 0.02);
    void step_seconds(double real_seconds, double real_dt = 0.02);
    // Quit: commits the store; the host loop stops when quit_requested() is true.
    void quit();
    bool quit_requested() const { return quit_; }

    // ---- used by Component: its deferred calls and routines
    CallQueue& calls() { return calls_; }
    RoutineScheduler& routines() { return routines_; }

    // ---- used by Object
    void object_renamed(Object& o, std::string_view old_name);
    void object_retagged(Object& o, TagId old_tag);
    void component_added(Object& o, Component& c);
    void activation_changed(Object& o, bool now_active);
    void component_enable_changed(Component& c);
    void object_changed(Object& o) { changed_.push_back(o.id_); }
    void hierarchy_changed() { ++hierarchy_serial_; }

private:
    void run_pending_starts();
    void start_pass(std::vector<Component*>& queue, std::vector<Id>& ids);
    void run_physics_steps(double game_dt);
    void run_frame_calls();
    void remove_destroyed();
    void destroy_now(Object* obj);
    void compact_lists();
    void end_scene();
    void do_load(const std::string& name);
    Object* build_template(std::string_view name, Object* parent, const Vec3* position, const Quat* rotation);
    void call_enable(Component& c);
    void call_disable(Component& c);
    void end_timed_of(Component& c);
    void untagged_objects(std::vector<Object*>& out) const;  // active ones, in creation order
    static bool found_untagged(const Object& o);             // what the tag lookups find of "Untagged"

    PrefStore prefs_;
    Random random_;
    Time time_;
    double physics_backlog_ = 0.0;
    double time_carry_ = 0.0;  // what the game-time sum has lost to rounding
    std::uint64_t fixed_steps_ = 0;
    bool quit_ = false;

    SlotTable<Object> objects_;
    SlotTable<Component> components_;
    // Before the objects, so routine frames and calls go after the components that own them.
    CallQueue calls_{time_, components_};
    RoutineScheduler routines_{time_, components_};

    std::vector<std::unique_ptr<Object>> owned_;  // every live object, at its slot index
    std::uint64_t next_serial_ = 1;
    ObjectIndex index_;
    std::vector<Id> changed_;                     // watched objects that changed (take_changed_objects)
    std::uint64_t hierarchy_serial_ = 0;
    std::vector<Component*> all_components_;      // creation order; nulls compacted at frame end
    std::vector<Component*> physics_list_;
    std::vector<Component*> frame_list_;
    std::vector<Component*> start_queue_;
    std::vector<Component*> starting_;  // what a start pass works through, kept for its storage
    std::vector<Id> starting_ids_;
    bool starting_now_ = false;
    bool lists_dirty_ = false;

    int batch_depth_ = 0;
    std::vector<Id> batch_components_;                 // added in the open batch
    std::vector<std::vector<Id>> spare_batch_lists_;  // emptied lists, kept for their capacity

    struct DelayedDestroy {
        double due;
        Id obj;
    };
    std::vector<DelayedDestroy> delayed_destroys_;
    std::vector<Id> destroy_queue_;
    std::vector<Id> component_destroy_queue_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::vector<std::unique_ptr<Component>> component_graveyard_;

    StringMap<TemplateBuilder> templates_;
    StringMap<SceneBuilder> scenes_;
    std::string active_scene_;
    std::string pending_scene_;

    // By a number each system type draws once per process, so finding one is an index (the physics
    // layer is asked for on every collider and body call).
    template <class T>
    static std::size_t system_slot() {
        static const std::size_t slot = next_system_slot_++;
        return slot;
    }
    static inline std::size_t next_system_slot_ = 0;
    std::vector<System*> systems_;  // by slot
    // The systems, in creation order. A hook may create a system (game.system<T>()), so hooks are run
    // by index.
    std::vector<std::unique_ptr<System>> system_order_;
};

// ---- Handle
template <class T>
Handle<T>::Handle(T* p) {
    if (!p) return;
    if constexpr (std::is_same_v<T, Object>) {
        game_ = &p->game();
        id_ = p->id();
    } else {
        game_ = &p->game();
        id_ = p->id();
    }
}

template <class T>
T* Handle<T>::get() const {
    if (!game_) return nullptr;
    if constexpr (std::is_same_v<T, Object>) {
        return game_->resolve(id_);
    } else {
        return static_cast<T*>(game_->resolve_component(id_));
    }
}

template <class T, class... Args>
T* Object::add_component(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    raw->type_ = &type_info_of<T>();
    raw->type_index_ = raw->type_->index;
    attach_component(std::move(c));
    return raw;
}

}  // namespace pf
