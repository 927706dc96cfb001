// Delivery of a step's events to the components of the colliders' objects (and of their bodies'
// objects), after the step and in the order they were found.
#include <vector>

#include "platform/physics/bullet_world.hpp"
#include "platform/physics/physics.hpp"

namespace pf {

using namespace detail;

namespace {
// The objects a collider's events go to: its own, and its body's when that is another object.
struct Targets {
    Handle<Object> own;
    Handle<Object> body;
};
Targets targets_of(const Collider& c) {
    Targets t{Handle<Object>(&c.object()), {}};
    if (RigidBody* b = c.attached_rigidbody(); b && &b->object() != &c.object()) t.body = Handle<Object>(&b->object());
    return t;
}

// Whether a component of `type` hears an event of `kind` of `other` (its type overrides the kind's
// handler, and listens for other's tag if it names one).
bool hears(const TypeInfo& type, PendingEvent::Kind kind, const Collider& other) {
    switch (kind) {
        case PendingEvent::CollisionEnter: return type.hears_collisions;
        case PendingEvent::TriggerEnter:
            if (!type.hears_trigger_enters) return false;
            break;
        case PendingEvent::TriggerStay:
            if (!type.hears_trigger_stays) return false;
            break;
        case PendingEvent::TriggerExit:
            if (!type.hears_trigger_exits) return false;
            break;
    }
    return type.hears_triggers_of == kAnyTag || other.object().tag() == type.hears_triggers_of;
}

}  // namespace

void Physics::deliver_events() {
    // Handlers may change anything, even load another scene: work from the list taken out of the world
    // (its storage goes back afterwards, for the next step's events).
    std::vector<PendingEvent> events;
    std::vector<EventKey> order;
    events.swap(world_->events);
    order.swap(world_->event_order);
    const std::size_t count = world_->event_count;
    world_->event_count = 0;
    // The collisions handed to handlers keep their contacts' storage from event to event (a handler
    // that somehow delivers events again gets fresh ones).
    Collision own_a, own_b;
    const bool outer = !delivering_;
    delivering_ = true;
    Collision& ca = outer ? collision_a_ : own_a;
    Collision& cb = outer ? collision_b_ : own_b;
    // Both sides must still be in the world when a side's delivery begins; within it, the receiver.
    // A component whose type overrides none of the handlers of the event's kind is passed over (its
    // handler would do nothing).
    auto deliver_to = [](const Targets& t, Collider& self, std::uint64_t self_join, Collider& other,
                         std::uint64_t other_join, PendingEvent::Kind kind, auto&& fn) {
        if (!live(&self, self_join) || !live(&other, other_join)) return;
        for (const Handle<Object>* h : {&t.own, &t.body}) {
            Object* o = h->get();
            if (!o || !o->active()) continue;
            const std::size_t n = o->components().size();
            for (std::size_t i = 0; i < n && i < o->components().size(); ++i) {
                Component& c = *o->components()[i];
                const TypeInfo* type = c.type_info();
                if (type && !hears(*type, kind, other)) continue;
                if (!live(&self, self_join)) return;
                fn(c);
            }
        }
    };
    for (std::size_t i = 0; i < count; ++i) {
        const PendingEvent& ev = events[order[i].at];
        Collider* a = ev.a.get();
        Collider* b = ev.b.get();
        if (!live(a, ev.join_a) || !live(b, ev.join_b)) continue;
        const Targets ta = targets_of(*a);
        const Targets tb = targets_of(*b);
        switch (ev.kind) {
            case PendingEvent::CollisionEnter: {
                ca.self = a;
                ca.other = b;
                ca.contacts.assign(ev.contacts.begin(), ev.contacts.end());
                ca.relative_velocity = ev.relative_velocity;
                deliver_to(ta, *a, ev.join_a, *b, ev.join_b, PendingEvent::CollisionEnter, [&](Component& c) { c.on_collision_enter(ca); });
                cb.self = b;
                cb.other = a;
                cb.contacts.assign(ev.contacts.begin(), ev.contacts.end());
                for (ContactPoint& p : cb.contacts) p.normal = -p.normal;
                cb.relative_velocity = -ev.relative_velocity;
                deliver_to(tb, *b, ev.join_b, *a, ev.join_a, PendingEvent::CollisionEnter, [&](Component& c) { c.on_collision_enter(cb); });
                break;
            }
            case PendingEvent::TriggerEnter:
                deliver_to(ta, *a, ev.join_a, *b, ev.join_b, PendingEvent::TriggerEnter, [&](Component& c) { c.on_trigger_enter(*b); });
                deliver_to(tb, *b, ev.join_b, *a, ev.join_a, PendingEvent::TriggerEnter, [&](Component& c) { c.on_trigger_enter(*a); });
                break;
            case PendingEvent::TriggerStay:
                deliver_to(ta, *a, ev.join_a, *b, ev.join_b, PendingEvent::TriggerStay, [&](Component& c) { c.on_trigger_stay(*b); });
                deliver_to(tb, *b, ev.join_b, *a, ev.join_a, PendingEvent::TriggerStay, [&](Component& c) { c.on_trigger_stay(*a); });
                break;
            case PendingEvent::TriggerExit:
                deliver_to(ta, *a, ev.join_a, *b, ev.join_b, PendingEvent::TriggerExit, [&](Component& c) { c.on_trigger_exit(*b); });
                deliver_to(tb, *b, ev.join_b, *a, ev.join_a, PendingEvent::TriggerExit, [&](Component& c) { c.on_trigger_exit(*a); });
                break;
        }
    }
    if (outer) delivering_ = false;
    if (world_ && world_->event_count == 0 && world_->events.size() < events.size()) {
        world_->events.swap(events);
        world_->event_order.swap(order);
    }
}

}  // namespace pf
