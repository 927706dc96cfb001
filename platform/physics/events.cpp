// The events of a step, found once it has run: the pairs of colliders that touch now (enters of
// collisions, enters and stays of triggers, with their contacts) and the pairs that stopped (exits
// of triggers), sorted by pair so that handlers hear of them in the same order every time.
#include <algorithm>

#include "platform/physics/bullet_world.hpp"
#include "platform/physics/physics.hpp"

namespace pf {

using namespace detail;

namespace {

// Where a btCollisionObject keeps its flags and activation state (a hint for prefetching only).
constexpr std::size_t kFlagsAt = 224;

bool uses_compound(const BodyRec& b) { return b.compound != nullptr; }

ColliderRec* collider_of(Owner* o, int index) {
    if (!o->is_body) return static_cast<ColliderRec*>(o);
    auto* b = static_cast<BodyRec*>(o);
    if (uses_compound(*b)) {
        if (index < 0 || index >= static_cast<int>(b->solids.size())) return nullptr;
        return b->solids[static_cast<std::size_t>(index)];
    }
    return b->only;
}

btVector3 velocity_of(const ColliderRec& r) {
    if (!r.body || !r.body->in_world) return btVector3(0, 0, 0);
    return r.body->kinematic ? r.body->rb->getLinearVelocity() : r.body->velocity_before;
}

// Something new touching a sleeping kinematic body wakes it (Bullet's islands wake dynamic ones).
void wake_if_kinematic(World& w, const ColliderRec& r) {
    BodyRec* b = r.body;
    if (b && b->kinematic && b->in_world && b->rb->getActivationState() == ISLAND_SLEEPING) w.world.wake(b->rb.get());
}

// A kinematic body that is awake keeps the dynamic bodies it has a manifold with awake (Bullet's
// islands do so while it is active). A sleeping one does the same here, so that letting kinematic
// bodies sleep changes nothing for the simulated ones.
void keep_awake_beside_kinematic(const btPersistentManifold* m) {
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    if (a->isKinematicObject() && a->getActivationState() == ISLAND_SLEEPING && b->hasContactResponse() &&
        a->hasContactResponse())
        const_cast<btCollisionObject*>(b)->activate();
    if (b->isKinematicObject() && b->getActivationState() == ISLAND_SLEEPING && a->hasContactResponse() &&
        b->hasContactResponse())
        const_cast<btCollisionObject*>(a)->activate();
}

// Whether something on `self`'s side hears a trigger event of `kind` of `other`: something hears
// it from every object, or all that hear it listen for the tag `other`'s object has.
bool hears_trigger_of(const ColliderRec& self, const ColliderRec& other, PendingEvent::Kind kind) {
    const ColliderRec::TriggerHearing& h = self.trigger_hearing[kind - PendingEvent::TriggerEnter];
    return h.heard && (h.of == kAnyTag || other.obj->tag() == h.of);
}
bool trigger_heard(const ColliderRec& a, const ColliderRec& b, PendingEvent::Kind kind) {
    return hears_trigger_of(a, b, kind) || hears_trigger_of(b, a, kind);
}

// The next event of the list, reusing an earlier step's entry (and its contacts' storage).
PendingEvent& next_event(World& w) {
    if (w.event_count == w.events.size()) w.events.emplace_back().contacts.reserve(kEventContactRoom);
    PendingEvent& ev = w.events[w.event_count++];
    ev.contacts.clear();
    return ev;
}

// The next event, of `kind`, for the pair `s` whose members joined the world as join_a and join_b.
PendingEvent& pair_event(World& w, PendingEvent::Kind kind, const PairState& s, std::uint64_t join_a,
                         std::uint64_t join_b) {
    PendingEvent& ev = next_event(w);
    ev.kind = kind;
    ev.lo = s.key.lo;
    ev.hi = s.key.hi;
    ev.a = s.a;
    ev.b = s.b;
    ev.join_a = join_a;
    ev.join_b = join_b;
    return ev;
}
}  // namespace

void Physics::collect_events() {
    World& w = *world_;
    w.event_count = 0;
    collect_touching();
    // The events are told in the order of their keys (a pair has one event a step), sorted as keys
    // and places, which moves far less than the events themselves.
    auto& order = w.event_order;
    order.clear();
    auto sort_from = [&](std::size_t first) {
        for (std::size_t i = first; i < w.event_count; ++i)
            order.push_back({w.events[i].lo, w.events[i].hi, static_cast<std::uint32_t>(i)});
        std::sort(order.begin() + static_cast<std::ptrdiff_t>(first), order.end(),
                  [](const EventKey& x, const EventKey& y) { return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi; });
    };
    sort_from(0);
    // The exits follow the other events.
    const std::size_t first_exit = w.event_count;
    collect_ended();
    sort_from(first_exit);
    events_made_ = w.event_count;
}

// Pairs touching after the step, from Bullet's manifolds: a new contact tells a collision enter (with
// the contacts of every manifold of the pair), a trigger pair an enter or a stay.
void Physics::collect_touching() {
    World& w = *world_;
    const int manifolds = w.dispatcher.getNumManifolds();
    struct Group {
        ColliderRec* c0;
        ColliderRec* c1;
        int first;
        int count;
    };
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(i);
        // Most manifolds hold no contact (trigger pairs answered without them): what the next ones
        // read is asked for ahead, and a manifold's owners are only read when it holds contacts.
        if (i + 4 < manifolds) __builtin_prefetch(&w.dispatcher.getManifoldByIndexInternal(i + 4)->m_companionIdA);
        if (i + 2 < manifolds) {
            const btPersistentManifold* ahead = w.dispatcher.getManifoldByIndexInternal(i + 2);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead->getBody0()) + kFlagsAt);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead->getBody1()) + kFlagsAt);
        }
        keep_awake_beside_kinematic(m);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        auto* o0 = static_cast<Owner*>(m->getBody0()->getUserPointer());
        auto* o1 = static_cast<Owner*>(m->getBody1()->getUserPointer());
        if (!o0 || !o1) continue;
        // Points of one manifold may belong to different collider pairs (compound bodies).
        Group groups[8];
        int group_count = 0;
        int order[8];
        for (int k = 0; k < n && k < 8; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            order[k] = -1;
            if (p.getDistance() > kTouchDistance) continue;
            ColliderRec* c0 = collider_of(o0, p.m_index0);
            ColliderRec* c1 = collider_of(o1, p.m_index1);
            if (!c0 || !c1) continue;
            int g = 0;
            while (g < group_count && !(groups[g].c0 == c0 && groups[g].c1 == c1)) ++g;
            if (g == group_count) groups[group_count++] = {c0, c1, k, 0};
            ++groups[g].count;
            order[k] = g;
        }
        for (int g = 0; g < group_count; ++g) {
            ColliderRec* c0 = groups[g].c0;
            ColliderRec* c1 = groups[g].c1;
            const bool trigger = c0->trigger || c1->trigger;
            bool again = false, touching_before = false;
            PairState* state = touching(c0, c1, again, touching_before);
            if (!state) continue;
            PairState& s = *state;
            const bool swap = c1->serial < c0->serial;
            ColliderRec* a = swap ? c1 : c0;
            ColliderRec* b = swap ? c0 : c1;
            if (again) {
                // Seen already in this step through another manifold: add its contacts to the enter.
                if (s.event < 0 || w.events[static_cast<std::size_t>(s.event)].kind != PendingEvent::CollisionEnter) continue;
            } else {
                if (touching_before && !trigger) continue;  // an ongoing contact: nothing to tell
                const auto kind = trigger ? (touching_before ? PendingEvent::TriggerStay : PendingEvent::TriggerEnter)
                                          : PendingEvent::CollisionEnter;
                const bool heard = trigger ? trigger_heard(*a, *b, kind) : a->hears_collisions || b->hears_collisions;
                if (!heard) continue;  // nothing would happen: no event to make
                start_event(s, *a, *b, kind);
                if (trigger) continue;
            }
            PendingEvent& ev = w.events[static_cast<std::size_t>(s.event)];
            for (int k = 0; k < n && k < 8; ++k) {
                if (order[k] != g) continue;
                const btManifoldPoint& p = m->getContactPoint(k);
                btVector3 normal = p.m_normalWorldOnB;  // points from body 1 towards body 0
                if (swap) normal = -normal;
                btVector3 point = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
                ev.contacts.push_back({to_vec(point), to_vec(normal), p.getDistance()});
            }
        }
    }
    // Trigger pairs found touching without contacts: those nobody hears are kept track of with no event.
    quiet_pairs_ = 0;
    for (const Dispatcher::Touching& t : w.dispatcher.trigger_touching) {
        bool again = false, before = false;
        PairState* state = touching(t.c0, t.c1, again, before);
        if (!t.heard) ++quiet_pairs_;
        if (!state || again || !t.heard) continue;
        const auto kind = before ? PendingEvent::TriggerStay : PendingEvent::TriggerEnter;
        if (!trigger_heard(*t.c0, *t.c1, kind)) continue;
        const bool swap = t.c1->serial < t.c0->serial;
        start_event(*state, swap ? *t.c1 : *t.c0, swap ? *t.c0 : *t.c1, kind);
    }
    w.dispatcher.trigger_touching.clear();
    keep_unlooked_triggers();
}

// Bullet passes over a pair while neither side is awake (sleeping or unmoving objects): a pair answered
// by contacts goes on touching through the contacts its manifold keeps, and so does a trigger pair
// answered without them that touched at the last step, while Bullet still has the pair.
void Physics::keep_unlooked_triggers() {
    World& w = *world_;
    for (std::size_t i = 0; i < w.pairs.size(); ++i) {
        PairState& s = w.pairs[i];
        if (!s.trigger || s.seen + 1 != steps_ || !live(s.a.get(), s.join_a) || !live(s.b.get(), s.join_b)) continue;
        ColliderRec& a = *s.a.get()->rec_;
        ColliderRec& b = *s.b.get()->rec_;
        const btCollisionObject* oa = pose_object(a);
        const btCollisionObject* ob = pose_object(b);
        if (!oa || !ob || oa->isActive() || ob->isActive()) continue;
        // Bullet's pair lookup takes its proxies unqualified; it only reads them.
        auto* pa = const_cast<btBroadphaseProxy*>(oa->getBroadphaseHandle());
        auto* pb = const_cast<btBroadphaseProxy*>(ob->getBroadphaseHandle());
        if (!pa || !pb || !w.pair_cache.findPair(pa, pb)) continue;
        s.seen = steps_;
        s.event = -1;
        if (trigger_heard(a, b, PendingEvent::TriggerStay)) start_event(s, a, b, PendingEvent::TriggerStay);
    }
}

// The event of a pair that touches in this step (a and b in the pair's order), without contacts yet.
void Physics::start_event(PairState& s, const ColliderRec& a, const ColliderRec& b, int kind) {
    World& w = *world_;
    s.event = static_cast<std::int64_t>(w.event_count);
    pair_event(w, static_cast<PendingEvent::Kind>(kind), s, a.join, b.join).relative_velocity =
        to_vec(velocity_of(b) - velocity_of(a));
}

// A pair of colliders touching in this step: its state brought up to date (null when the pair tells
// nothing: a trigger between two unmoving colliders, layers that do not meet). `again`: the pair was
// met already in this step; `before`: it touched at the last step too.
PairState* Physics::touching(ColliderRec* c0, ColliderRec* c1, bool& again, bool& before) {
    const bool trigger = c0->trigger || c1->trigger;
    if (trigger && !c0->body && !c1->body) return nullptr;
    // The records' layers are the objects' own as of this step (sync brings them up to date).
    if (!(layer_matrix_[static_cast<std::size_t>(c0->layer)] & layer_bit(c1->layer))) return nullptr;
    const bool swap = c1->serial < c0->serial;
    ColliderRec* a = swap ? c1 : c0;
    ColliderRec* b = swap ? c0 : c1;
    bool inserted = false;
    PairState& s = world_->pairs.find_or_add(PairKey{a->serial, b->serial}, inserted);
    const bool same_members = !inserted && s.join_a == a->join && s.join_b == b->join;
    again = same_members && s.seen == steps_;
    if (again) return &s;
    before = same_members && s.seen + 1 == steps_;
    if (!same_members) {  // the same members have the same components
        s.join_a = a->join;
        s.join_b = b->join;
        s.a = Handle<Collider>(a->comp);
        s.b = Handle<Collider>(b->comp);
    }
    s.trigger = trigger;
    s.seen = steps_;
    s.event = -1;
    if (!before) {
        wake_if_kinematic(*world_, *a);
        wake_if_kinematic(*world_, *b);
    }
    return &s;
}

// Pairs that stopped touching: triggers tell an exit unless a side left the world.
void Physics::collect_ended() {
    World& w = *world_;
    for (std::size_t i = 0; i < w.pairs.size();) {
        PairState& s = w.pairs[i];
        if (s.seen == steps_) {
            s.event = -1;
            ++i;
            continue;
        }
        if (s.trigger && live(s.a.get(), s.join_a) && live(s.b.get(), s.join_b) &&
            trigger_heard(*s.a.get()->rec_, *s.b.get()->rec_, PendingEvent::TriggerExit)) {
            pair_event(w, PendingEvent::TriggerExit, s, s.join_a, s.join_b).relative_velocity = Vec3(0.0f);
        }
        w.pairs.remove(i);  // the last pair moves here, to be looked at next
    }
}

}  // namespace pf
