#pragma once
// Components of other folders that the world's units reach by their registered type name (drone lines,
// mission targets, the effect components): world/ includes no other game folder, so it finds them by
// name and calls their registered methods.
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace world {

// The first component of that type on the object; null when none.
inline pf::Component* named_component(const pf::Object& o, std::string_view type) {
    for (const auto& c : o.components())
        if (c && c->type_name() == type) return c.get();
    return nullptr;
}

// The first one on the object or below it (inactive children too); null when none.
inline pf::Component* named_component_in_children(const pf::Object& o, std::string_view type) {
    if (pf::Component* c = named_component(o, type)) return c;
    for (const pf::Object* child : o.children())
        if (child)
            if (pf::Component* c = named_component_in_children(*child, type)) return c;
    return nullptr;
}

// Calls a registered method on every component of that type on the object; false when none took it.
inline bool call_named(const pf::Object& o, std::string_view type, std::string_view method) {
    bool called = false;
    for (const auto& c : o.components())
        if (c && c->type_name() == type) called = c->call_method(method) || called;
    return called;
}

// Calls a registered method on the first component of that type on the object or below it (the bomber
// carries the collider that is hit, its child "TargetPlayer" the health); false when there is none.
inline bool call_named_in_children(const pf::Object& o, std::string_view type, std::string_view method) {
    pf::Component* c = named_component_in_children(o, type);
    return c && c->call_method(method);
}

}  // namespace world
