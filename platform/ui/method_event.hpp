#pragma once
// Events bound to component methods by name (button clicks, input-field edits), as content data or
// code sets them: a list of { target object, component type, method name }.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game.hpp"
#include "platform/fields/fields.hpp"

namespace pf {

struct MethodBinding {
    Handle<Object> target;
    std::string component;  // registered type name; empty: the first component that has the method
    std::string method;
};

class MethodEvent {
public:
    // Binds a registered method of `c` (its type name is kept with the binding).
    void add(Component& c, std::string_view method);
    void add(Object& target, std::string_view method, std::string_view component = {});
    // A plain callback, for code that is not a component method.
    void add_listener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void clear();
    bool empty() const { return bindings.empty() && listeners_.empty(); }

    // Calls every binding in order, then the listeners. A destroyed target is skipped (logged once);
    // an unknown component or method is an error naming the class and the method.
    void invoke() const;

    std::vector<MethodBinding> bindings;

private:
    std::vector<std::function<void()>> listeners_;
};

// Content data: [ { "target": "LevelControl", "component": "LevelPointControl", "method": "UpdateStats" } ].
// The component type and its method are checked when the content is loaded.
template <>
struct FieldCodec<MethodEvent> {
    static bool read(const FieldValue& v, MethodEvent& out, std::string& err);
};

}  // namespace pf
