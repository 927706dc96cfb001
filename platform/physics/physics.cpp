// The physics world: membership of colliders, bodies and joints, catching up with what the game
// changed, the fixed step, and the contact and trigger events found after it.
#include "platform/physics/physics.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/core/block_lists.hpp"
#include "platform/core/log.hpp"
#include "platform/core/types.hpp"
#include "platform/physics/bullet_world.hpp"

namespace pf {

using namespace detail;

namespace {

#if !defined(__SANITIZE_ADDRESS__)
// Bullet takes memory for the proxy and tree nodes of every object that joins the world and gives it
// back when the object leaves, and pooled objects come and go all the time. Its blocks of up to 1 KiB
// come from lists that keep what is given back, so an object joining again allocates nothing once the
// lists are warm. (Not under the address sanitizer, which must see Bullet's blocks come and go.)
namespace bullet_memory {
pf::BlockLists& lists() {
    static pf::BlockLists& kept = *new pf::BlockLists(1024, 0);  // lives as long as Bullet may call
    return kept;
}
void* alloc(std::size_t n) { return lists().take(n); }
void release(void* p) { lists().give_back(p); }
const bool installed = (btAlignedAllocSetCustom(alloc, release), true);
}  // namespace bullet_memory
#endif

// A pair touches while Bullet holds a contact of it this close (its contacts start a little apart,
// so the step that first holds one is the step of the impact). Farther points are predictions.
constexpr float kTouchDistance = 0.04f;
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

std::string_view material_name(std::string_view name) {
    constexpr std::string_view prefix = "PhysicMaterials/";
    if (name.substr(0, prefix.size()) == prefix) name.remove_prefix(prefix.size());
    return name;
}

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

bool same_pose(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis()[0] == b.getBasis()[0] &&
           a.getBasis()[1] == b.getBasis()[1] && a.getBasis()[2] == b.getBasis()[2];
}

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
}  // namespace

namespace detail {

bool Filter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    auto* a = static_cast<Owner*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
    auto* b = static_cast<Owner*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
    if (!a || !b) return false;
    if (a->body && a->body == b->body) return false;  // parts of one body never meet
    return (a->collides & b->layers) != 0;
}

std::vector<btBroadphaseProxy*>& PairCache::partners(btBroadphaseProxy* p) {
    return static_cast<Owner*>(static_cast<btCollisionObject*>(p->m_clientObject)->getUserPointer())->partners;
}

std::uint32_t PairCache::slot(const btBroadphasePair& pair, int side) {
    const auto v = reinterpret_cast<std::uintptr_t>(pair.m_internalInfo1);
    return static_cast<std::uint32_t>(side == 0 ? v : v >> 32);
}

void PairCache::set_slot(btBroadphasePair& pair, int side, std::uint32_t at) {
    auto v = reinterpret_cast<std::uintptr_t>(pair.m_internalInfo1);
    v = side == 0 ? ((v & ~std::uintptr_t{0xFFFFFFFFu}) | at) : ((v & 0xFFFFFFFFu) | (std::uintptr_t{at} << 32));
    pair.m_internalInfo1 = reinterpret_cast<void*>(v);
}

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
    if (pair && getNumOverlappingPairs() > before) {  // a new pair (else it existed already)
        auto& p0 = partners(pair->m_pProxy0);
        auto& p1 = partners(pair->m_pProxy1);
        set_slot(*pair, 0, static_cast<std::uint32_t>(p0.size()));
        set_slot(*pair, 1, static_cast<std::uint32_t>(p1.size()));
        p0.push_back(pair->m_pProxy1);
        p1.push_back(pair->m_pProxy0);
    }
    return pair;
}

void PairCache::unlink(btBroadphasePair& pair) {
    for (int side = 0; side < 2; ++side) {
        btBroadphaseProxy* self = side == 0 ? pair.m_pProxy0 : pair.m_pProxy1;
        auto& list = partners(self);
        const std::uint32_t at = slot(pair, side);
        const std::uint32_t last = static_cast<std::uint32_t>(list.size() - 1);
        if (at != last) {
            // The last partner moves into the freed place; its pair learns where it went.
            btBroadphaseProxy* moved = list[last];
            list[at] = moved;
            btBroadphasePair* other = findPair(self, moved);
            set_slot(*other, other->m_pProxy0 == self ? 0 : 1, at);
        }
        list.pop_back();
    }
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* d) {
    btBroadphasePair* pair = findPair(a, b);
    if (!pair) return nullptr;
    unlink(*pair);
    return btHashedOverlappingPairCache::removeOverlappingPair(a, b, d);
}

void PairCache::indices_of(btBroadphaseProxy* proxy) {
    indices_.clear();
    const btBroadphasePair* base = getOverlappingPairArrayPtr();
    for (btBroadphaseProxy* other : partners(proxy))
        indices_.push_back(static_cast<int>(findPair(proxy, other) - base));
    std::sort(indices_.begin(), indices_.end());
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* d) {
    indices_of(proxy);
    for (int i : indices_) cleanOverlappingPair(getOverlappingPairArray()[i], d);
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* d) {
    // Bullet's walk removes the proxy's pair of lowest position each time; a removal moves the last
    // pair into the freed place, and when that one is the proxy's too it is the next to go.
    indices_of(proxy);
    std::size_t lo = 0;
    std::size_t hi = indices_.size();
    while (lo < hi) {
        const int at = indices_[lo];
        const int last = getNumOverlappingPairs() - 1;
        btBroadphasePair& pair = getOverlappingPairArray()[at];
        removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, d);
        if (hi - lo > 1 && indices_[hi - 1] == last) {
            --hi;  // that pair now stands at `at`
        } else {
            ++lo;
        }
    }
}

void Broadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* d) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    const bool resting = proxy->stage == STAGECOUNT;
    btDbvt& tree = m_sets[resting ? FIXED_SET : DYNAMIC_SET];
    auto free_node = [&tree](btDbvtNode* n) {  // as Bullet frees a node: one is kept for the next insert
        btAlignedFree(tree.m_free);
        tree.m_free = n;
    };
    btDbvtNode* leaf = proxy->leaf;
    if (leaf == tree.m_root) {
        tree.m_root = nullptr;
    } else {
        btDbvtNode* parent = leaf->parent;
        btDbvtNode* up = parent->parent;
        btDbvtNode* sibling = parent->childs[parent->childs[0] == leaf ? 1 : 0];
        sibling->parent = up;
        if (up)
            up->childs[up->childs[0] == parent ? 0 : 1] = sibling;
        else
            tree.m_root = sibling;
        free_node(parent);
    }
    free_node(leaf);
    --tree.m_leaves;
    if (resting) ++unlinked;
    // The rest as Bullet does it: off the stage list, its pairs dropped, the proxy freed.
    btDbvtProxy*& list = m_stageRoots[proxy->stage];
    if (proxy->links[0])
        proxy->links[0]->links[1] = proxy->links[1];
    else
        list = proxy->links[1];
    if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
    m_paircache->removeOverlappingPairsContainingProxy(proxy, d);
    btAlignedFree(proxy);
    m_needcleanup = true;
}

World::World(const Vec3& gravity)
    : dispatcher(&config), broadphase(&pair_cache), world(&dispatcher, &broadphase, &solver, &config) {
    world.setGravity(bt(gravity));
    world.setForceUpdateAllAabbs(false);  // static colliders are refreshed when they move
    pair_cache.setOverlapFilterCallback(&filter);
}

World::~World() {
    for (JointRec* j : joints) {
        if (j->constraint) world.removeConstraint(j->constraint.get());
        delete j;
    }
    for (BodyRec* b : bodies) {
        if (b->in_world) world.removeRigidBody(b->rb.get());
        delete b;
    }
    for (ColliderRec* r : colliders) {
        if (r->role == Role::Standalone) world.removeCollisionObject(r);
        delete r;
    }
    for (BodyRec* b : spare_bodies) delete b;
    for (ColliderRec* r : spare_colliders) delete r;
}

ObjEntry& World::entry(Object& o) {
    std::size_t i = o.id().index;
    if (objects.size() <= i) objects.resize(i + 1);
    ObjEntry& e = objects[i];
    if (!(e.id == o.id())) {
        e.colliders.clear();
        e.body = nullptr;
        e.id = o.id();
    }
    return e;
}

ObjEntry* World::find_entry(const Object& o) {
    std::size_t i = o.id().index;
    if (i >= objects.size() || !(objects[i].id == o.id())) return nullptr;
    return &objects[i];
}

}  // namespace detail

// ---------------------------------------------------------------- the system

Physics::Physics(Game& game) : game_(game) {
    layer_matrix_.fill(kAllLayers);
    materials_ = {
        {"", 0.6f, 0.0f},        {"Metal", 0.4f, 0.1f}, {"Metalsoft", 0.5f, 0.05f}, {"Crash", 0.8f, 0.0f},
        {"Sand", 0.9f, 0.0f},    {"Roof", 0.6f, 0.05f}, {"Glass", 0.3f, 0.1f},
    };
    world_ = std::make_unique<World>(gravity_);
}

Physics::~Physics() { reset_world(); }

void Physics::reset_world() {
    if (world_) {
        for (ColliderRec* r : world_->colliders) r->comp->rec_ = nullptr;
        for (BodyRec* b : world_->bodies) b->comp->rec_ = nullptr;
        for (ColliderRec* r : world_->spare_colliders) r->comp->rec_ = nullptr;
        for (BodyRec* b : world_->spare_bodies) b->comp->rec_ = nullptr;
        for (JointRec* j : world_->joints) j->comp->rec_ = nullptr;
    }
    world_.reset();
    world_ = std::make_unique<World>(gravity_);
    steps_ = 0;
}

void Physics::scene_unloading() { reset_world(); }

// In the world now, with the same membership as when the event was found.
bool Physics::live(const Collider* c, std::uint64_t join) {
    return c && c->rec_ && !c->rec_->spare && c->rec_->join == join && c->active_and_enabled();
}

void Physics::set_gravity(const Vec3& g) {
    if (!finite(g)) {
        log_error("Physics: gravity must be finite");
        return;
    }
    gravity_ = g;
    world_->world.setGravity(bt(g));  // every body that uses gravity
}

void Physics::set_layer_collision(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        log_error("Physics: layer out of range in set_layer_collision");
        return;
    }
    auto set = [&](int x, int y) {
        if (collide)
            layer_matrix_[static_cast<std::size_t>(x)] |= layer_bit(y);
        else
            layer_matrix_[static_cast<std::size_t>(x)] &= ~layer_bit(y);
    };
    set(a, b);
    set(b, a);
    world_->refilter_all = true;
}

bool Physics::layer_collision(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (layer_matrix_[static_cast<std::size_t>(a)] & layer_bit(b)) != 0;
}

void Physics::define_material(std::string_view name, float friction, float bounce) {
    name = material_name(name);
    if (!std::isfinite(friction) || !std::isfinite(bounce) || friction < 0.0f) {
        log_error("Physics: material \"" + std::string(name) + "\" needs finite friction >= 0 and bounce");
        return;
    }
    for (auto& m : materials_)
        if (m.name == name) {
            m.friction = friction;
            m.bounce = std::clamp(bounce, 0.0f, 1.0f);
            return;
        }
    materials_.push_back({std::string(name), friction, std::clamp(bounce, 0.0f, 1.0f)});
}

const PhysicMaterial& Physics::material(std::string_view name) const {
    name = material_name(name);
    for (const auto& m : materials_)
        if (m.name == name) return m;
    return materials_[0];
}

// ---------------------------------------------------------------- membership

namespace {
// Records sit in one of two lists (in the world, or spare), each knowing its place in it.
template <class Rec>
void enlist(std::vector<Rec*>& list, Rec* r) {
    r->index = list.size();
    list.push_back(r);
}
template <class Rec>
void unlist(std::vector<Rec*>& list, Rec* r) {
    Rec* last = list.back();
    list[r->index] = last;
    last->index = r->index;
    list.pop_back();
}
// A destroyed component's record goes for good (it is spare by then: disabled first).
template <class Rec>
void forget(std::vector<Rec*>& pending, std::vector<Rec*>& spare, Rec* r) {
    if (r->listed) std::erase(pending, r);
    unlist(spare, r);
    delete r;
}
}  // namespace

void Physics::collider_enabled(Collider& c) {
    World& w = *world_;
    ColliderRec* r = c.rec_;
    if (r && !r->spare) return;
    if (r) {
        // Back from being disabled: the record starts afresh, keeping only its storage.
        unlist(w.spare_colliders, r);
        const bool listed = r->listed;
        std::vector<btBroadphaseProxy*> partners = std::move(r->partners);
        r->~ColliderRec();
        new (r) ColliderRec();
        r->partners = std::move(partners);
        r->listed = listed;
    } else {
        r = new ColliderRec();
    }
    r->comp = &c;
    r->obj = &c.object();
    r->serial = c.serial();
    r->join = w.next_join++;
    enlist(w.colliders, r);
    w.entry(*r->obj).colliders.push_back(r);
    r->obj->set_change_watched(true);
    c.rec_ = r;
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
    if (r.shape) w.release_later.push_back(r.shape);
    r.shape = nullptr;
    r.role = Role::Pending;
    r.body = nullptr;
    r.child = -1;
}

void Physics::queue_collider(ColliderRec& r) {
    r.pending = true;
    if (r.listed) return;
    r.listed = true;
    world_->pending_colliders.push_back(&r);
}

void Physics::queue_rebuild(BodyRec& b) {
    b.dirty = true;
    if (b.listed) return;
    b.listed = true;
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
    if (ObjEntry* e = w.find_entry(*r->obj)) std::erase(e->colliders, r);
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
        std::vector<btBroadphaseProxy*> partners = std::move(r->partners);
        const bool listed = r->listed;
        *r = BodyRec();  // reads as moved, so destroying it still stops the moved list from being trusted
        rb->~btRigidBody();
        new (rb.get()) btRigidBody(ci);
        r->rb = std::move(rb);
        r->solids = std::move(solids);
        r->triggers = std::move(triggers);
        r->joints = std::move(joints);
        r->partners = std::move(partners);
        r->listed = listed;
    } else {
        r = new BodyRec();
        r->rb = std::make_unique<btRigidBody>(ci);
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
    for (ColliderRec* c : list) {
        detach(*c, false);
        queue_collider(*c);
    }
    list.clear();
    if (r->in_world) w.world.removeRigidBody(r->rb.get());
    r->in_world = false;
    r->dirty = false;
    if (r->compound) {
        // Its parts' shapes may go once nothing holds them.
        r->rb->setCollisionShape(&w.empty_shape);
        r->compound.reset();
    }
    r->only = nullptr;
    if (ObjEntry* e = w.find_entry(*r->obj); e && e->body == r) e->body = nullptr;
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
    if (r && r->in_world && !r->dirty) apply_props(*r);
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
    if (!a || !a->in_world) {
        log_once("physics:joint-body", "Physics: fixed joint on \"" + c.object().name() + "\" needs a rigid body there");
        return false;
    }
    BodyRec* b = nullptr;
    if (c.connected_) {
        RigidBody* other = c.connected_.get();
        if (!other || !other->rec_ || !other->rec_->in_world) return false;  // waits for it
        b = other->rec_;
        if (b == a) return false;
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
    a->rb->activate(true);
    return true;
}

// ---------------------------------------------------------------- catching up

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
    if (!r.shape) return;  // a mesh collider without a mesh: nothing to collide with yet
    r.dims = r.shape->dims;
    const bool trigger = r.comp->is_trigger();
    r.trigger = trigger;
    r.body = body;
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
    w.world.addCollisionObject(&r, r.group, group_mask(r.group));
    // Triggers carried by a body keep looking for what they meet; the rest rest until moved.
    r.forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (body) body->triggers.push_back(&r);
}

void Physics::apply_props(BodyRec& b) {
    RigidBody& c = *b.comp;
    btRigidBody& rb = *b.rb;
    rb.setDamping(damping_for(c.drag_), damping_for(c.angular_drag_));
    rb.setSleepingThresholds(kSleepLinear, kSleepAngular);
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

void Physics::rebuild(BodyRec& b) {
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
    if (b.solids.size() == 1 && b.solids[0]->obj == b.obj && b.solids[0]->comp->center() == Vec3(0.0f)) {
        b.solids[0]->child = -1;
        b.solids[0]->local = btTransform::getIdentity();
        b.only = b.solids[0];
        shape = b.solids[0]->shape->shape.get();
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
    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.kinematic) {
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    rb.setCollisionFlags(flags);
    apply_props(b);
    if (first || b.kinematic || b.obj->transform_version() != b.version) {
        btTransform pose(bt(b.obj->rotation()), bt(b.obj->position()));
        rb.setWorldTransform(pose);
        rb.setInterpolationWorldTransform(pose);
        b.version = b.obj->transform_version();
    } else {
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
    }
    b.group = b.kinematic ? kKinematic : kDynamic;
    w.world.addRigidBody(&rb, b.group, group_mask(b.group));
    apply_props(b);  // adding resets gravity to the world's
    if (b.kinematic) {
        // It moves where its transform goes; Bullet derives its motion from that each step.
        rb.forceActivationState(DISABLE_DEACTIVATION);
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
}

void Physics::process_changed(ObjEntry& e) {
    World& w = *world_;
    // A body's object that nothing moved, scaled or re-parented since the physics last mirrored it
    // (most often: the step moved it, which reports it too) keeps the scale its colliders have.
    const bool mirrored = e.body && e.body->in_world && !e.body->dirty &&
                          e.body->obj->transform_version() == e.body->version;
    for (ColliderRec* r : e.colliders) {
        if (r->role == Role::Pending) continue;
        Object& o = *r->obj;
        // A fast path for a collider on its body's own object, which moves with every step.
        if (!(r->role == Role::Child && r->body->obj == r->obj && e.body == r->body)) {
            if (nearest_body(o) != r->body) {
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
                    if (r->body->in_world) w.world.updateSingleAabb(r->body->rb.get());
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
    btTransform pose(bt(b->obj->rotation()), bt(b->obj->position()));
    b->rb->setWorldTransform(pose);
    if (!b->kinematic) {
        // Written by the game: a teleport.
        b->rb->setInterpolationWorldTransform(pose);
        b->rb->activate(true);
    }
    w.world.updateSingleAabb(b->rb.get());
}

void Physics::sync() {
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
            if (ObjEntry* e = w.find_entry(*o)) process_changed(*e);
        }
    }
    if (!w.pending_colliders.empty()) {
        auto& list = w.colliders_now;
        list.swap(w.pending_colliders);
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

// ---------------------------------------------------------------- the step

void Physics::physics_step(double dt) {
    sync();
    World& w = *world_;
    w.aabbs_stale = false;  // the step brings every moving body's box up to date itself
    for (BodyRec* b : w.bodies)
        if (b->in_world && !b->kinematic) {
            b->velocity_before = b->rb->getLinearVelocity();
            b->pose_before = b->rb->getWorldTransform();
        }
    w.world.stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
    ++steps_;
    // Colliders that rested through the step moved into the broadphase's tree of resting ones.
    if (w.resting_tree.after_step(w.broadphase, std::exchange(w.broadphase.unlinked, 0))) ++tree_rebuilds_;
    for (JointRec* j : w.joints)  // unforming a joint leaves this list as it is
        if (j->constraint && !j->constraint->isEnabled()) {
            j->comp->broken_ = true;
            unform_joint(*j);
        }
    // Simulated poses go back to the objects of the bodies the step moved. One it left where it was
    // already has its object's pose: the object's own moves reached the body before the step.
    w.moved_bodies.clear();
    w.moved_listed = true;
    for (BodyRec* b : w.bodies) {
        if (!b->in_world || b->kinematic) continue;
        b->moved = !(b->rb->getWorldTransform() == b->pose_before);
        if (b->moved) {
            w.moved_bodies.push_back(b);
            const btTransform& t = b->rb->getWorldTransform();
            b->obj->set_pose(to_vec(t.getOrigin()), to_quat(t.getRotation()));
            b->version = b->obj->transform_version();
        }
    }
    w.aabbs_stale = true;
    collect_events();
    deliver_events();
}

namespace {
// The next event of the list, reusing an earlier step's entry (and its contacts' storage).
PendingEvent& next_event(World& w) {
    if (w.event_count == w.events.size()) w.events.emplace_back();
    PendingEvent& ev = w.events[w.event_count++];
    ev.contacts.clear();
    return ev;
}
}  // namespace

void Physics::collect_events() {
    World& w = *world_;
    w.event_count = 0;
    const int manifolds = w.dispatcher.getNumManifolds();
    struct Group {
        ColliderRec* c0;
        ColliderRec* c1;
        int first;
        int count;
    };
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(i);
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
            if (trigger && !c0->body && !c1->body) continue;
            // The records' layers are the objects' own as of this step (sync brings them up to date).
            if (!(layer_matrix_[static_cast<std::size_t>(c0->layer)] & layer_bit(c1->layer))) continue;
            const bool swap = c1->serial < c0->serial;
            ColliderRec* a = swap ? c1 : c0;
            ColliderRec* b = swap ? c0 : c1;
            PairKey key{a->serial, b->serial};
            auto it = w.pairs.find(key);
            const bool inserted = it == w.pairs.end();
            if (inserted) {
                if (w.spare_pairs.empty()) {
                    it = w.pairs.try_emplace(key).first;
                } else {
                    // A node of a pair that ended earlier, so that a new pair allocates nothing.
                    auto node = std::move(w.spare_pairs.back());
                    w.spare_pairs.pop_back();
                    node.key() = key;
                    node.mapped() = PairState{};
                    it = w.pairs.insert(std::move(node)).position;
                }
            }
            PairState& s = it->second;
            const bool same_members = !inserted && s.join_a == a->join && s.join_b == b->join;
            if (same_members && s.seen == steps_) {
                // Seen already in this step through another manifold: add its contacts to the enter.
                if (s.event < 0 || w.events[static_cast<std::size_t>(s.event)].kind != PendingEvent::CollisionEnter) continue;
            } else {
                const bool touching_before = same_members && s.seen + 1 == steps_;
                s.join_a = a->join;
                s.join_b = b->join;
                s.a = Handle<Collider>(a->comp);
                s.b = Handle<Collider>(b->comp);
                s.trigger = trigger;
                s.seen = steps_;
                s.event = -1;
                if (touching_before && !trigger) continue;  // an ongoing contact: nothing to tell
                s.event = static_cast<std::int64_t>(w.event_count);
                PendingEvent& ev = next_event(w);
                ev.kind = trigger ? (touching_before ? PendingEvent::TriggerStay : PendingEvent::TriggerEnter)
                                  : PendingEvent::CollisionEnter;
                ev.lo = key.lo;
                ev.hi = key.hi;
                ev.a = s.a;
                ev.b = s.b;
                ev.join_a = a->join;
                ev.join_b = b->join;
                ev.relative_velocity = to_vec(velocity_of(*b) - velocity_of(*a));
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
    auto by_pair = [](const PendingEvent& x, const PendingEvent& y) {
        return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi;
    };
    const auto first_exit = static_cast<std::ptrdiff_t>(w.event_count);
    std::sort(w.events.begin(), w.events.begin() + first_exit, by_pair);
    // Pairs that stopped touching: triggers tell an exit unless a side left the world. The exits
    // follow the other events.
    for (auto it = w.pairs.begin(); it != w.pairs.end();) {
        PairState& s = it->second;
        if (s.seen == steps_) {
            s.event = -1;
            ++it;
            continue;
        }
        if (s.trigger && live(s.a.get(), s.join_a) && live(s.b.get(), s.join_b)) {
            PendingEvent& ev = next_event(w);
            ev.kind = PendingEvent::TriggerExit;
            ev.lo = it->first.lo;
            ev.hi = it->first.hi;
            ev.a = s.a;
            ev.b = s.b;
            ev.join_a = s.join_a;
            ev.join_b = s.join_b;
            ev.relative_velocity = Vec3(0.0f);
        }
        auto next = std::next(it);
        w.spare_pairs.push_back(w.pairs.extract(it));
        it = next;
    }
    std::sort(w.events.begin() + first_exit, w.events.begin() + static_cast<std::ptrdiff_t>(w.event_count), by_pair);
}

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

}  // namespace

void Physics::deliver_events() {
    // Handlers may change anything, even load another scene: work from the list taken out of the world
    // (its storage goes back afterwards, for the next step's events).
    std::vector<PendingEvent> events;
    events.swap(world_->events);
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
    auto deliver_to = [](const Targets& t, Collider& self, std::uint64_t self_join, Collider& other,
                         std::uint64_t other_join, auto&& fn) {
        if (!live(&self, self_join) || !live(&other, other_join)) return;
        for (const Handle<Object>* h : {&t.own, &t.body}) {
            Object* o = h->get();
            if (!o || !o->active()) continue;
            const std::size_t n = o->components().size();
            for (std::size_t i = 0; i < n && i < o->components().size(); ++i) {
                if (!live(&self, self_join)) return;
                fn(*o->components()[i]);
            }
        }
    };
    for (std::size_t i = 0; i < count; ++i) {
        const PendingEvent& ev = events[i];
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
                deliver_to(ta, *a, ev.join_a, *b, ev.join_b, [&](Component& c) { c.on_collision_enter(ca); });
                cb.self = b;
                cb.other = a;
                cb.contacts.assign(ev.contacts.begin(), ev.contacts.end());
                for (ContactPoint& p : cb.contacts) p.normal = -p.normal;
                cb.relative_velocity = -ev.relative_velocity;
                deliver_to(tb, *b, ev.join_b, *a, ev.join_a, [&](Component& c) { c.on_collision_enter(cb); });
                break;
            }
            case PendingEvent::TriggerEnter:
                deliver_to(ta, *a, ev.join_a, *b, ev.join_b, [&](Component& c) { c.on_trigger_enter(*b); });
                deliver_to(tb, *b, ev.join_b, *a, ev.join_a, [&](Component& c) { c.on_trigger_enter(*a); });
                break;
            case PendingEvent::TriggerStay:
                deliver_to(ta, *a, ev.join_a, *b, ev.join_b, [&](Component& c) { c.on_trigger_stay(*b); });
                deliver_to(tb, *b, ev.join_b, *a, ev.join_a, [&](Component& c) { c.on_trigger_stay(*a); });
                break;
            case PendingEvent::TriggerExit:
                deliver_to(ta, *a, ev.join_a, *b, ev.join_b, [&](Component& c) { c.on_trigger_exit(*b); });
                deliver_to(tb, *b, ev.join_b, *a, ev.join_a, [&](Component& c) { c.on_trigger_exit(*a); });
                break;
        }
    }
    if (outer) delivering_ = false;
    if (world_ && world_->event_count == 0 && world_->events.size() < events.size()) world_->events.swap(events);
}

// ---------------------------------------------------------------- type registration

void register_physics_types() {
    register_type<BoxCollider>("BoxCollider");
    register_type<SphereCollider>("SphereCollider");
    register_type<CapsuleCollider>("CapsuleCollider");
    register_type<MeshCollider>("MeshCollider");
    register_type<RigidBody>("RigidBody");
    register_type<FixedJoint>("FixedJoint");
}

}  // namespace pf
