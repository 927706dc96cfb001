// Objects: creation, the name and tag lookups, roots and the watched objects that changed.
#include <algorithm>

#include "platform/core/game.hpp"

namespace pf {

// ---------------------------------------------------------------- objects

Object* Game::create_object(std::string_view name, Object* parent) {
    auto owned = std::unique_ptr<Object>(new Object(*this, name));
    Object* o = owned.get();
    o->serial_ = next_serial_++;
    o->id_ = objects_.issue(o);
    // The slot index in the id doubles as the position in owned_, where destroy_now later looks
    // for the object. With 3 entries and index 5, the list grows to 6.
    if (owned_.size() <= o->id_.index) owned_.resize(o->id_.index + 1);
    owned_[o->id_.index] = std::move(owned);
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        // A child made under an inactive parent starts inactive, so components added to it wait
        // for activation before their created call.
        o->active_ = parent->active_;
    }
    o->in_game_ = true;
    index_.add(*o);
    return o;
}

void Game::object_renamed(Object& o, std::string_view old_name) { index_.renamed(o, old_name); }
void Game::object_retagged(Object& o, TagId old_tag) { index_.retagged(o, old_tag); }

bool Game::found_untagged(const Object& o) {
    // A destroy request hides the object here at once, although its id still resolves until
    // removal.
    return o.in_game_ && o.tag_ == kUntagged && o.active_ && !o.destroy_requested_;
}

void Game::untagged_objects(std::vector<Object*>& out) const {
    // The caller's list may already hold entries; only those appended from here on are sorted.
    const std::size_t from = out.size();
    for (const auto& o : owned_)
        if (o && found_untagged(*o)) out.push_back(o.get());
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(),
              [](const Object* a, const Object* b) { return a->serial_ < b->serial_; });
}

Object* Game::find(std::string_view name) const {
    if (Object* o = index_.first_named(name)) return o;
    // "Parent/Child" paths.
    auto slash = name.find('/');
    // "A/B/C" splits at the first slash: find("A"), then find_child("B/C") on the result. A
    // leading slash leaves no first part, so such a name gives null here.
    if (slash != std::string_view::npos && slash > 0) {
        Object* root = find(name.substr(0, slash));
        if (root) {
            Object* c = root->find_child(name.substr(slash + 1));
            if (c && c->active_) return c;
        }
    }
    return nullptr;
}

Object* Game::find_with_tag(std::string_view tag) const {
    const TagId id = intern_tag(tag);
    if (id == kUntagged) {  // the first created, found in one pass
        Object* first = nullptr;
        for (const auto& o : owned_)
            if (o && found_untagged(*o) && (!first || o->serial_ < first->serial_)) first = o.get();
        return first;
    }
    return index_.first_tagged(id);
}

void Game::find_all_with_tag(std::string_view tag, std::vector<Object*>& out) const {
    const TagId id = intern_tag(tag);
    if (id == kUntagged) return untagged_objects(out);
    index_.all_tagged(id, out);
}

void Game::take_changed_objects(std::vector<Id>& out) {
    out.clear();
    out.swap(changed_);
    // Clearing the flag lets an object be reported again after this take. Ids of objects destroyed
    // since resolve to null and are skipped.
    for (Id id : out)
        if (Object* o = objects_.get(id)) o->change_reported_ = false;
}

void Game::roots(std::vector<Object*>& out) const {
    // Sorting a separate list leaves whatever the caller already had in out untouched and in
    // front.
    std::vector<Object*> all;
    for (auto& o : owned_)
        if (o && !o->parent_) all.push_back(o.get());
    std::sort(all.begin(), all.end(), [](Object* a, Object* b) { return a->serial_ < b->serial_; });
    out.insert(out.end(), all.begin(), all.end());
}

}  // namespace pf
