// The physics world: the system's settings, the records of what is in the world, and the fixed step
// (catching up in sync.cpp, membership in membership.cpp, events in events.cpp and
// event_delivery.cpp, queries in queries.cpp, our Bullet hooks in bullet_glue.cpp).
#include "platform/physics/physics.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/core/types.hpp"
#include "platform/physics/bullet_world.hpp"

namespace pf {

using namespace detail;

namespace {
BodyRec* body_of(const btRigidBody* rb) { return static_cast<BodyRec*>(static_cast<Owner*>(rb->getUserPointer())); }

std::string_view material_name(std::string_view name) {
    constexpr std::string_view prefix = "PhysicMaterials/";
    if (name.substr(0, prefix.size()) == prefix) name.remove_prefix(prefix.size());
    return name;
}
}  // namespace

namespace detail {

World::World(const Vec3& gravity)
    : dispatcher(&config), broadphase(&pair_cache), world(&dispatcher, &broadphase, &solver, &config) {
    world.setGravity(bt(gravity));
    // The events of a busy step, each with room for the contacts of a manifold, made at once so that
    // the first blasts and collisions of a level do not grow them (any slot may take a collision).
    events.resize(256);
    for (PendingEvent& e : events) e.contacts.reserve(kEventContactRoom);
    event_order.reserve(events.size());
    world.setForceUpdateAllAabbs(false);  // static colliders are refreshed when they move
    // The queries' scratch, with room for a busy ray's walk and candidates from the start: growing
    // them in play allocates whenever one ray meets more than any before it.
    candidates.reserve(256);
    ray_stack.reserve(256);
    near_stack.reserve(256);
    overlap_leaves.reserve(256);
    index_stack.reserve(256);
    pair_cache.setOverlapFilterCallback(&filter);
    dispatcher.pairs = &pair_cache;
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
        e.components_seen = o.components_version();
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
    // The collisions handed to handlers hold a manifold's contacts from the first one on.
    collision_a_.contacts.reserve(kEventContactRoom);
    collision_b_.contacts.reserve(kEventContactRoom);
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

std::size_t Physics::broadphase_pairs() const {
    return static_cast<std::size_t>(world_->pair_cache.getNumOverlappingPairs());
}

std::size_t Physics::bodies_left_out() const {
    std::size_t n = 0;
    for (const detail::BodyRec* b : world_->bodies) n += b->parked;
    return n;
}

std::size_t Physics::stepped_objects() const {
    return static_cast<std::size_t>(world_->world.getNumCollisionObjects());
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

// ---------------------------------------------------------------- the step

bool Physics::resting_index_current() const { return world_->resting_index.current(world_->broadphase); }

void Physics::physics_step(double dt) {
    sync();
    World& w = *world_;
    w.aabbs_stale = false;  // the step brings every moving body's box up to date itself
    // Only the bodies the step walks: kinematic ones at rest are out of its lists (bullet_glue).
    const auto& stepped = w.world.stepped_bodies();
    for (int i = 0; i < stepped.size(); ++i) {
        BodyRec* b = body_of(stepped[i]);
        if (b->kinematic) continue;
        b->velocity_before = b->rb->getLinearVelocity();
        b->pose_before = b->rb->getWorldTransform();
    }
    w.dispatcher.trigger_touching.clear();
    w.world.stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
    ++steps_;
    // Colliders that rested through the step moved into the broadphase's tree of resting ones.
    if (w.resting_tree.after_step(w.broadphase, std::exchange(w.broadphase.unlinked, 0))) {
        ++tree_rebuilds_;
        ++w.broadphase.resting_changes;
    }
    if (w.resting_index.after_step(w.broadphase)) ++resting_index_builds_;
    for (JointRec* j : w.joints)  // unforming a joint leaves this list as it is
        if (j->constraint && !j->constraint->isEnabled()) {
            j->comp->broken_ = true;
            unform_joint(*j);
        }
    // Simulated poses go back to the objects of the bodies the step moved. One it left where it was
    // already has its object's pose: the object's own moves reached the body before the step.
    w.moved_bodies.clear();
    w.moved_listed = true;
    for (int i = 0; i < stepped.size(); ++i) {
        BodyRec* b = body_of(stepped[i]);
        if (b->kinematic) continue;
        b->moved = !(b->rb->getWorldTransform() == b->pose_before);
        if (b->moved) w.moved_bodies.push_back(b);
    }
    // In the order of the world's bodies, as objects learn of their moves (that order reaches the
    // next catching up, and so the order pairs are found in).
    auto by_place = [](const BodyRec* x, const BodyRec* y) { return x->index < y->index; };
    if (!std::is_sorted(w.moved_bodies.begin(), w.moved_bodies.end(), by_place))
        std::sort(w.moved_bodies.begin(), w.moved_bodies.end(), by_place);
    for (BodyRec* b : w.moved_bodies) {
        const btTransform& t = b->rb->getWorldTransform();
        const btQuaternion q = t.getRotation();
        b->obj->set_pose(to_vec(b->offset.isZero() ? t.getOrigin() : t.getOrigin() - quatRotate(q, b->offset)), to_quat(q));
        b->version = b->obj->transform_version();
    }
    w.aabbs_stale = true;
    collect_events();
    deliver_events();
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
