#pragma once
// Our hooks into Bullet: which broadphase pairs may meet, a pair cache and a broadphase that let
// thousands of objects leave the world at once without walking every pair or tightening the tree
// each time, and a dynamics world that drops a body from its moving list in constant time. Each
// keeps Bullet's own order of pairs, contacts and bodies, so the simulation comes out the same.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace pf::detail {

struct BodyRec;
struct ColliderRec;

// A pair touches while Bullet holds a contact of it this close (its contacts start a little apart,
// so the step that first holds one is the step of the impact). Farther points are predictions.
inline constexpr float kTouchDistance = 0.04f;

// Storage for the physics layer's own growing lists (a proxy's partners): taken from, and given back
// to, the free lists by size that Bullet's blocks come from, so a list that grows reuses what other
// lists gave back and steady play allocates nothing once the lists are warm.
void* kept_take(std::size_t bytes);
void kept_give_back(void* p) noexcept;

template <class T>
struct KeptAllocator {
    using value_type = T;
    KeptAllocator() = default;
    template <class U>
    KeptAllocator(const KeptAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(kept_take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t) noexcept { kept_give_back(p); }
    template <class U>
    friend bool operator==(const KeptAllocator&, const KeptAllocator<U>&) noexcept {
        return true;
    }
};

using PartnerList = std::vector<btBroadphaseProxy*, KeptAllocator<btBroadphaseProxy*>>;

// Broadphase pairs: colliders of one body never meet; others meet when their layers collide.
struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Bullet's pair cache finds the pairs of a proxy that leaves the world by walking every pair, twice
// (once to drop their contacts, once to remove them), which turns quadratic when thousands leave at
// once. This cache also keeps each proxy's partners (in its owner's record; the pair remembers where
// it stands in both lists) and visits only those, in the order of the pair array, the same order as
// Bullet's own walk, so contacts, manifolds and the pair array come out exactly as they would.
class PairCache : public btHashedOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* d) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* d) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* d) override;

private:
    static PartnerList& partners(btBroadphaseProxy* p);
    // Where a pair stands in its two proxies' lists.
    static std::uint32_t slot(const btBroadphasePair& pair, int side);
    static void set_slot(btBroadphasePair& pair, int side, std::uint32_t at);
    void unlink(btBroadphasePair& pair);
    // The positions of the proxy's pairs in the pair array, ascending.
    void indices_of(btBroadphaseProxy* proxy);
    std::vector<int> indices_;
};

// Bullet finds a body in its list of moving bodies by a linear search when the body leaves the world,
// which turns quadratic when thousands leave at once (a nuclear blast hides them by the thousand). This
// world keeps every moving body's place in its record and removes it in constant time, in Bullet's
// own swap-with-last order, so the simulation is unchanged.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

private:
    static BodyRec* record(btRigidBody* body);
    void note(btRigidBody* body);
};

// Bullet tightens the boxes of every node above a leaf it removes, walking up the tree with a read of
// two scattered nodes per level. When a collider leaves the world (a nuclear blast hides them by the
// thousand), this broadphase only unlinks its leaf: the boxes above stay as they were, larger than
// needed, which every test through the trees allows. TreeRebuilder tightens the tree of resting
// colliders once enough have left; Bullet's own reinsertions tighten the tree of moving ones.
class Broadphase : public btDbvtBroadphase {
public:
    using btDbvtBroadphase::btDbvtBroadphase;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* d) override;
    // A sleeping kinematic body's proxy stays among the moving ones, as it did while Bullet refreshed
    // its (unchanged) box every step, so that the trees and the order pairs are found in come out as
    // they would: only its place on the stage lists is brought up to date. False when the proxy
    // rests in the tree of resting ones (its box is then to be refreshed the usual way).
    bool keep_moving(btBroadphaseProxy* proxy);
    int unlinked = 0;  // leaves of the resting tree unlinked so (TreeRebuilder reads and clears it)
};

// Trigger pairs that nothing on either side hears (a standing part inside a ground-wide trigger) need
// only to know whether they touch, for when a listener comes: their contacts are never read. For two
// boxes (a compound's child boxes too) this dispatcher answers that by an exact overlap test instead of
// generating contacts. Trigger pairs of a sphere and a box (a gun site's range and every part in it),
// heard or not, are answered by their distance. Its box-box algorithm is Bullet's, made and dropped when Bullet would make and
// drop it, with its manifold, so the manifold list, and the order in which the solver meets every
// other contact, stay as they were.
class Dispatcher : public btCollisionDispatcher {
public:
    explicit Dispatcher(btCollisionConfiguration* config);
    // Trigger pairs answered without contacts that touch after the last step's collision detection
    // (heard: something on a side hears triggers).
    struct Touching {
        ColliderRec* c0;
        ColliderRec* c1;
        bool heard;
    };
    std::vector<Touching> trigger_touching;
    btManifoldArray manifolds;  // scratch
};

}  // namespace pf::detail
