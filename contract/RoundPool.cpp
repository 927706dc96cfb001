#include "contract/RoundPool.hpp"

#include "platform/core/object.hpp"

RoundPool::List& RoundPool::list(std::string_view name) {
    for (List& l : lists_)
        if (l.name == name) return l;
    lists_.push_back({std::string(name), {}, 0});
    return lists_.back();
}

pf::Object* RoundPool::spawn(const pf::TemplateRef& templ, const pf::Vec3& position, const pf::Quat& rotation) {
    if (templ.empty()) return nullptr;
    List& l = list(templ.name);
    const std::size_t n = l.items.size();
    std::size_t gone = n;  // a slot whose object was destroyed, refilled below
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (l.cursor + k) % n;
        pf::Object* o = l.items[i].get();
        if (!o) {
            if (gone == n) gone = i;
            continue;
        }
        if (o->active_self() || o->parent() || o->destroy_requested()) continue;
        l.cursor = (i + 1) % n;
        o->set_pose(position, rotation);
        o->set_active(true);
        return o;
    }
    pf::Object* o = game_.instantiate(templ.name, position, rotation);
    if (!o) return nullptr;
    if (gone < n) l.items[gone] = pf::Handle<pf::Object>(o);
    else l.items.emplace_back(o);
    return o;
}

std::size_t RoundPool::instances(std::string_view templ) const {
    for (const List& l : lists_)
        if (l.name == templ) {
            std::size_t live = 0;
            for (const auto& h : l.items) live += h.get() != nullptr;
            return live;
        }
    return 0;
}
