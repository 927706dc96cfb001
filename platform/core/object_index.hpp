#pragma once
// The game's lookups of objects by name and by tag: per name and per tag, the objects in creation
// order. Untagged objects (most of a scene) are left out of the tag lists: nothing looks them up by
// tag in play, and retagging a destroyed part "Untagged" then costs no list insertion.
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/string_map.hpp"

namespace pf {

class ObjectIndex {
public:
    void add(Object& o);
    void remove(Object& o);
    void renamed(Object& o, std::string_view old_name);
    void retagged(Object& o, TagId old_tag);
    void clear();

    // The first in creation order that is active and not being destroyed; null when none.
    Object* first_named(std::string_view name) const;
    Object* first_tagged(TagId tag) const;  // not for kUntagged
    // Every such object with the tag, in creation order.
    void all_tagged(TagId tag, std::vector<Object*>& out) const;

private:
    // An object with its creation serial, so finding its place reads only the list. An object taken
    // out leaves its place empty (obj null) until half the list is empty places, when the list is
    // closed up (order kept): taking out one of thousands of same-named or same-tagged objects (a
    // blast's effects, the parts it untags) then moves none of the others.
    struct Entry {
        std::uint64_t serial;
        Object* obj;
    };
    struct List {
        std::vector<Entry> entries;
        std::size_t emptied = 0;  // places left empty
        bool none() const { return entries.size() == emptied; }
    };
    static void insert(List& list, Object& o);
    static void erase(List& list, const Object& o);
    static Object* first_found(const List& list);

    StringMap<List> by_name_;
    std::unordered_map<TagId, List> by_tag_;
};

}  // namespace pf
