#include "contract/RoundPool.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/object.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/physics.hpp"

namespace {
// An instance is free while it is an inactive root that nobody is destroying.
bool taken(const pf::Object& o) { return o.active_self() || o.parent() || o.destroy_requested(); }
}  // namespace

std::size_t RoundPool::list(std::string_view name) {
    for (std::size_t i = 0; i < lists_.size(); ++i)
        if (lists_[i].name == name) return i;
    lists_.push_back({std::string(name), {}, 0, 0});
    return lists_.size() - 1;
}

pf::Object* RoundPool::spawn(const pf::TemplateRef& templ, const pf::Vec3& position, const pf::Quat& rotation) {
    if (templ.empty()) return nullptr;
    const std::size_t at = list(templ.name);
    List& l = lists_[at];
    const std::size_t n = l.items.size();
    std::size_t gone = n;  // a slot whose object was destroyed, refilled below
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (l.cursor + k) % n;
        pf::Object* o = l.items[i].get();
        if (!o) {
            if (gone == n) gone = i;
            continue;
        }
        if (taken(*o)) continue;
        l.cursor = (i + 1) % n;
        o->set_pose(position, rotation);
        o->set_active(true);
        return o;
    }
    // Building may hand out from the pool too (a new list moves the others): the list is found again.
    pf::Object* o = game_.instantiate(templ.name, position, rotation);
    if (!o) return nullptr;
    List& now = lists_[at];
    if (gone < now.items.size() && !now.items[gone].get()) now.items[gone] = pf::Handle<pf::Object>(o);
    else now.items.emplace_back(o);
    return o;
}

pf::Object* RoundPool::make_free(std::size_t at) {
    // Building one runs its created and enabled calls. Some draw (a round its life): the game's
    // generator is put back as it was. Some set a body's velocity, which would bring the physics
    // world up to date at once: it is held, so the instance, switched off again, never joins it. A
    // warm pool leaves the level's draws and its physics as they would have been without it.
    const pf::Random before = game_.random();
    const std::size_t calls_before = game_.calls().held();
    pf::Object* o = nullptr;
    {
        pf::Physics::HoldCatchUp held(game_.system<pf::Physics>());
        o = game_.instantiate(lists_[at].name);
        if (o) o->set_active(false);
    }
    game_.random() = before;
    if (!o) return nullptr;
    // Out, it holds the deferred calls its enabled calls made (its life's timer): the game's queue
    // keeps room for them beside the others.
    if (const std::size_t calls = game_.calls().held(); calls > calls_before) game_.keep_call_room(calls - calls_before);
    List& l = lists_[at];
    for (auto& h : l.items)
        if (!h.get()) {
            h = pf::Handle<pf::Object>(o);
            return o;
        }
    l.items.emplace_back(o);
    return o;
}

void RoundPool::fill(std::size_t at) {
    const std::size_t count = lists_[at].warm;
    if (lists_[at].items.capacity() < count) lists_[at].items.reserve(count);
    for (std::size_t have = instances(lists_[at].name); have < count; ++have)
        if (!make_free(at)) return;
}

void RoundPool::warm(const pf::TemplateRef& templ, std::size_t count) {
    if (templ.empty() || !game_.has_template(templ.name)) return;
    const std::size_t at = list(templ.name);
    lists_[at].warm = std::max(lists_[at].warm, count);
    fill(at);
}

void RoundPool::warm_beside(const pf::TemplateRef& templ, std::size_t count) {
    if (templ.empty() || !game_.has_template(templ.name)) return;
    const std::size_t at = list(templ.name);
    lists_[at].warm += count;
    fill(at);
}

std::size_t RoundPool::warm_size(std::string_view templ) const {
    const List* l = find(templ);
    return l ? l->warm : 0;
}

std::size_t RoundPool::out_at_once(double per_second, double life) {
    return static_cast<std::size_t>(std::floor(per_second * life + 1e-6)) + 1;
}

int RoundPool::steps_past(float from, float limit, int longest) {
    const auto dt = static_cast<float>(pf::Time::kFixedStep);
    float t = from;
    int steps = 0;
    while (!(t > limit) && steps < longest) {
        t += dt;
        ++steps;
    }
    return steps;
}

pf::Object* RoundPool::sample(const pf::TemplateRef& templ) {
    if (templ.empty() || !game_.has_template(templ.name)) return nullptr;
    const std::size_t at = list(templ.name);
    for (const auto& h : lists_[at].items)
        if (pf::Object* o = h.get()) return o;
    return make_free(at);
}

const RoundPool::List* RoundPool::find(std::string_view name) const {
    for (const List& l : lists_)
        if (l.name == name) return &l;
    return nullptr;
}

std::size_t RoundPool::instances(std::string_view templ) const {
    std::size_t live = 0;
    if (const List* l = find(templ))
        for (const auto& h : l->items) live += h.get() != nullptr;
    return live;
}

std::size_t RoundPool::in_use(std::string_view templ) const {
    std::size_t out = 0;
    if (const List* l = find(templ))
        for (const auto& h : l->items)
            if (const pf::Object* o = h.get()) out += taken(*o);
    return out;
}
