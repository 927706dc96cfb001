#pragma once
// Component types by name: a factory, the methods that deferred calls, buttons and animation events
// bind by name, and the settings (fields) that content data sets. A type describes itself with
//   static void describe(pf::TypeBuilder<T>& t) { t.method("UpdateStats", &T::UpdateStats); ... }
// and is registered once with pf::register_type<T>("Name").
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"

namespace pf {

struct MethodInfo {
    std::string name;
    MethodKey key{};
    std::function<void(Component&)> call;
};

// A setting of a component, set from content data. `set` receives the content layer's value
// (opaque here: the scene/template loader defines what it passes) and returns false with a reason
// when the value does not fit.
struct FieldValue;
struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const FieldValue&, std::string& error)> set;
};

struct TypeInfo {
    std::string name;
    std::uint32_t index = 0;  // dense, from 1, in the order types are first used
    std::function<std::unique_ptr<Component>()> make;  // empty for types that cannot be built by name
    bool has_physics_step = true;  // overrides on_physics_step (only those are called each step)
    bool has_frame = true;         // overrides on_frame
    // Overrides on_collision_enter / a trigger handler: the physics makes no events, and tracks no
    // trigger pairs, that nothing on either side hears.
    bool hears_collisions = true;
    bool hears_triggers = true;
    // Which trigger handlers it overrides: a kind of trigger event nothing on either side hears is
    // not made (the pair is still kept track of).
    bool hears_trigger_enters = true;
    bool hears_trigger_stays = true;
    bool hears_trigger_exits = true;
    // Its trigger handlers act only on others whose object has this tag (the gun's range listens for
    // the bomber): it hears no trigger events of other objects, and a pair it alone would hear makes
    // none. The tag is the other object's as of the step that tells the event.
    TagId hears_triggers_of = kAnyTag;
    std::map<std::string, MethodInfo, std::less<>> methods;
    std::map<std::string, FieldInfo, std::less<>> fields;
    const MethodInfo* find_method(std::string_view n) const {
        auto it = methods.find(n);
        return it == methods.end() ? nullptr : &it->second;
    }
    const FieldInfo* find_field(std::string_view n) const {
        auto it = fields.find(n);
        return it == fields.end() ? nullptr : &it->second;
    }
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    TypeBuilder& method(std::string_view name, void (T::*m)()) {
        MethodInfo mi;
        mi.name = std::string(name);
        mi.key = method_key(m);
        mi.call = [m](Component& c) { (static_cast<T&>(c).*m)(); };
        info_.methods[mi.name] = std::move(mi);
        return *this;
    }
    TypeBuilder& field(std::string_view name,
                       std::function<bool(T&, const FieldValue&, std::string&)> set) {
        FieldInfo fi;
        fi.name = std::string(name);
        fi.set = [set = std::move(set)](Component& c, const FieldValue& v, std::string& err) {
            return set(static_cast<T&>(c), v, err);
        };
        info_.fields[fi.name] = std::move(fi);
        return *this;
    }
    // Its trigger handlers act only when the other collider's object has `tag` (see TypeInfo).
    TypeBuilder& hears_triggers_of(std::string_view tag) {
        info_.hears_triggers_of = intern_tag(tag);
        return *this;
    }
    TypeInfo& info() { return info_; }

private:
    TypeInfo& info_;
};

namespace detail {
template <class T>
concept Describes = requires(TypeBuilder<T>& b) { T::describe(b); };
TypeInfo& new_type_info();  // owned by a process-wide list
void index_type(TypeInfo& info);
}  // namespace detail

// The description of T, built once on first use. Its name is the registered name, or empty until
// T is registered.
template <class T>
TypeInfo& type_info_of() {
    static TypeInfo& info = [] () -> TypeInfo& {
        TypeInfo& i = detail::new_type_info();
        if constexpr (std::is_default_constructible_v<T>) i.make = [] { return std::make_unique<T>(); };
        i.has_physics_step = !std::is_same_v<decltype(&T::on_physics_step), void (Component::*)()>;
        i.has_frame = !std::is_same_v<decltype(&T::on_frame), void (Component::*)()>;
        i.hears_collisions = !std::is_same_v<decltype(&T::on_collision_enter), void (Component::*)(const Collision&)>;
        i.hears_trigger_enters = !std::is_same_v<decltype(&T::on_trigger_enter), void (Component::*)(Collider&)>;
        i.hears_trigger_stays = !std::is_same_v<decltype(&T::on_trigger_stay), void (Component::*)(Collider&)>;
        i.hears_trigger_exits = !std::is_same_v<decltype(&T::on_trigger_exit), void (Component::*)(Collider&)>;
        i.hears_triggers = i.hears_trigger_enters || i.hears_trigger_stays || i.hears_trigger_exits;
        if constexpr (detail::Describes<T>) {
            TypeBuilder<T> b(i);
            T::describe(b);
        }
        return i;
    }();
    return info;
}

// Registers T under `name` so content data and by-name calls can find it. Registering the same
// type again under the same name is harmless.
template <class T>
const TypeInfo& register_type(std::string_view name) {
    TypeInfo& i = type_info_of<T>();
    if (i.name.empty()) {
        i.name = std::string(name);
        detail::index_type(i);
    }
    return i;
}

const TypeInfo* find_type(std::string_view name);
// How many component types have been described so far (the highest TypeInfo::index).
std::uint32_t type_count();

}  // namespace pf
