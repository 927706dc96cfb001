#pragma once
// Inside of the physics layer: the Bullet world and the records that tie colliders, bodies and
// joints to it. Only the physics .cpp files include this; nothing outside sees a Bullet type.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/bullet_glue.hpp"
#include "platform/physics/pair_table.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/resting_index.hpp"
#include "platform/physics/tree.hpp"

namespace pf::detail {

inline btVector3 bt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion bt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vec3 to_vec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline Quat to_quat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// Broadphase groups: which kinds of collision objects ever need to meet.
enum Group : int {
    kStaticSolid = 1 << 0,    // solid collider without a body
    kStaticTrigger = 1 << 1,  // trigger without a body
    kDynamic = 1 << 2,        // simulated body
    kKinematic = 1 << 3,      // body that follows its transform
    kBodyTrigger = 1 << 4,    // trigger that moves with a body
};
inline int group_mask(int group) {
    switch (group) {
        case kStaticSolid: return kDynamic | kBodyTrigger;
        case kStaticTrigger: return kDynamic | kKinematic | kBodyTrigger;
        case kKinematic: return kStaticTrigger | kDynamic | kBodyTrigger;
        default: return kStaticSolid | kStaticTrigger | kDynamic | kKinematic | kBodyTrigger;
    }
}

// ---- shapes, shared between colliders with equal parameters (scale included)
struct ShapeKey {
    int kind = 0;  // Collider::Kind, or kHull / kTriangles for meshes
    float a = 0, b = 0, c = 0;
    int axis = 0;
    std::uint64_t mesh = 0;
    std::size_t mesh_size = 0;
    friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};
struct ShapeKeyHash {
    std::size_t operator()(const ShapeKey& k) const;
};

struct MeshBvh;  // one triangle tree per mesh, shared by every scale of it

// Exact dimensions for the queries (scaled): box half extents; sphere radius; capsule radius and
// half length of the segment between the cap centres along `axis`; meshes go to Bullet's shape.
struct ShapeDims {
    Collider::Kind kind = Collider::Kind::Box;
    bool triangles = false;  // a static triangle mesh (else convex)
    int axis = 1;
    Vec3 half{0.0f};
    float radius = 0.0f;
    float half_segment = 0.0f;
    const btCollisionShape* shape = nullptr;
};

struct Shape {
    ShapeKey key;
    ShapeDims dims;
    std::unique_ptr<btCollisionShape> shape;
    MeshBvh* bvh = nullptr;
    int refs = 0;
};

class ShapeCache {
public:
    ShapeCache();
    ~ShapeCache();
    // The shape for a collider at a world scale; on a body meshes become hulls.
    Shape* acquire(const Collider& c, const Vec3& scale, bool on_body);
    void release(Shape* s);

private:
    std::unordered_map<ShapeKey, std::unique_ptr<Shape>, ShapeKeyHash> shapes_;
    std::unordered_map<std::uint64_t, std::unique_ptr<MeshBvh>> bvhs_;
};

// ---- records
struct BodyRec;

// What a Bullet collision object stands for (its user pointer).
struct Owner {
    // The broadphase partners of its proxy while it is in the world (kept by PairCache).
    PartnerList partners;
    // Once it has had many (a gun's range), its partners by address, a slot each: a partner may be
    // missing from it, but nothing stands in it that is not a partner (kept by PairCache).
    PartnerList partner_slots;
    // Made for a pool before play: its proxy's blocks, held until it first comes back into play.
    ReservedBlocks reserved;
    bool is_body = false;
    BodyRec* body = nullptr;  // the body it moves with (itself for a body)
    LayerMask layers = 0;     // layer bits of its colliders
    LayerMask collides = 0;   // layers that any of them touch
    int group = 0;
};

enum class Role { Pending, Standalone, Child };

// A collider's record is also the Bullet collision object of a standalone collider, so that a
// query reaches everything it tests about a candidate from the one pointer the broadphase gives.
struct ColliderRec : btCollisionObject, Owner {
    // What leaving and joining the world read and write sits first, beside the Owner's `body`: a blast
    // switches thousands of colliders off, and each record is a cold read then.
    Role role = Role::Pending;
    int child = -1;  // children: index in the body's compound (-1: the body uses this shape directly)
    Object* obj = nullptr;
    Shape* shape = nullptr;
    // The shape it had before it left the world (or, made while the catch-up was held, the one it
    // will have), held while it waits so that coming back finds it made: a pooled round's shape
    // outlives the moments when none of its kind flies.
    Shape* kept = nullptr;
    std::uint64_t join = 0;  // a new number each time the collider joins the world
    std::size_t pending_at = 0;
    // Out of the world while its component is disabled or its object inactive, kept for its return
    // (World::spare_colliders); `index` is then its place in that list.
    std::size_t index = 0;  // in World::colliders
    bool spare = false;
    bool pending = false;  // to be attached by the next sync
    bool listed = false;   // on the pending list (possibly no longer pending), at pending_at
    bool dirty = false;
    // What the queries read, kept up to date by Physics::sync().
    std::uint64_t serial = 0;  // the component's creation serial
    int layer = 0;
    bool trigger = false;
    // Something its events go to hears them (a component overriding the handlers): pairs nobody
    // hears are tracked as any other but make no events.
    bool hears_collisions = true;
    bool hears_triggers = true;
    // Who hears each kind of its trigger events (enter, stay, exit): `heard` when something does,
    // `of` the one tag that all that hear it listen for in the other's object (kAnyTag: any object).
    struct TriggerHearing {
        bool heard = true;
        TagId of = kAnyTag;
    };
    TriggerHearing trigger_hearing[3];
    ShapeDims dims;
    Collider* comp = nullptr;
    btTransform local = btTransform::getIdentity();  // children: pose in the body's frame
    Vec3 scale{1.0f};
};

struct JointRec;

struct BodyRec : Owner {
    RigidBody* comp = nullptr;
    Object* obj = nullptr;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRec*> solids;    // in creation order; compound child i is solids[i]
    ColliderRec* only = nullptr;         // the lone solid whose shape the body uses as it is
    // Where the body's frame sits in its object's frame: the lone solid's centre when that solid is
    // raised off the object's origin on a body whose rotation is frozen (where such a body turns about
    // makes no difference, so its shape needs no compound around it); zero otherwise.
    btVector3 offset{0, 0, 0};
    std::vector<ColliderRec*> triggers;  // standalone triggers that move with the body
    std::vector<JointRec*> joints;
    // What leaving and joining the world read and write sits together here (a blast switches
    // thousands of bodies off, and each record is a cold read then).
    bool in_world = false;
    // A kinematic body without a collider (a ragdoll part while its box is off) meets nothing and
    // holds nothing up: it is kept out of Bullet's world, so moving its object costs the world
    // nothing, and joins at its object's pose when a collider or a joint comes (Physics::rebuild).
    bool parked = false;
    bool dirty = true;          // shape, mass or kind to rebuild
    bool listed = false;        // on the list of bodies to rebuild (possibly no longer dirty), at pending_at
    bool kinematic = false;     // as built
    bool moved = true;  // the last step moved it: its broadphase box is stale until refreshed
    bool spare = false;     // out of the world, kept for its return (World::spare_bodies)
    int moving = -1;        // in Bullet's list of moving bodies while in the world
    std::size_t pending_at = 0;
    std::size_t index = 0;  // in World::bodies (or World::spare_bodies)
    std::uint64_t version = 0;  // the object's transform version last mirrored
    // A sleeping body's pose and the prediction of its motion Bullet made from it at rest (its
    // interpolation transform), while `rest_predicted`.
    btTransform rest_pose = btTransform::getIdentity(), rest_prediction = btTransform::getIdentity();
    bool rest_predicted = false;
    btVector3 velocity_before{0, 0, 0};
    btTransform pose_before = btTransform::getIdentity();  // at the start of the last step
};

// Whether a body's lone solid on its own object is raised off the object's origin on a body whose
// rotation is frozen, so that the body uses the solid's shape as it is, at the solid's centre.
inline bool raised_lone(const BodyRec& b) {
    return b.solids.size() == 1 && b.solids[0]->obj == b.obj && b.solids[0]->comp->center() != Vec3(0.0f) &&
           b.comp->freeze_rotation() && !b.comp->is_kinematic();
}

// The collision object that stands for a collider in Bullet's world: its own, or its body's; null
// while it is out of the world. Its pose is the one the collider's exact tests use.
inline const btCollisionObject* pose_object(const ColliderRec& r) {
    if (r.role == Role::Standalone) return &r;
    if (r.role == Role::Child && r.body && r.body->in_world && r.shape) return r.body->rb.get();
    return nullptr;
}

struct JointRec {
    FixedJoint* comp = nullptr;
    BodyRec* a = nullptr;
    BodyRec* b = nullptr;
    std::unique_ptr<btFixedConstraint> constraint;
};

struct ObjEntry {
    Id id{};
    std::uint32_t components_seen = 0;  // the object's components_version() when its hearing was known
    std::vector<ColliderRec*> colliders;
    BodyRec* body = nullptr;
};

// Contacts an event slot has room for from the start: a manifold holds at most 4 points, and two
// manifolds meet for one pair of colliders at most in all but rare cases (compound bodies).
inline constexpr std::size_t kEventContactRoom = 8;

// One event found after a step, delivered once the whole list is built.
struct PendingEvent {
    enum Kind { CollisionEnter, TriggerEnter, TriggerStay, TriggerExit } kind;
    std::uint64_t lo = 0, hi = 0;  // collider serials (the sort key)
    Handle<Collider> a, b;         // a has the lower serial
    std::uint64_t join_a = 0, join_b = 0;
    std::vector<ContactPoint> contacts;  // normals point towards a
    Vec3 relative_velocity{0.0f};                       // b's velocity minus a's
};

// Where a step's event stands in the order it is told in (by pair).
struct EventKey {
    std::uint64_t lo, hi;
    std::uint32_t at;  // in World::events
};

// A broadphase candidate of a query: a collider's own object, or a body (its group says which).
struct Candidate {
    float t;  // ray casts: where the ray enters its box; overlaps: 1 when the sphere holds it whole
    const btCollisionObject* co;
    bool body;
};

struct World {
    World(const Vec3& gravity);
    ~World();

    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher;
    PairCache pair_cache;
    Broadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world;
    Filter filter;
    ShapeCache shapes;
    btCompoundShape empty_shape;

    std::vector<ColliderRec*> colliders;  // records in the world (owned, like the spare ones)
    std::vector<BodyRec*> bodies;
    std::vector<ColliderRec*> spare_colliders;  // records of disabled colliders, kept for their return
    std::vector<BodyRec*> spare_bodies;
    std::vector<JointRec*> joints;
    std::vector<ColliderRec*> pending_colliders;
    std::vector<BodyRec*> pending_bodies;  // to create or rebuild
    std::vector<JointRec*> pending_joints;
    // Scratch lists, kept so that their storage is reused.
    std::vector<ColliderRec*> colliders_now;
    std::vector<BodyRec*> bodies_now;
    std::vector<JointRec*> joints_now;
    std::vector<Shape*> release_later;  // shapes let go while a compound may still hold them
    std::vector<ObjEntry> objects;  // by object slot
    std::vector<Id> changed;        // scratch
    std::uint64_t next_join = 1;
    // Records made for pools before play (Physics::ready_for_first_use) and the pairs with triggers
    // the pair cache keeps room for on their behalf.
    std::size_t pooled_proxies = 0, pooled_pair_room = 0;
    bool aabbs_stale = false;  // dynamic bodies moved by the last step
    // The bodies the last step moved; not to be read once a record that may be in it is gone.
    std::vector<BodyRec*> moved_bodies;
    bool moved_listed = false;
    bool refilter_all = false;

    PairTable pairs;
    std::vector<PendingEvent> events;  // the first event_count are this step's; the rest keep storage
    std::size_t event_count = 0;
    std::vector<EventKey> event_order;  // this step's events in the order they are told
    std::vector<Candidate> candidates;  // query scratch
    std::vector<std::pair<const btDbvtNode*, float>> ray_stack;
    std::vector<std::pair<const btBroadphaseProxy*, float>> overlap_leaves;  // a sphere's leaves, held whole or not
    // raycast_each: the leaves by the rays' box, with their boxes (a proxy's, or the packed copy's);
    // a leaf of Bullet's trees is first kept by its proxy alone, and read once the walk is done.
    struct NearLeaf {
        const float* lo;
        const float* hi;
        const btCollisionObject* co;
        bool body;
        const btBroadphaseProxy* proxy;
    };
    std::vector<NearLeaf> near_rays;
    std::vector<const btDbvtNode*> near_stack;        // raycast_each: the walk of Bullet's trees
    std::vector<RaycastHit> near_hits;                // raycast_each: a ray's hits among them
    std::vector<float> near_entries;                  // and the entries of their leaves' boxes
    std::vector<std::pair<std::uint64_t, Collider*>> overlap_found;
    std::vector<std::pair<std::uint64_t, Collider*>> overlap_sorted;  // scratch of the sort
    TreeRebuilder resting_tree;  // keeps the broadphase's tree of resting colliders tight for queries
    RestingIndex resting_index;  // and a packed copy of it for the queries while it stands unchanged
    std::vector<std::pair<std::int32_t, float>> index_stack;  // query scratch for walking that copy

    ObjEntry& entry(Object& o);
    ObjEntry* find_entry(const Object& o);
};

// Exact tests used by the queries, in the collider's frame.
bool ray_shape(const ShapeDims& s, const btCollisionObject* co, const btTransform& xf, const btVector3& from,
               const btVector3& dir, float max_t, float& t, btVector3& normal);
bool sphere_shape(const ShapeDims& s, const btTransform& xf, const btVector3& centre, float radius);

}  // namespace pf::detail
