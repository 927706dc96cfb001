/*
 * Keeps the process-wide list of component type descriptions and the index that finds them by
 * registered name.
 */
#include "platform/core/types.hpp"

#include <deque>

#include "platform/core/log.hpp"

namespace pf {
namespace {
// A deque, because growing it at the end leaves references to earlier elements valid, and the name
// index and type_info_of() hold on to them.
std::deque<TypeInfo>& all_types() {
    static std::deque<TypeInfo> t;
    return t;
}
std::map<std::string, TypeInfo*, std::less<>>& by_name() {
    static std::map<std::string, TypeInfo*, std::less<>> m;
    return m;
}
}  // namespace

namespace detail {
TypeInfo& new_type_info() {
    TypeInfo& t = all_types().emplace_back();
    t.index = static_cast<std::uint32_t>(all_types().size());  // from 1; 0 is "no type"
    return t;
}
// For a repeated name the first type keeps the entry; the second is only logged.
void index_type(TypeInfo& info) {
    auto [it, inserted] = by_name().emplace(info.name, &info);
    if (!inserted && it->second != &info) log_error("Component type name \"" + info.name + "\" registered twice");
}
}  // namespace detail

const TypeInfo* find_type(std::string_view name) {
    auto it = by_name().find(name);
    return it == by_name().end() ? nullptr : it->second;
}

std::uint32_t type_count() { return static_cast<std::uint32_t>(all_types().size()); }

}  // namespace pf
