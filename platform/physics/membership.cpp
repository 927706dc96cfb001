// Membership: colliders, bodies and joints joining and leaving the world as their components are
// enabled, disabled and destroyed, and what changes of them the next catching up has to apply.
#include <algorithm>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/physics/bullet_world.hpp"
#include "platform/physics/physics.hpp"

namespace pf {

using namespace detail;

namespace {
// Records sit in one of two lists (in the world, or spare), each knowing its place in it.
template <class Rec>
void enlist(std::vector<Rec*>& list, Rec* r) {
    r->index = list.size();
    list.push_back(r);
}
// A record made now may be disabled and enabled again at any time (pooled objects are, all the
// time): the lists it joins keep room for every record there is, so that taking a pooled object
// again never grows them.
template <class T, class A>
void room_for(std::vector<T, A>& list, std::size_t n) {
    if (list.capacity() < n) list.reserve(std::max(n, 2 * list.capacity()));
}
template <class Rec>
void unlist(std::vector<Rec*>& list, Rec* r) {
    Rec* last = list.back();
    list[r->index] = last;
    last->index = r->index;
    list.pop_back();
}
// A destroyed component's record goes for good (it is spare by then: disabled first). Its place on
// the pending list, if it has one, is emptied (sync skips empty places).
template <class Rec>
void forget(std::vector<Rec*>& pending, std::vector<Rec*>& spare, Rec* r) {
    if (r->listed) pending[r->pending_at] = nullptr;
    unlist(spare, r);
    delete r;
}
}  // namespace

// The lists a step fills from the pairs and moves it finds keep room for a step in which every collider
// has one pair and every watched object moved, so that the rounds and debris of a level's first
// seconds (new pairs, contacts and moves) do not take them to marks they never reached before.
void Physics::keep_step_room(std::size_t colliders) {
    World& w = *world_;
    const std::size_t objects = colliders + w.bodies.size() + w.spare_bodies.size();
    w.pairs.keep_room(colliders);
    w.pair_cache.keep_room(colliders);
    room_for(w.dispatcher.trigger_touching, colliders);
    room_for(w.changed, objects);
    game_.keep_room_for_changed(objects);
}

// A record made for a pool before play (the catch-up held) joins the world at its first use, in play
// (a round as it is fired): the blocks of its proxy are held for it now, and as it may fly through every
// trigger there is (guns' ranges, the aiming and sweep volumes), the pair cache, its partner list and
// the triggers' lists keep room for it to meet each of them, so that its first flight takes nothing
// from the heap for them.
void Physics::ready_for_first_use(Owner& o) {
    World& w = *world_;
    o.reserved.reserve_for_proxy();
    ++w.pooled_proxies;
    std::size_t triggers = 0;
    for (ColliderRec* t : w.colliders) {
        if (!t->comp || !t->comp->is_trigger() || static_cast<Owner*>(t) == &o) continue;
        ++triggers;
        room_for(t->partners, t->partners.size() + w.pooled_proxies);
    }
    PairCache::keep_partner_room(o, triggers);
    w.pooled_pair_room += triggers;
    w.pair_cache.keep_pairs(static_cast<std::size_t>(w.pair_cache.getNumOverlappingPairs()) + w.pooled_pair_room);
}

void Physics::collider_enabled(Collider& c) {
    World& w = *world_;
    ColliderRec* r = c.rec_;
    if (r && !r->spare) return;
    if (r) {
        // Back from being disabled: the record starts afresh, keeping only its storage.
        unlist(w.spare_colliders, r);
        const bool listed = r->listed;
        const std::size_t pending_at = r->pending_at;
        PartnerList partners = std::move(r->partners), slots = std::move(r->partner_slots);
        Shape* kept = r->kept;
        r->~ColliderRec();
        new (r) ColliderRec();
        r->partners = std::move(partners);
        r->partner_slots = std::move(slots);  // empty slots: it has no partners while out
        r->kept = kept;
        r->listed = listed;
        r->pending_at = pending_at;
    } else {
        r = new ColliderRec();
        const std::size_t records = w.colliders.size() + w.spare_colliders.size() + 1;
        room_for(w.colliders, records);
        room_for(w.spare_colliders, records);
        room_for(w.release_later, records);  // each lets go of at most one shape before they are released
        room_for(w.pending_colliders, records);  // each waits there once; sync swaps the two lists
        room_for(w.colliders_now, records);
        w.world.keep_room(records + w.bodies.size() + w.spare_bodies.size(), w.bodies.size() + w.spare_bodies.size());
        keep_step_room(records);
    }
    r->comp = &c;
    r->obj = &c.object();
    r->serial = c.serial();
    r->join = w.next_join++;
    enlist(w.colliders, r);
    w.entry(*r->obj).colliders.push_back(r);
    r->obj->set_change_watched(true);
    c.rec_ = r;
    // Made for a pool before play (the catch-up held): its shape, and the blocks of its proxy, are made
    // now, not at its first use.
    if (held_ > 0 && !r->kept) {
        const bool on_body = nearest_body(*r->obj) != nullptr;
        r->kept = w.shapes.acquire(c, r->obj->lossy_scale(), on_body);
        if (!on_body || c.is_trigger())
            ready_for_first_use(*r);
        else
            stock_for_proxy();  // (a solid on a body joins its body's proxy)
    }
    queue_collider(*r);
}

void Physics::detach(ColliderRec& r, bool rebuild_body) {
    World& w = *world_;
    if (r.role == Role::Standalone) {
        w.world.removeCollisionObject(&r);
        if (r.body) std::erase(r.body->triggers, &r);
    } else if (r.role == Role::Child) {
        std::erase(r.body->solids, &r);
        if (r.body->only == &r) r.body->only = nullptr;
        if (rebuild_body) queue_rebuild(*r.body);
    }
    if (r.shape) {
        if (r.kept) w.release_later.push_back(r.kept);
        r.kept = r.shape;
    }
    r.shape = nullptr;
    r.role = Role::Pending;
    r.body = nullptr;
    r.child = -1;
}

void Physics::queue_collider(ColliderRec& r) {
    r.pending = true;
    if (r.listed) return;
    r.listed = true;
    r.pending_at = world_->pending_colliders.size();
    world_->pending_colliders.push_back(&r);
}

void Physics::queue_rebuild(BodyRec& b) {
    b.dirty = true;
    if (b.listed) return;
    b.listed = true;
    b.pending_at = world_->pending_bodies.size();
    world_->pending_bodies.push_back(&b);
}

// The record leaves the world and waits, off every list but the spare one, for the collider's return
// (a pooled object taken again reuses it). A place left on the pending list is skipped by sync.
void Physics::collider_disabled(Collider& c) {
    ColliderRec* r = c.rec_;
    if (!r || r->spare) return;
    World& w = *world_;
    detach(*r, true);
    r->pending = false;
    if (ObjEntry* e = w.find_entry(*r->obj)) {
        std::erase(e->colliders, r);
        // Nothing of the physics is left on the object (a hidden part): its moves need no catching up.
        if (e->colliders.empty() && !e->body) r->obj->set_change_watched(false);
    }
    unlist(w.colliders, r);
    enlist(w.spare_colliders, r);
    r->spare = true;
    r->join = 0;
    release_shapes();
}

void Physics::collider_destroyed(Collider& c) {
    ColliderRec* r = c.rec_;
    if (!r) return;
    collider_disabled(c);
    if (r->kept) world_->release_later.push_back(r->kept);
    forget(world_->pending_colliders, world_->spare_colliders, r);
    c.rec_ = nullptr;
}

void Physics::collider_changed(Collider& c) {
    ColliderRec* r = c.rec_;
    if (!r || r->spare) return;
    if (r->role != Role::Pending) detach(*r, true);
    queue_collider(*r);
}

void Physics::body_enabled(RigidBody& b) {
    World& w = *world_;
    BodyRec* r = b.rec_;
    if (r && !r->spare) return;
    Object& o = b.object();
    ObjEntry& e = w.entry(o);
    if (e.body) {
        log_once("physics:two-bodies", "Physics: \"" + o.name() + "\" has more than one rigid body; the extra ones do nothing");
        return;
    }
    btRigidBody::btRigidBodyConstructionInfo ci(0.0f, nullptr, &w.empty_shape);
    if (r) {
        // Back from being disabled: a fresh record and Bullet body in the same storage.
        unlist(w.spare_bodies, r);
        std::unique_ptr<btRigidBody> rb = std::move(r->rb);
        std::vector<ColliderRec*> solids = std::move(r->solids);
        std::vector<ColliderRec*> triggers = std::move(r->triggers);
        std::vector<JointRec*> joints = std::move(r->joints);
        PartnerList partners = std::move(r->partners), slots = std::move(r->partner_slots);
        const bool listed = r->listed;
        const std::size_t pending_at = r->pending_at;
        *r = BodyRec();  // reads as moved, so destroying it still stops the moved list from being trusted
        rb->~btRigidBody();
        new (rb.get()) btRigidBody(ci);
        r->rb = std::move(rb);
        r->solids = std::move(solids);
        r->triggers = std::move(triggers);
        r->joints = std::move(joints);
        r->partners = std::move(partners);
        r->partner_slots = std::move(slots);  // empty slots: it has no partners while out
        r->listed = listed;
        r->pending_at = pending_at;
    } else {
        r = new BodyRec();
        r->rb = std::make_unique<btRigidBody>(ci);
        const std::size_t records = w.bodies.size() + w.spare_bodies.size() + 1;
        room_for(w.bodies, records);
        room_for(w.spare_bodies, records);
        room_for(w.pending_bodies, records);
        room_for(w.bodies_now, records);
        room_for(w.moved_bodies, records);
        w.world.keep_room(records + w.colliders.size() + w.spare_colliders.size(), records);
        keep_step_room(w.colliders.size() + w.spare_colliders.size());
    }
    r->is_body = true;
    r->body = r;
    r->comp = &b;
    r->obj = &o;
    r->rb->setUserPointer(static_cast<Owner*>(r));
    enlist(w.bodies, r);
    e.body = r;
    o.set_change_watched(true);
    b.rec_ = r;
    r->dirty = false;
    queue_rebuild(*r);
    claim(o, *r, true);
    room_for(r->solids, e.colliders.size());  // its own colliders join it when the world catches up
    room_for(r->triggers, e.colliders.size());
    if (held_ > 0) ready_for_first_use(*r);  // made for a pool before play: joins the world at its first use
}

// Colliders below a new body move to it, down to objects that have bodies of their own.
void Physics::claim(Object& o, BodyRec& b, bool root) {
    World& w = *world_;
    ObjEntry* e = w.find_entry(o);
    if (e) {
        if (!root && e->body) return;
        for (ColliderRec* r : e->colliders)
            if (r->body != &b || r->role == Role::Pending) {
                if (r->role != Role::Pending) detach(*r, true);
                queue_collider(*r);
            }
    }
    for (Object* c : o.children())
        if (c->active()) claim(*c, b, false);
}

void Physics::body_disabled(RigidBody& b) {
    BodyRec* r = b.rec_;
    if (!r || r->spare) return;
    World& w = *world_;
    if (r->in_world) {
        b.velocity_ = to_vec(r->rb->getLinearVelocity());
        b.angular_velocity_ = to_vec(r->rb->getAngularVelocity());
    }
    auto& joints = w.joints_now;
    joints.assign(r->joints.begin(), r->joints.end());
    for (JointRec* j : joints) unform_joint(*j);
    // Its colliders become static ones (unless they leave too).
    auto& list = w.colliders_now;
    list.assign(r->solids.begin(), r->solids.end());
    list.insert(list.end(), r->triggers.begin(), r->triggers.end());
    r->solids.clear();  // all of them go: no search for each
    r->triggers.clear();
    for (ColliderRec* c : list) {
        detach(*c, false);
        queue_collider(*c);
    }
    list.clear();
    if (r->in_world) w.world.removeRigidBody(r->rb.get());
    r->in_world = false;
    r->parked = false;
    r->dirty = false;
    if (r->compound) {
        // Its parts' shapes may go once nothing holds them.
        r->rb->setCollisionShape(&w.empty_shape);
        r->compound.reset();
    }
    r->only = nullptr;
    if (ObjEntry* e = w.find_entry(*r->obj); e && e->body == r) {
        e->body = nullptr;
        if (e->colliders.empty()) r->obj->set_change_watched(false);
    }
    unlist(w.bodies, r);
    enlist(w.spare_bodies, r);
    r->spare = true;
    release_shapes();
}

void Physics::body_destroyed(RigidBody& b) {
    BodyRec* r = b.rec_;
    if (!r) return;
    if (r->moved) world_->moved_listed = false;  // the list may hold it: walk every body instead
    body_disabled(b);
    forget(world_->pending_bodies, world_->spare_bodies, r);
    release_shapes();
    b.rec_ = nullptr;
}

void Physics::body_changed(RigidBody& b) {
    if (b.rec_ && !b.rec_->spare) queue_rebuild(*b.rec_);
}

void Physics::body_props_changed(RigidBody& b) {
    BodyRec* r = b.rec_;
    if (!r || !r->in_world || r->dirty) return;
    // Freezing or freeing the rotation of a body with one raised solid changes its shape's make-up.
    if (raised_lone(*r) != !r->offset.isZero()) {
        queue_rebuild(*r);
        return;
    }
    apply_props(*r);
}

void Physics::release_shapes() {
    World& w = *world_;
    // Only once no compound still holds them: bodies waiting for a rebuild keep theirs until then.
    if (!w.pending_bodies.empty()) return;
    for (Shape* s : w.release_later) w.shapes.release(s);
    w.release_later.clear();
}

// ---------------------------------------------------------------- joints

void Physics::joint_enabled(FixedJoint& j) {
    if (j.rec_ || j.broken_) return;
    auto* r = new JointRec();
    r->comp = &j;
    world_->joints.push_back(r);
    world_->pending_joints.push_back(r);
    j.rec_ = r;
}

void Physics::joint_disabled(FixedJoint& j) {
    JointRec* r = j.rec_;
    if (!r) return;
    unform_joint(*r);
    std::erase(world_->pending_joints, r);
    std::erase(world_->joints, r);
    delete r;
    j.rec_ = nullptr;
}

void Physics::joint_changed(FixedJoint& j) {
    JointRec* r = j.rec_;
    if (!r) return;
    if (r->constraint) {
        unform_joint(*r);
    } else if (std::find(world_->pending_joints.begin(), world_->pending_joints.end(), r) ==
               world_->pending_joints.end()) {
        world_->pending_joints.push_back(r);
    }
}

void Physics::joint_limits_changed(FixedJoint& j) {
    if (j.rec_) apply_break_limit(*j.rec_);
}

void Physics::unform_joint(JointRec& j) {
    World& w = *world_;
    if (j.constraint) {
        w.world.removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    if (j.a) std::erase(j.a->joints, &j);
    if (j.b) std::erase(j.b->joints, &j);
    j.a = j.b = nullptr;
    if (!j.comp->broken_ && std::find(w.pending_joints.begin(), w.pending_joints.end(), &j) == w.pending_joints.end())
        w.pending_joints.push_back(&j);
}

void Physics::apply_break_limit(JointRec& j) {
    if (!j.constraint) return;
    float limit = std::min(j.comp->break_force_, j.comp->break_torque_);
    j.constraint->setBreakingImpulseThreshold(std::isfinite(limit) ? std::max(limit, 0.0f) * static_cast<float>(Time::kFixedStep)
                                                                   : SIMD_INFINITY);
}

bool Physics::form_joint(JointRec& j) {
    World& w = *world_;
    FixedJoint& c = *j.comp;
    ObjEntry* e = w.find_entry(c.object());
    BodyRec* a = e ? e->body : nullptr;
    if (a && a->parked) rebuild(*a, true);  // a joint holds it: it joins the world
    if (!a || !a->in_world) {
        log_once("physics:joint-body", "Physics: fixed joint on \"" + c.object().name() + "\" needs a rigid body there");
        return false;
    }
    BodyRec* b = nullptr;
    if (c.connected_) {
        RigidBody* other = c.connected_.get();
        if (!other || !other->rec_ || (!other->rec_->in_world && !other->rec_->parked)) return false;  // waits for it
        b = other->rec_;
        if (b == a) return false;
        if (b->parked) rebuild(*b, true);
    }
    const btTransform& ta = a->rb->getWorldTransform();
    btTransform frame_a = btTransform::getIdentity();
    btTransform frame_b = b ? b->rb->getWorldTransform().inverse() * ta : ta;
    btRigidBody& rb_b = b ? *b->rb : btTypedConstraint::getFixedBody();
    j.constraint = std::make_unique<btFixedConstraint>(*a->rb, rb_b, frame_a, frame_b);
    apply_break_limit(j);
    w.world.addConstraint(j.constraint.get(), true);
    j.a = a;
    j.b = b;
    a->joints.push_back(&j);
    if (b) b->joints.push_back(&j);
    w.world.wake(a->rb.get());
    return true;
}

}  // namespace pf
