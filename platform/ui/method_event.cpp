/*
 * Keeps a list of calls bound by name and makes them on demand. A binding holds a handle to an
 * object plus a component type name and a method name, so the component itself is looked up again
 * at each invoke. Bindings come from the add calls or from content data through the codec, which
 * checks names and targets as it reads. Plain callbacks sit in a separate list and run after the
 * bindings.
 */
#include "platform/ui/method_event.hpp"

#include "platform/core/log.hpp"

namespace pf {

// Stores the owning object and the type name, not `c` itself: invoke calls the first component
// with that type name that it finds on the object.
void MethodEvent::add(Component& c, std::string_view method) {
    bindings.push_back({Handle<Object>(&c.object()), std::string(c.type_name()), std::string(method)});
}

void MethodEvent::add(Object& target, std::string_view method, std::string_view component) {
    bindings.push_back({Handle<Object>(&target), std::string(component), std::string(method)});
}

void MethodEvent::clear() {
    bindings.clear();
    listeners_.clear();
}

namespace {
// The component of `o` that a binding names: by type name, or the first that has the method.
Component* bound_component(const Object& o, const MethodBinding& b) {
    // With a type name given, the method is not checked here; that is left to the call itself.
    // Without one, components that have no type info are passed over.
    for (auto& c : o.components()) {
        const TypeInfo* t = c->type_info();
        if (!b.component.empty()) {
            if (c->type_name() == b.component) return c.get();
        } else if (t && t->find_method(b.method)) {
            return c.get();
        }
    }
    return nullptr;
}
}  // namespace

void MethodEvent::invoke() const {
    // Copies: a bound method may change this event (or destroy its owner).
    const std::vector<MethodBinding> list = bindings;
    const std::vector<std::function<void()>> fns = listeners_;
    for (const MethodBinding& b : list) {
        // The handle is read just before each call, so a target destroyed by an earlier binding of
        // the same run is skipped as well.
        Object* o = b.target.get();
        if (!o) {
            log_once("event-target:" + b.method, "Event target of \"" + b.method + "\" is gone; the call is skipped");
            continue;
        }
        Component* c = bound_component(*o, b);
        if (!c) {
            if (b.component.empty())
                log_error("Unknown method \"" + b.method + "\": no component on \"" + o->name() + "\" has it");
            else
                log_error("Unknown component " + b.component + " on \"" + o->name() + "\" for method \"" + b.method + "\"");
            continue;
        }
        c->call_method(b.method);  // an unknown name logs the class and the method
    }
    for (const auto& fn : fns) fn();
}

// The old bindings are dropped first, and a false return can leave `out` partly filled, so its
// contents count only after true. Listeners added by code are not touched.
bool FieldCodec<MethodEvent>::read(const FieldValue& v, MethodEvent& out, std::string& err) {
    out.bindings.clear();
    if (!v.json.is_array()) {
        err = "expected a list of {\"target\", \"component\", \"method\"}, got " + detail::json_kind(v.json);
        return false;
    }
    // Sized once before the loop because the link callback holds a pointer to an element's handle;
    // growing the vector while reading would move the elements and leave that pointer dangling.
    out.bindings.resize(v.json.size());
    for (std::size_t i = 0; i < v.json.size(); ++i) {
        const Json& e = v.json[i];
        const std::string at = "element " + std::to_string(i) + ": ";
        if (!e.is_object()) {
            err = at + "expected {\"target\", \"component\", \"method\"}, got " + detail::json_kind(e);
            return false;
        }
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "target" && it.key() != "component" && it.key() != "method") {
                err = at + "unknown key \"" + it.key() + "\"";
                return false;
            }
        // Reads one name into dst. An absent optional key succeeds and leaves dst empty, but a key
        // that is present must hold a non-empty string, so an empty "component" is an error.
        auto text = [&](const char* key, bool required, std::string& dst) {
            auto it = e.find(key);
            if (it == e.end()) {
                if (required) err = at + "\"" + key + "\" is missing";
                return !required;
            }
            if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
                err = at + "\"" + key + "\" must be a name";
                return false;
            }
            dst = it->get<std::string>();
            return true;
        };
        MethodBinding& b = out.bindings[i];
        if (!text("method", true, b.method) || !text("component", false, b.component)) return false;
        if (!e.contains("target")) {
            err = at + "\"target\" is missing";
            return false;
        }
        // Without a component name there is no type to check yet; the callback below searches the
        // target's own components instead.
        if (!b.component.empty()) {
            const TypeInfo* t = find_type(b.component);
            if (!t) {
                err = at + "unknown component type \"" + b.component + "\"";
                return false;
            }
            if (!t->find_method(b.method)) {
                err = at + "unknown method \"" + b.method + "\" of class " + b.component;
                return false;
            }
        }
        std::string link_err;
        const std::string method = b.method, component = b.component;
        Handle<Object>* target = &b.target;
        if (!detail::link_to_object(
                FieldValue{e["target"], v.context},
                [target, method, component, at](Object& o, std::string& e2) {
                    MethodBinding probe{Handle<Object>(&o), component, method};
                    if (!bound_component(o, probe)) {
                        e2 = at + (component.empty() ? "no component on \"" + o.name() + "\" has method \"" + method + "\""
                                                     : "object \"" + o.name() + "\" has no component " + component);
                        return false;
                    }
                    *target = Handle<Object>(&o);
                    return true;
                },
                link_err)) {
            err = at + link_err;
            return false;
        }
    }
    return true;
}

}  // namespace pf
