#pragma once
// Components: behaviour attached to an object, called by the engine at fixed moments.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace pf {

class Game;
class Collider;
namespace detail {
struct Call;
}
struct Collision;
struct TypeInfo;
class PrefStore;
class Random;
struct Time;

// Identity of a member method (its pointer's bytes), so a call scheduled by member and one scheduled
// by registered name can be told to be the same method.
using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
template <class T>
MethodKey method_key(void (T::*m)()) {
    static_assert(sizeof(m) <= sizeof(MethodKey));
    MethodKey k{};
    std::memcpy(k.data(), &m, sizeof(m));
    return k;
}

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    Game& game() const { return object_->game(); }
    Id id() const { return id_; }
    std::uint64_t serial() const { return serial_; }
    const TypeInfo* type_info() const { return type_; }
    std::uint32_t type_index() const { return type_index_; }  // TypeInfo::index; 0 without a type
    std::string_view type_name() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    // Enabled, on an active object, and not yet removed: the engine calls it.
    bool active_and_enabled() const { return enabled_ && object_->active() && !removed_; }
    bool started() const { return started_; }

    // ---- engine calls (override what you need)
    virtual void on_create() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void on_start() {}
    virtual void on_physics_step() {}
    virtual void on_frame() {}
    virtual void on_destroy() {}
    virtual void on_collision_enter(const Collision&) {}
    virtual void on_trigger_enter(Collider&) {}
    virtual void on_trigger_stay(Collider&) {}
    virtual void on_trigger_exit(Collider&) {}
    virtual void on_particle_collision(Object&) {}

    // ---- conveniences for the game's components
    Object* find(std::string_view name) const;           // active objects only
    Object* find_with_tag(std::string_view tag) const;   // active objects only
    void find_all_with_tag(std::string_view tag, std::vector<Object*>& out) const;
    PrefStore& prefs() const;
    Random& random() const;
    const Time& time() const;
    // Something this component needs (a link, a part, a component on a linked object) is not there:
    // logged once per component type and `what` until the scene ends, as
    // "<Type>: <what> is missing; skipped". The caller skips what needed it.
    void missing(std::string_view what) const;

    // ---- deferred calls of this component's own methods (game time)
    template <class T>
    void invoke(void (T::*m)(), double delay) {
        schedule_call(method_key(m), make_thunk(m), delay, -1.0);
    }
    template <class T>
    void invoke_repeating(void (T::*m)(), double delay, double rate) {
        schedule_call(method_key(m), make_thunk(m), delay, rate);
    }
    // By registered name; an unknown name logs an error naming the class and method and returns false.
    bool invoke(std::string_view method, double delay);
    bool invoke_repeating(std::string_view method, double delay, double rate);
    template <class T>
    void cancel_invoke(void (T::*m)()) {
        cancel_calls(method_key(m), true);
    }
    void cancel_invoke(std::string_view method);
    void cancel_invoke();  // all of this component's
    template <class T>
    bool is_invoking(void (T::*m)()) const {
        return has_call(method_key(m), true);
    }
    bool is_invoking() const { return has_call({}, false); }
    // Calls a registered method at once; false (and an error) when the name is unknown.
    bool call_method(std::string_view method);

    // ---- routines
    // Runs at once to its first wait. Refused (logged, nothing runs) on an inactive object.
    RoutineId start_routine(Routine r);
    void stop_routine(RoutineId id);
    void stop_all_routines();
    bool routine_running(RoutineId id) const;

private:
    friend class Game;
    friend class Object;
    friend class CallQueue;
    friend class RoutineScheduler;
    friend void* detail::take_routine_frame(const Component* owner, std::size_t n);
    template <class T>
    std::function<void(Component&)> make_thunk(void (T::*m)()) {
        static_assert(std::is_base_of_v<Component, T>);
        return [m](Component& c) { (static_cast<T&>(c).*m)(); };
    }
    void schedule_call(const MethodKey& key, std::function<void(Component&)> fn, double delay, double rate);
    void cancel_calls(const MethodKey& key, bool match_key);
    bool has_call(const MethodKey& key, bool match_key) const;

    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::uint32_t type_index_ = 0;
    Id id_{};
    std::uint64_t serial_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool enabled_called_ = false;  // on_enable ran and on_disable has not yet
    bool started_ = false;
    bool removed_ = false;  // being destroyed
    bool start_queued_ = false;
    unsigned routine_count_ = 0;
    detail::Call* calls_ = nullptr;  // this component's pending deferred calls (a list through them)
};

// A reference to an object or component that reads empty once it is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p);  // defined in game.hpp
    T* get() const;
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    Id id() const { return id_; }
    void reset() { *this = Handle(); }
    friend bool operator==(const Handle& a, const Handle& b) { return a.game_ == b.game_ && a.id_ == b.id_; }

private:
    Game* game_ = nullptr;
    Id id_{};
};

}  // namespace pf
