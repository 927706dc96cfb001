/*
 * Keeps one list per name and one per tag, sorted by creation serial, so a look-up walks a single
 * list and takes the oldest object that passes the filter. Changes go through insert and erase,
 * which find an object's place by binary search on its serial. The lists hold plain pointers, so
 * an object must be removed before it dies, while its name and tag are still those it is listed
 * under.
 */
#include "platform/core/object_index.hpp"

#include <algorithm>

namespace pf {

namespace {
bool by_serial(const auto& e, std::uint64_t serial) { return e.serial < serial; }
// Tested at look-up, so activating or deactivating an object needs no change to the lists.
bool found(const Object& o) { return o.active() && !o.destroy_requested(); }
}  // namespace

// Lists this short keep their empty places until they are emptied for good or grow.
constexpr std::size_t kClosedUpFrom = 16;

// A new object (the usual case) goes at the end; one coming back (renamed or retagged back) may find
// its own place still empty.
void ObjectIndex::insert(List& l, Object& o) {
    std::vector<Entry>& v = l.entries;
    if (v.empty() || v.back().serial < o.serial()) {
        v.push_back({o.serial(), &o});
        return;
    }
    auto it = std::lower_bound(v.begin(), v.end(), o.serial(), by_serial<Entry>);
    if (it != v.end() && it->serial == o.serial() && !it->obj) {
        it->obj = &o;
        --l.emptied;
        return;
    }
    // The object must not be listed already: an occupied place is not reused, so it would be
    // entered twice.
    v.insert(it, {o.serial(), &o});
}

void ObjectIndex::erase(List& l, const Object& o) {
    std::vector<Entry>& v = l.entries;
    auto it = std::lower_bound(v.begin(), v.end(), o.serial(), by_serial<Entry>);
    // Also true for a place already emptied, so a repeated erase does not count it twice.
    if (it == v.end() || it->obj != &o) return;
    if (it + 1 == v.end()) {
        v.pop_back();
    } else {
        it->obj = nullptr;
        ++l.emptied;
    }
    // With 40 entries, the 20th emptied place changes nothing (40 > 40 fails); the 21st closes the
    // list up to 19.
    if (l.emptied >= kClosedUpFrom && 2 * l.emptied > v.size()) {
        std::erase_if(v, [](const Entry& e) { return !e.obj; });
        l.emptied = 0;
    }
}

Object* ObjectIndex::first_found(const List& l) {
    for (const Entry& e : l.entries)
        if (e.obj && found(*e.obj)) return e.obj;
    return nullptr;
}

void ObjectIndex::add(Object& o) {
    insert(by_name_[o.name()], o);
    if (o.tag() != kUntagged) insert(by_tag_[o.tag()], o);
}

void ObjectIndex::remove(Object& o) {
    if (auto it = by_name_.find(o.name()); it != by_name_.end()) {
        erase(it->second, o);
        if (it->second.none()) by_name_.erase(it);
    }
    if (o.tag() == kUntagged) return;
    if (auto it = by_tag_.find(o.tag()); it != by_tag_.end()) erase(it->second, o);
}

// Call after the name has changed: the new list is chosen by o.name().
void ObjectIndex::renamed(Object& o, std::string_view old_name) {
    if (auto it = by_name_.find(old_name); it != by_name_.end()) {
        erase(it->second, o);
        if (it->second.none()) by_name_.erase(it);
    }
    insert(by_name_[o.name()], o);
}

void ObjectIndex::retagged(Object& o, TagId old_tag) {
    if (old_tag != kUntagged)
        if (auto it = by_tag_.find(old_tag); it != by_tag_.end()) erase(it->second, o);
    if (o.tag() != kUntagged) insert(by_tag_[o.tag()], o);
}

void ObjectIndex::clear() {
    by_name_.clear();
    by_tag_.clear();
}

Object* ObjectIndex::first_named(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : first_found(it->second);
}

Object* ObjectIndex::first_tagged(TagId tag) const {
    auto it = by_tag_.find(tag);
    return it == by_tag_.end() ? nullptr : first_found(it->second);
}

// Appends to out without clearing it.
void ObjectIndex::all_tagged(TagId tag, std::vector<Object*>& out) const {
    auto it = by_tag_.find(tag);
    if (it == by_tag_.end()) return;
    for (const Entry& e : it->second.entries)
        if (e.obj && found(*e.obj)) out.push_back(e.obj);
}

}  // namespace pf
