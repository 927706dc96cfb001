/*
 * Carries out a component's requests by passing them to the game, which it reaches through its
 * object, so the object must be set first. Methods named by text go through lookup() to the type's
 * registered method, whose key and call then take the same path into the call queue as those given
 * by member pointer.
 */
#include "platform/core/component.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/core/types.hpp"

namespace pf {

std::string_view Component::type_name() const {
    if (type_ && !type_->name.empty()) return type_->name;
    return "Component";
}

void Component::set_enabled(bool on) {
    if (on == enabled_) return;
    // Set before the game is told, so active_and_enabled() already gives the new state there;
    // setting the same value again tells nobody.
    enabled_ = on;
    game().component_enable_changed(*this);
}

Object* Component::find(std::string_view name) const { return game().find(name); }
Object* Component::find_with_tag(std::string_view tag) const { return game().find_with_tag(tag); }
void Component::find_all_with_tag(std::string_view tag, std::vector<Object*>& out) const {
    game().find_all_with_tag(tag, out);
}
namespace {
// The registered name, or the class's own name for a type not registered by name.
const std::string& class_name(const Component& c) {
    if (const TypeInfo* t = c.type_info(); t && !t->name.empty()) return t->name;
    // Each name is made once per class and kept; map elements stay put as others are added, so the
    // returned reference remains valid.
    static std::unordered_map<std::type_index, std::string> names;
    auto [it, added] = names.try_emplace(std::type_index(typeid(c)));
    if (added) {
        int status = 0;
        char* plain = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
        it->second = status == 0 && plain ? plain : typeid(c).name();
        // The demangler's buffer comes from malloc and is ours to free; null is fine.
        std::free(plain);
    }
    return it->second;
}
}  // namespace

void Component::missing(std::string_view what) const {
    const std::string& type = class_name(*this);
    log_once(type + ":" + std::string(what), type + ": " + std::string(what) + " is missing; skipped");
}

PrefStore& Component::prefs() const { return game().prefs(); }
Random& Component::random() const { return game().random(); }
const Time& Component::time() const { return game().time(); }

void Component::schedule_call(const MethodKey& key, std::function<void(Component&)> fn, double delay,
                              double rate) {
    game().calls().schedule(*this, key, std::move(fn), delay, rate);
}

void Component::cancel_calls(const MethodKey& key, bool match_key) {
    // A null key means every call of this component, so the key is ignored when match_key is
    // false.
    game().calls().cancel(*this, match_key ? &key : nullptr);
}

bool Component::has_call(const MethodKey& key, bool match_key) const {
    return game().calls().has(*this, match_key ? &key : nullptr);
}

namespace {
const MethodInfo* lookup(const Component& c, std::string_view method) {
    const TypeInfo* t = c.type_info();
    const MethodInfo* m = t ? t->find_method(method) : nullptr;
    if (!m)
        log_error("Unknown method \"" + std::string(method) + "\" of class " + std::string(c.type_name()));
    return m;
}
}  // namespace

bool Component::invoke(std::string_view method, double delay) {
    const MethodInfo* m = lookup(*this, method);
    if (!m) return false;
    schedule_call(m->key, m->call, delay, -1.0);
    // True means the name is known; the queue still drops the call silently if the object is
    // inactive.
    return true;
}

bool Component::invoke_repeating(std::string_view method, double delay, double rate) {
    const MethodInfo* m = lookup(*this, method);
    if (!m) return false;
    // Delay 1 and rate 2 fire at about 1, 3 and 5 seconds from now; a rate below 0 fires once.
    schedule_call(m->key, m->call, delay, rate);
    return true;
}

void Component::cancel_invoke(std::string_view method) {
    if (const MethodInfo* m = lookup(*this, method)) cancel_calls(m->key, true);
}

void Component::cancel_invoke() { cancel_calls({}, false); }

bool Component::call_method(std::string_view method) {
    const MethodInfo* m = lookup(*this, method);
    if (!m) return false;
    // Runs at once, with no check that the component is enabled or its object active.
    m->call(*this);
    return true;
}

RoutineId Component::start_routine(Routine r) { return game().routines().start(*this, std::move(r)); }
void Component::stop_routine(RoutineId id) { game().routines().stop(id); }
void Component::stop_all_routines() { game().routines().stop_all_of(*this); }
bool Component::routine_running(RoutineId id) const { return game().routines().running(id); }

}  // namespace pf
