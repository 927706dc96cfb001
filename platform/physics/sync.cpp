// Catching up: before each step and each query the Bullet world is brought up to date with what the
// game changed (colliders and bodies to attach or rebuild, objects moved, scaled, re-parented or put
// on another layer, joints to form).
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/types.hpp"
#include "platform/physics/bullet_world.hpp"
#include "platform/physics/physics.hpp"

namespace pf {

using namespace detail;

namespace {

// A body the game moves by its transform (a running person on its own body, a vehicle, a circling
// aircraft) gets its broadphase leaf stretched ahead by this many of its moves when the leaf has to
// move (see Broadphase::lead).
constexpr float kMoveLead = 4.0f;
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

// Drag d damps velocity by 1 / (1 + d * step) per step; Bullet damps by (1 - k)^step.
float damping_for(float drag) {
    if (!(drag > 0.0f)) return 0.0f;
    const double dt = Time::kFixedStep;
    double k = 1.0 - std::pow(1.0 / (1.0 + drag * dt), 1.0 / dt);
    return static_cast<float>(std::clamp(k, 0.0, 1.0));
}

btTransform standalone_pose(const ColliderRec& r) {
    const Object& o = *r.obj;
    const Vec3& c = r.comp->center();
    Vec3 p = (c == Vec3(0.0f)) ? o.position() : o.transform_point(c);
    return btTransform(bt(o.rotation()), bt(p));
}

// The collider's pose in its body's frame, composed from local transforms (so it comes out the same
// every time for the same hierarchy).
btTransform child_pose(const ColliderRec& r, const BodyRec& b) {
    Mat4 m(1.0f);
    Quat q = kIdentity;
    const Object* chain[64];
    int n = 0;
    for (const Object* o = r.obj; o && o != b.obj && n < 64; o = o->parent()) chain[n++] = o;
    for (int i = n - 1; i >= 0; --i) {
        const Object* o = chain[i];
        m = m * glm::translate(Mat4(1.0f), o->local_position()) * glm::mat4_cast(o->local_rotation()) *
            glm::scale(Mat4(1.0f), o->local_scale());
        q = q * o->local_rotation();
    }
    m = glm::scale(Mat4(1.0f), b.obj->lossy_scale()) * m;
    Vec3 p = Vec3(m * Vec4(r.comp->center(), 1.0f));
    return btTransform(bt(glm::normalize(q)), bt(p));
}

// The body's pose in the world from its object's (see BodyRec::offset).
btTransform body_pose(const BodyRec& b) {
    const btQuaternion q = bt(b.obj->rotation());
    if (b.offset.isZero()) return btTransform(q, bt(b.obj->position()));
    return btTransform(q, bt(b.obj->position()) + quatRotate(q, b.offset));
}

bool same_pose(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis()[0] == b.getBasis()[0] &&
           a.getBasis()[1] == b.getBasis()[1] && a.getBasis()[2] == b.getBasis()[2];
}
// Whether anything on an object hears collision enters or trigger events (a component of a type
// that overrides the handlers).
struct Listening {
    bool heard = false;
    TagId of = kAnyTag;  // the one tag all that hear listen for
    bool of_all = false;
    void hear(bool yes, TagId tag) {
        if (!yes) return;
        if (!heard) of = tag;
        heard = true;
        of_all = of_all || tag == kAnyTag || tag != of;
    }
};
struct Hearing {
    bool collisions = false;
    bool triggers = false;
    Listening kinds[3];  // trigger enters, stays, exits
};
void hearing_of(const Object& o, Hearing& h) {
    for (const auto& c : o.components()) {
        const TypeInfo* t = c->type_info();
        h.collisions = h.collisions || !t || t->hears_collisions;
        h.triggers = h.triggers || !t || t->hears_triggers;
        const TagId of = t ? t->hears_triggers_of : kAnyTag;
        h.kinds[0].hear(!t || t->hears_trigger_enters, of);
        h.kinds[1].hear(!t || t->hears_trigger_stays, of);
        h.kinds[2].hear(!t || t->hears_trigger_exits, of);
    }
}
// A collider's events go to its object and to its body's object.
void hear(ColliderRec& r) {
    Hearing h;
    hearing_of(*r.obj, h);
    if (r.body && r.body->obj != r.obj) hearing_of(*r.body->obj, h);
    r.hears_collisions = h.collisions;
    r.hears_triggers = h.triggers;
    for (int k = 0; k < 3; ++k)
        r.trigger_hearing[k] = {h.kinds[k].heard, h.kinds[k].of_all ? kAnyTag : h.kinds[k].of};
}
}  // namespace

BodyRec* Physics::nearest_body(Object& o) {
    World& w = *world_;
    for (Object* p = &o; p; p = p->parent())
        if (ObjEntry* e = w.find_entry(*p); e && e->body) return e->body;
    return nullptr;
}

void Physics::attach(ColliderRec& r) {
    World& w = *world_;
    r.pending = false;
    BodyRec* body = nearest_body(*r.obj);
    r.scale = r.obj->lossy_scale();
    r.layer = r.obj->layer();
    r.shape = w.shapes.acquire(*r.comp, r.scale, body != nullptr);
    if (r.kept) {
        w.release_later.push_back(r.kept);  // found again above when nothing about it changed
        r.kept = nullptr;
    }
    if (!r.shape) return;  // a mesh collider without a mesh: nothing to collide with yet
    r.dims = r.shape->dims;
    const bool trigger = r.comp->is_trigger();
    r.trigger = trigger;
    r.body = body;
    hear(r);
    r.layers = layer_bit(r.layer);
    r.collides = layer_matrix_[static_cast<std::size_t>(r.layer)];
    const PhysicMaterial& mat = material(r.comp->material());
    if (body && !trigger) {
        r.role = Role::Child;
        auto it = std::lower_bound(body->solids.begin(), body->solids.end(), &r,
                                   [](const ColliderRec* x, const ColliderRec* y) { return x->comp->serial() < y->comp->serial(); });
        body->solids.insert(it, &r);
        queue_rebuild(*body);
        return;
    }
    r.role = Role::Standalone;
    r.setCollisionShape(r.shape->shape.get());
    r.setUserPointer(static_cast<Owner*>(&r));
    r.setWorldTransform(standalone_pose(r));
    r.setInterpolationWorldTransform(r.getWorldTransform());
    r.setFriction(mat.friction);
    r.setRestitution(mat.bounce);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.setCollisionFlags(flags);
    r.group = trigger ? (body ? kBodyTrigger : kStaticTrigger) : kStaticSolid;
    r.reserved.put_back();  // (a pooled record's blocks, for the proxy made now)
    w.world.addCollisionObject(&r, r.group, group_mask(r.group));
    // Triggers carried by a body keep looking for what they meet; the rest rest until moved.
    r.forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (body) {
        body->triggers.push_back(&r);
        if (body->parked) queue_rebuild(*body);  // the body joins the world with it
    }
}

void Physics::apply_props(BodyRec& b) {
    RigidBody& c = *b.comp;
    btRigidBody& rb = *b.rb;
    rb.setDamping(damping_for(c.drag_), damping_for(c.angular_drag_));
    rb.setSleepingThresholds(kSleepLinear, kSleepAngular);
    rb.setAngularFactor(c.freeze_rotation_ ? 0.0f : 1.0f);
    if (c.freeze_rotation_) rb.setAngularVelocity(btVector3(0, 0, 0));
    if (!b.kinematic) {
        btVector3 inertia(0, 0, 0);
        if (b.solids.empty()) {
            float i = 0.1f * c.mass_;  // a solid ball of radius 0.5
            inertia = btVector3(i, i, i);
        } else {
            rb.getCollisionShape()->calculateLocalInertia(c.mass_, inertia);
        }
        rb.setMassProps(c.mass_, inertia);
        rb.updateInertiaTensor();
    }
    if (c.use_gravity_) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(bt(gravity_));
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    if (c.continuous_ && !b.solids.empty()) {
        btVector3 lo, hi;
        rb.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        float smallest = std::max(std::min({half.x(), half.y(), half.z()}), 1e-3f);
        rb.setCcdMotionThreshold(smallest * 0.5f);
        rb.setCcdSweptSphereRadius(smallest * 0.8f);
    } else {
        rb.setCcdMotionThreshold(0.0f);
        rb.setCcdSweptSphereRadius(0.0f);
    }
    if (!b.solids.empty()) {
        const PhysicMaterial& mat = material(b.solids.front()->comp->material());
        rb.setFriction(mat.friction);
        rb.setRestitution(mat.bounce);
    }
}

void Physics::rebuild(BodyRec& b, bool wanted) {
    World& w = *world_;
    RigidBody& c = *b.comp;
    btRigidBody& rb = *b.rb;
    const bool first = b.version == 0;
    if (b.in_world) {
        w.world.removeRigidBody(&rb);
        b.in_world = false;
    }
    // Shape: a lone collider at the body's origin is used as it is; anything else is a compound.
    std::unique_ptr<btCompoundShape> old = std::move(b.compound);
    btCollisionShape* shape = &w.empty_shape;
    b.only = nullptr;
    b.layers = 0;
    b.collides = 0;
    const btVector3 offset_was = std::exchange(b.offset, btVector3(0, 0, 0));
    if (b.solids.size() == 1 && b.solids[0]->obj == b.obj &&
        (b.solids[0]->comp->center() == Vec3(0.0f) || raised_lone(b))) {
        b.solids[0]->child = -1;
        b.solids[0]->local = btTransform::getIdentity();
        b.only = b.solids[0];
        shape = b.solids[0]->shape->shape.get();
        if (b.solids[0]->comp->center() != Vec3(0.0f)) b.offset = bt(b.obj->lossy_scale() * b.solids[0]->comp->center());
    } else if (!b.solids.empty()) {
        b.compound = std::make_unique<btCompoundShape>(b.solids.size() > 8);
        for (std::size_t i = 0; i < b.solids.size(); ++i) {
            ColliderRec& s = *b.solids[i];
            s.child = static_cast<int>(i);
            s.local = child_pose(s, b);
            b.compound->addChildShape(s.local, s.shape->shape.get());
        }
        shape = b.compound.get();
    }
    for (ColliderRec* s : b.solids) {
        b.layers |= s->layers;
        b.collides |= s->collides;
    }
    rb.setCollisionShape(shape);
    old.reset();

    const bool was_kinematic = !first && b.kinematic && !c.kinematic_;
    if (!first && !b.kinematic && c.kinematic_) {
        c.velocity_ = to_vec(rb.getLinearVelocity());
        c.angular_velocity_ = to_vec(rb.getAngularVelocity());
    }
    b.kinematic = c.kinematic_;
    // Nothing to meet and nothing to hold up: out of the world until a collider or a joint comes (its
    // object then goes unwatched unless colliders of its own wait there).
    const bool was_parked = std::exchange(b.parked, false);
    if (b.kinematic && b.solids.empty() && b.triggers.empty() && b.joints.empty() && !wanted) {
        b.parked = true;
        b.obj->set_change_watched(!w.entry(*b.obj).colliders.empty());
        return;
    }
    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.kinematic) {
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    rb.setCollisionFlags(flags);
    apply_props(b);
    if (first || b.kinematic || b.obj->transform_version() != b.version || !(b.offset == offset_was)) {
        const btTransform pose = body_pose(b);
        rb.setWorldTransform(pose);
        rb.setInterpolationWorldTransform(pose);
        b.version = b.obj->transform_version();
    } else {
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
    }
    b.group = b.kinematic ? kKinematic : kDynamic;
    // A kinematic body without solids (an aircraft's root under its trigger) meets nothing: its
    // layers are none. An empty mask says so to the broadphase's first test, before the pair filter
    // reads both records, for each box its moves pass (the same pairs are refused either way).
    b.reserved.put_back();  // (a pooled record's blocks, for the proxy made now)
    w.world.addRigidBody(&rb, b.group, b.kinematic && b.solids.empty() ? 0 : group_mask(b.group));
    apply_props(b);  // adding resets gravity to the world's
    if (b.kinematic) {
        // It moves where its transform goes; Bullet derives its motion from that each step. Left
        // where it is for Bullet's deactivation time it sleeps (no motion to derive, no box to
        // refresh); moving its object or a new contact wakes it.
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0.0f);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        if (rb.getActivationState() == DISABLE_DEACTIVATION || first) rb.forceActivationState(ACTIVE_TAG);
        rb.activate(true);
        if (first || was_kinematic) {
            // Set values, not the motion of a transform that was being moved about.
            rb.setLinearVelocity(bt(c.velocity_));
            rb.setAngularVelocity(bt(c.angular_velocity_));
        }
    }
    b.in_world = true;
    if (was_parked) b.obj->set_change_watched(true);
}

// A component added to an object may hear what its colliders' pairs do (and what those of the other
// objects that move with its body do).
void Physics::listen_again(Object& o, ObjEntry& e) {
    e.components_seen = o.components_version();
    for (ColliderRec* r : e.colliders)
        if (r->role != Role::Pending) hear(*r);
    if (BodyRec* b = e.body) {
        for (ColliderRec* r : b->solids) hear(*r);
        for (ColliderRec* r : b->triggers) hear(*r);
    }
}

void Physics::process_changed(Object& o, ObjEntry& e) {
    World& w = *world_;
    if (e.components_seen != o.components_version()) listen_again(o, e);
    // A body's object that nothing moved, scaled or re-parented since the physics last mirrored it
    // (most often: the step moved it, which reports it too) keeps the scale its colliders have.
    const bool mirrored = e.body && e.body->in_world && !e.body->dirty &&
                          e.body->obj->transform_version() == e.body->version;
    const Object* const self = &o;
    for (ColliderRec* r : e.colliders) {
        if (r->role == Role::Pending) continue;
        Object& o = *r->obj;
        // A fast path for a collider on its body's own object, which moves with every step.
        if (!(r->role == Role::Child && r->body->obj == r->obj && e.body == r->body)) {
            // The nearest body of an object with a body of its own is that one (its entry is `e`).
            if ((&o == self && e.body ? e.body : nearest_body(o)) != r->body) {
                detach(*r, true);
                queue_collider(*r);
                continue;
            }
        }
        if (o.layer() != r->layer || (!mirrored && o.lossy_scale() != r->scale)) {
            detach(*r, true);
            queue_collider(*r);
            continue;
        }
        if (r->role == Role::Standalone) {
            r->setWorldTransform(standalone_pose(*r));
            w.world.updateSingleAabb(r);
        } else if (r->obj != r->body->obj && !r->body->dirty) {
            btTransform local = child_pose(*r, *r->body);
            if (!same_pose(local, r->local)) {
                r->local = local;
                if (r->child >= 0 && r->body->compound) {
                    r->body->compound->updateChildTransform(r->child, local, true);
                    if (r->body->in_world) {
                        if (r->body->kinematic) w.world.wake(r->body->rb.get());  // a part moved: it wakes
                        w.world.updateSingleAabb(r->body->rb.get());
                    }
                } else {
                    queue_rebuild(*r->body);
                }
            }
        }
    }
    BodyRec* b = e.body;
    if (!b || !b->in_world || b->dirty) return;
    const std::uint64_t v = b->obj->transform_version();
    if (v == b->version) return;
    b->version = v;
    const btTransform pose = body_pose(*b);
    b->rb->setWorldTransform(pose);
    // Written by the game: a teleport of a dynamic body; a kinematic one moves (and wakes, if asleep).
    if (!b->kinematic) b->rb->setInterpolationWorldTransform(pose);
    w.world.wake(b->rb.get());
    // A body whose proxy meets nothing keeps its box (see Broadphase::setAabb): none to work out.
    const btBroadphaseProxy* proxy = b->rb->getBroadphaseHandle();
    if (!proxy || proxy->m_collisionFilterMask != 0) {
        w.broadphase.lead = kMoveLead;
        w.world.updateSingleAabb(b->rb.get());
        w.broadphase.lead = 0.0f;
    }
}

void Physics::sync() {
    if (held_ > 0) return;
    World& w = *world_;
    if (w.refilter_all) {
        w.refilter_all = false;
        for (ColliderRec* r : w.colliders)
            if (r->role == Role::Standalone) {
                detach(*r, true);
                queue_collider(*r);
            }
        for (BodyRec* b : w.bodies) {
            for (ColliderRec* s : b->solids) s->collides = layer_matrix_[static_cast<std::size_t>(s->layer)];
            queue_rebuild(*b);
        }
    }
    if (game_.has_changed_objects()) {
        game_.take_changed_objects(w.changed);
        for (Id id : w.changed) {
            Object* o = game_.resolve(id);
            if (!o) continue;
            if (ObjEntry* e = w.find_entry(*o)) process_changed(*o, *e);
        }
    }
    if (!w.pending_colliders.empty()) {
        auto& list = w.colliders_now;
        list.swap(w.pending_colliders);
        std::erase(list, nullptr);  // places of records that went
        std::sort(list.begin(), list.end(),
                  [](const ColliderRec* a, const ColliderRec* b) { return a->serial < b->serial; });
        for (ColliderRec* r : list) r->listed = false;
        for (ColliderRec* r : list)
            if (r->pending) attach(*r);
        list.clear();
    }
    if (!w.pending_bodies.empty()) {
        auto& list = w.bodies_now;
        list.swap(w.pending_bodies);
        std::erase(list, nullptr);
        std::sort(list.begin(), list.end(),
                  [](const BodyRec* a, const BodyRec* b) { return a->comp->serial() < b->comp->serial(); });
        for (BodyRec* b : list) b->listed = false;
        for (BodyRec* b : list) {
            if (!b->dirty) continue;  // left the world since it was listed
            b->dirty = false;
            rebuild(*b);
        }
        list.clear();
    }
    release_shapes();
    if (!w.pending_joints.empty()) {
        auto& list = w.joints_now;
        list.swap(w.pending_joints);
        for (JointRec* j : list)
            if (!j->constraint && !j->comp->broken_ && !form_joint(*j)) w.pending_joints.push_back(j);
        list.clear();
    }
}

void Physics::refresh_moved_boxes() {
    World& w = *world_;
    if (!w.aabbs_stale) return;
    w.aabbs_stale = false;
    // A body the step left where it was keeps the box the step gave it.
    for (BodyRec* b : w.moved_listed ? w.moved_bodies : w.bodies)
        if (b->in_world && !b->kinematic && b->moved && b->rb->isActive()) w.world.updateSingleAabb(b->rb.get());
}

}  // namespace pf
