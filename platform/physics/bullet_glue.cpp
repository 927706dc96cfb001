// Our hooks into Bullet (see bullet_glue.hpp), and the allocator Bullet takes its blocks from.
#include "platform/physics/bullet_glue.hpp"

#include <algorithm>

#include "platform/core/block_lists.hpp"
#include "platform/physics/bullet_world.hpp"

namespace pf::detail {

namespace {
#if PAYLOAD_LIBRARIES_KEEP_BLOCKS
// Bullet takes memory for the proxy and tree nodes of every object that joins the world and gives it
// back when the object leaves, and pooled objects come and go all the time. Its blocks of up to 1 KiB
// come from lists that keep what is given back, so an object joining again allocates nothing once the
// lists are warm.
namespace bullet_memory {
// Up to 4 KiB: also the partner lists of proxies with a few hundred partners (ground-wide triggers).
pf::BlockLists& lists() {
    static pf::BlockLists& kept = *new pf::BlockLists(4096, 0);  // lives as long as Bullet may call
    return kept;
}
void* alloc(std::size_t n) { return lists().take(n); }
void release(void* p) { lists().give_back(p); }
const bool installed = (btAlignedAllocSetCustom(alloc, release), true);
}  // namespace bullet_memory
#endif
}  // namespace

void* kept_take(std::size_t bytes) {
#if PAYLOAD_LIBRARIES_KEEP_BLOCKS
    if (void* p = bullet_memory::lists().take(bytes)) return p;
    throw std::bad_alloc();
#else
    return ::operator new(bytes);
#endif
}

void kept_give_back(void* p) noexcept {
#if PAYLOAD_LIBRARIES_KEEP_BLOCKS
    bullet_memory::lists().give_back(p);
#else
    ::operator delete(p);
#endif
}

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

PartnerList& PairCache::partners(btBroadphaseProxy* p) {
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

bool Broadphase::keep_moving(btBroadphaseProxy* absproxy) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (proxy->stage == STAGECOUNT) return false;
    if (proxy->stage == m_stageCurrent) return true;
    btDbvtProxy*& from = m_stageRoots[proxy->stage];
    if (proxy->links[0])
        proxy->links[0]->links[1] = proxy->links[1];
    else
        from = proxy->links[1];
    if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
    btDbvtProxy*& to = m_stageRoots[m_stageCurrent];
    proxy->links[0] = nullptr;
    proxy->links[1] = to;
    if (to) to->links[0] = proxy;
    to = proxy;
    proxy->stage = m_stageCurrent;
    return true;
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

void DynamicsWorld::addRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::addRigidBody(body);
    note(body);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    note(body);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    BodyRec* rec = record(body);
    if (rec && rec->moving >= 0) {
        const int i = rec->moving;
        const int last = m_nonStaticRigidBodies.size() - 1;
        if (i != last) {
            btRigidBody* moved = m_nonStaticRigidBodies[last];
            m_nonStaticRigidBodies[i] = moved;
            record(moved)->moving = i;
        }
        m_nonStaticRigidBodies.pop_back();
        rec->moving = -1;
    } else {
        m_nonStaticRigidBodies.remove(body);
    }
    btCollisionWorld::removeCollisionObject(body);
}

BodyRec* DynamicsWorld::record(btRigidBody* body) {
    auto* o = static_cast<Owner*>(body->getUserPointer());
    return o && o->is_body ? static_cast<BodyRec*>(o) : nullptr;
}

void DynamicsWorld::note(btRigidBody* body) {
    const int n = m_nonStaticRigidBodies.size();
    if (BodyRec* rec = record(body); rec && n > 0 && m_nonStaticRigidBodies[n - 1] == body) rec->moving = n - 1;
}

}  // namespace pf::detail
