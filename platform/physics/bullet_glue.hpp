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
struct Owner;

// A pair touches while Bullet holds a contact of it this close (its contacts start a little apart,
// so the step that first holds one is the step of the impact). Farther points are predictions.
inline constexpr float kTouchDistance = 0.04f;

// Storage for the physics layer's own growing lists (a proxy's partners): taken from, and given back
// to, the free lists by size that Bullet's blocks come from, so a list that grows reuses what other
// lists gave back and steady play allocates nothing once the lists are warm.
void* kept_take(std::size_t bytes);
// Blocks for one more broadphase proxy and its two tree nodes, made now: for the records of pooled
// objects made before play, which join the world at their first use (nothing under the sanitizer,
// where Bullet's blocks come from the system allocator).
void stock_for_proxy();
void kept_give_back(void* p) noexcept;

// The blocks one broadphase proxy and its two tree nodes take, held for a record of a pooled object
// made before play until it first joins the world: put back on the lists when the record comes back
// into play (re-enabled, hence made afresh) or goes, just before it joins, so that what is made in play
// meanwhile (missiles, wrecks) cannot take them first and the pool's first use finds them. Nothing
// under the sanitizer, as stock_for_proxy.
class ReservedBlocks {
public:
    ReservedBlocks() = default;
    ReservedBlocks(const ReservedBlocks&) = delete;
    ReservedBlocks& operator=(const ReservedBlocks&) = delete;
    ReservedBlocks(ReservedBlocks&& o) noexcept { take_over(o); }
    ReservedBlocks& operator=(ReservedBlocks&& o) noexcept {
        if (this != &o) {
            put_back();
            take_over(o);
        }
        return *this;
    }
    ~ReservedBlocks() { put_back(); }
    void reserve_for_proxy();  // when none are held
    void put_back() noexcept;

private:
    void take_over(ReservedBlocks& o) noexcept {
        for (int i = 0; i < o.count_; ++i) blocks_[i] = o.blocks_[i];
        count_ = o.count_;
        o.count_ = 0;
    }
    void* blocks_[3] = {};
    int count_ = 0;
};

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
    // Room for the pairs of one proxy among `n`, for the cleaning of a proxy's pairs.
    void keep_room(std::size_t n) {
        if (indices_.capacity() < n) indices_.reserve(std::max(n, 2 * indices_.capacity()));
    }
    // Room for `n` pairs in Bullet's pair array and its hash tables, so that adding up to that many
    // grows neither (the tables are made as Bullet grows them when the array fills).
    void keep_pairs(std::size_t n);
    // Room in a proxy's partner list for `n` partners, with its slots made when that is a long list.
    static void keep_partner_room(Owner& o, std::size_t n);

private:
    static PartnerList& partners(btBroadphaseProxy* p);
    static Owner* owner(btBroadphaseProxy* p);
    // A partner noted in (or taken out of) its proxy's slots, once it has them.
    static void note_partner(Owner& o, btBroadphaseProxy* partner);
    static void forget_partner(Owner& o, btBroadphaseProxy* partner);
    // The pair of the two is in the cache (found by the shorter of their partner lists); false
    // also when both lists are long.
    bool known(btBroadphaseProxy* a, btBroadphaseProxy* b) const;
    // What the proxy being moved (`moving`) knows of its pair with the other, from its own record.
    enum class Seen { Unknown, Paired, Apart };
    Seen seen_by_moving(btBroadphaseProxy* a, btBroadphaseProxy* b) const;
    // Where a pair stands in its two proxies' lists.
    static std::uint32_t slot(const btBroadphasePair& pair, int side);
    static void set_slot(btBroadphasePair& pair, int side, std::uint32_t at);
    void unlink(btBroadphasePair& pair);

public:
    // The proxy whose box the broadphase is setting (set by Broadphase::setAabb): its record is at
    // hand, so whether it has a pair already with what its box meets is asked of it first.
    btBroadphaseProxy* moving = nullptr;

private:
    // The positions of the proxy's pairs in the pair array, ascending.
    void indices_of(btBroadphaseProxy* proxy);
    std::vector<int> indices_;
};

// Bullet's lists of the objects and the moving bodies a step walks, without the ones that rest for
// good: a collider without a body never takes part in a step (it is asleep from the start), and a
// kinematic body left at rest sleeps until it is moved or touched. Bullet walks every object of both
// lists several times a step, so a world of ten thousand resting posts or props paid for all of them.
// `StepList` keeps the whole list in the order Bullet would have it (its own push at the end and
// swap-with-last removal); Bullet's list is that order with the resting ones left out, brought back
// into that order before a step whenever it may have left it. The step's passes in which the order
// counts (boxes refreshed, islands numbered, pairs found) so meet the others exactly as before; the
// resting ones did nothing in any of them.
template <class T>
struct StepList {
    std::vector<T*> all;  // every one in the world, in Bullet's own order
    std::vector<int> at;  // its place in Bullet's list, -1 while resting
    bool stale = false;   // Bullet's list may be out of the order of `all`
    void add(T* x, btAlignedObjectArray<T*>& bullet, bool rests);
    // Takes out the one at `i`; `place` reads and sets an entry's index in `all`.
    template <class Place>
    void remove(int i, btAlignedObjectArray<T*>& bullet, Place place);
    template <class Place>
    void rest(int i, btAlignedObjectArray<T*>& bullet, Place place);
    void wake(int i, btAlignedObjectArray<T*>& bullet);
    void reorder(btAlignedObjectArray<T*>& bullet);
};

// Bullet finds a body in its list of moving bodies by a linear search when the body leaves the world,
// which turns quadratic when thousands leave at once (a nuclear blast hides them by the thousand). This
// world keeps every object's place in its list (the collision object's world index, a body's `moving`)
// and removes it in constant time, in Bullet's own swap-with-last order, so the simulation is
// unchanged; and it leaves the resting ones out of the lists the step walks (StepList).
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void addCollisionObject(btCollisionObject* co, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* co) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    int stepSimulation(btScalar dt, int max_sub_steps, btScalar fixed_dt) override;
    // Wakes a body; a resting kinematic one comes back to the step's lists and its proxy among the
    // moving ones. Every wake of a kinematic body goes through here (Bullet never wakes one itself).
    void wake(btRigidBody* body);
    // A kinematic body put to sleep by the game leaves the step's lists at once, as it would have
    // at the end of the step in which it fell asleep.
    void rest(btRigidBody* body);
    // The bodies a step moves or derives the motion of: dynamic ones and kinematic ones awake.
    const btAlignedObjectArray<btRigidBody*>& stepped_bodies() const { return m_nonStaticRigidBodies; }
    // Room in the lists for this many collision objects and bodies, so that taking a pooled object
    // into the world again grows none of them.
    void keep_room(std::size_t objects, std::size_t bodies);

protected:
    void updateActivationState(btScalar dt) override;
    // Bullet's prediction of every dynamic body's motion, without doing again what it did at the
    // last step for a sleeping body: with no velocity and the same pose it would come out the same.
    void predictUnconstraintMotion(btScalar dt) override;

private:
    static BodyRec* record(btRigidBody* body);
    void note(btRigidBody* body, int moving_before);
    // Out of the broadphase and the list of objects (a collider's or a body's collision object).
    void drop(btCollisionObject* co);
    bool resting(btRigidBody* body) const;
    void rest_now(btRigidBody* body);
    StepList<btCollisionObject> objects_;
    StepList<btRigidBody> moving_;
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
    void setAabb(btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi, btDispatcher* d) override;
    // A sleeping kinematic body's proxy stays in the tree of moving ones, as it did while Bullet
    // refreshed its (unchanged) box every step, so that the trees and the order pairs are found in
    // come out as they would; but it is held off the stage lists, which Bullet walks to move proxies
    // left alone for two steps into the tree of resting ones. Where it stands on those lists never
    // changed the order of the others. `release` puts it back on the current stage (a new box does
    // so too). A proxy already in the tree of resting ones stays there.
    void hold(btBroadphaseProxy* proxy);
    void release(btBroadphaseProxy* proxy);
    static constexpr int kHeld = STAGECOUNT + 1;  // the stage of a held proxy
    int unlinked = 0;  // leaves of the resting tree unlinked so (TreeRebuilder reads and clears it)
    // Bullet moves proxies left alone into the tree of resting ones here.
    void calculateOverlappingPairs(btDispatcher* d) override;
    // Counts the changes to the tree of resting ones (leaves joining or leaving it, its nodes moved
    // about), for RestingIndex to know whether its copy still stands for it.
    std::uint64_t resting_changes = 0;
    // How many of its last moves a body moved by the game (its object's transform set: a running
    // person's stride, about 0.14 units a tick) gets its leaf stretched ahead by when the leaf
    // has to move, set by the physics layer around that box's update; 0 for every other update (the
    // step's own; a jump beyond the leaf takes Bullet's update too: its 0.05 margin all round).
    // Bullet re-inserts a moving leaf and looks for its pairs whenever the new box leaves it, which
    // for such a stride was every tick; stretched, the leaf holds the next few. Pairs are then found
    // a little before the boxes meet; queries test each proxy's own box and shape, never the leaf's.
    float lead = 0.0f;

private:
    // Bullet's stage lists (doubly linked through the proxies): a proxy taken off one; a proxy put at
    // the head of one.
    static void unlink_stage(btDbvtProxy* proxy, btDbvtProxy*& list);
    static void link_stage(btDbvtProxy* proxy, btDbvtProxy*& list);
    // The move of a proxy in the tree of moving ones whose new box still meets its leaf, with the
    // leaf stretched by `lead` moves (Bullet's own update otherwise). False: not such a move.
    bool move_ahead(btDbvtProxy* proxy, const btVector3& lo, const btVector3& hi);
};

// Trigger pairs need only to know whether they touch (for their enters, stays and exits, or, when
// nothing on either side hears them, for when a listener comes): their contacts tell nothing else. For
// two boxes (a compound's child boxes too; the sweep's volumes and every part they pass) this
// dispatcher answers that by an exact overlap test instead of generating contacts, heard or not;
// trigger pairs of a sphere and a box (a gun's range and every part in it) by their distance. Its
// box-box algorithm is Bullet's, made and dropped when Bullet would make and drop it, with its
// manifold, so the manifold list, and the order in which the solver meets every other contact, stay
// as they were.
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
    // The pairs the narrowphase walks, in order: what the pairs a few ahead read is asked for while
    // the current one is processed (their objects lie scattered in memory).
    const PairCache* pairs = nullptr;

private:
    static void near_pair(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info);
};

}  // namespace pf::detail
