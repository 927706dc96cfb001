// Our hooks into Bullet (see bullet_glue.hpp), and the allocator Bullet takes its blocks from.
#include "platform/physics/bullet_glue.hpp"

#include <algorithm>
#include <array>
#include <cstring>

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

#if PAYLOAD_LIBRARIES_KEEP_BLOCKS
namespace {
// The blocks a broadphase proxy and its two tree nodes ask the custom allocator for, the proxy first:
// as Bullet's aligned allocation asks, the size, a pointer and the alignment.
constexpr std::size_t asked(std::size_t size) { return size + sizeof(void*) + 15; }
constexpr std::array<std::size_t, 3> kProxyBlocks{asked(sizeof(btDbvtProxy)), asked(sizeof(btDbvtNode)),
                                                  asked(sizeof(btDbvtNode))};
}  // namespace
#endif

void stock_for_proxy() {
#if PAYLOAD_LIBRARIES_KEEP_BLOCKS
    for (std::size_t n : kProxyBlocks) bullet_memory::lists().stock(n, 1);
#endif
}

void ReservedBlocks::reserve_for_proxy() {
#if PAYLOAD_LIBRARIES_KEEP_BLOCKS
    if (count_ > 0) return;
    for (std::size_t n : kProxyBlocks)
        if (void* p = bullet_memory::lists().take(n)) blocks_[count_++] = p;
#endif
}

void ReservedBlocks::put_back() noexcept {
#if PAYLOAD_LIBRARIES_KEEP_BLOCKS
    // The nodes first, the proxy last: the lists hand out the last given back first.
    while (count_ > 0) bullet_memory::lists().give_back(blocks_[--count_]);
#endif
}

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

PartnerList& PairCache::partners(btBroadphaseProxy* p) { return owner(p)->partners; }

Owner* PairCache::owner(btBroadphaseProxy* p) {
    return static_cast<Owner*>(static_cast<btCollisionObject*>(p->m_clientObject)->getUserPointer());
}

namespace {
constexpr std::size_t kShortList = 16;     // longer partner lists are searched through slots or the hash table
constexpr std::size_t kPartnerSlots = 256;  // slots of a proxy with a long list
std::size_t slot_of(const btBroadphaseProxy* p) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(p) >> 4) * 0x9E3779B97F4A7C15ull >> 56);
}
static_assert(kPartnerSlots == 256, "slot_of gives 8 bits");
// Bullet's hash of a pair's proxy numbers (btHashedOverlappingPairCache::getHash, which it keeps to
// itself).
unsigned pair_hash(unsigned id0, unsigned id1) {
    unsigned key = id0 | (id1 << 16);
    key += ~(key << 15);
    key ^= (key >> 10);
    key += (key << 3);
    key ^= (key >> 6);
    key += ~(key << 11);
    key ^= (key >> 16);
    return key;
}
}  // namespace

void PairCache::note_partner(Owner& o, btBroadphaseProxy* partner) {
    if (o.partner_slots.empty()) {
        if (o.partners.size() <= kShortList) return;
        o.partner_slots.assign(kPartnerSlots, nullptr);
        for (btBroadphaseProxy* q : o.partners) o.partner_slots[slot_of(q)] = q;
        return;
    }
    o.partner_slots[slot_of(partner)] = partner;
}

void PairCache::keep_partner_room(Owner& o, std::size_t n) {
    if (o.partners.capacity() < n) o.partners.reserve(n);
    // Slots made before the list is long hold every partner noted from then on, as the ones made
    // when it grows long do (note_partner writes them once they exist).
    if (n > kShortList && o.partner_slots.empty()) {
        o.partner_slots.assign(kPartnerSlots, nullptr);
        for (btBroadphaseProxy* q : o.partners) o.partner_slots[slot_of(q)] = q;
    }
}

void PairCache::keep_pairs(std::size_t n) {
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    const std::size_t had = static_cast<std::size_t>(pairs.capacity());
    if (n <= had) return;
    // Bullet's capacities are powers of two (it finds a pair's bucket by masking with them), and it
    // grows its hash tables only when an add grows the array: grown here, they are rebuilt here too.
    std::size_t capacity = std::max<std::size_t>(had, 1);
    while (capacity < n) capacity *= 2;
    const int cap = static_cast<int>(capacity);
    pairs.reserve(cap);
    m_hashTable.resize(cap);
    m_next.resize(cap);
    for (int i = 0; i < cap; ++i) m_hashTable[i] = m_next[i] = BT_NULL_PAIR;
    for (int i = 0; i < pairs.size(); ++i) {
        const unsigned hash = pair_hash(static_cast<unsigned>(pairs[i].m_pProxy0->getUid()),
                                        static_cast<unsigned>(pairs[i].m_pProxy1->getUid())) &
                              static_cast<unsigned>(cap - 1);
        m_next[i] = m_hashTable[static_cast<int>(hash)];
        m_hashTable[static_cast<int>(hash)] = i;
    }
}

void PairCache::forget_partner(Owner& o, btBroadphaseProxy* partner) {
    if (o.partner_slots.empty()) return;
    btBroadphaseProxy*& slot = o.partner_slots[slot_of(partner)];
    if (slot == partner) slot = nullptr;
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
    // The filter first, then whether the pair is here already: the colliders of one moving thing (an
    // aircraft's trigger, wreck and aiming box) find each other again every time one of their boxes is
    // moved on, and Bullet would leave such a pair as it is after asking the filter and looking it up
    // in its hash table; a pair the filter refuses (an aiming box against the others) Bullet drops
    // after asking it. (Bullet's broadphase does not read what this returns.)
    // The proxy being moved answers first from its own record (at hand) when it can; the filter and
    // the other's list read the other's record, scattered in memory.
    const Seen seen = seen_by_moving(a, b);
    if (seen == Seen::Paired) return nullptr;
    if (!needsBroadphaseCollision(a, b)) return nullptr;
    if (seen == Seen::Unknown && known(a, b)) return nullptr;
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
    if (pair && getNumOverlappingPairs() > before) {  // a new pair (else it existed already)
        auto& p0 = partners(pair->m_pProxy0);
        auto& p1 = partners(pair->m_pProxy1);
        set_slot(*pair, 0, static_cast<std::uint32_t>(p0.size()));
        set_slot(*pair, 1, static_cast<std::uint32_t>(p1.size()));
        p0.push_back(pair->m_pProxy1);
        p1.push_back(pair->m_pProxy0);
        note_partner(*owner(pair->m_pProxy0), pair->m_pProxy1);
        note_partner(*owner(pair->m_pProxy1), pair->m_pProxy0);
    }
    return pair;
}

PairCache::Seen PairCache::seen_by_moving(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (moving != a && moving != b) return Seen::Unknown;
    // Its short list says it either way, its slots when they hold the other.
    btBroadphaseProxy* other = moving == a ? b : a;
    const Owner* o = owner(moving);
    if (!o) return Seen::Unknown;
    if (o->partners.size() <= kShortList)
        return std::find(o->partners.begin(), o->partners.end(), other) != o->partners.end() ? Seen::Paired : Seen::Apart;
    if (!o->partner_slots.empty() && o->partner_slots[slot_of(other)] == other) return Seen::Paired;
    return Seen::Unknown;
}

bool PairCache::known(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const Owner* oa = owner(a);
    const Owner* ob = owner(b);
    if (!oa || !ob) return false;
    const bool a_shorter = oa->partners.size() <= ob->partners.size();
    const PartnerList& list = a_shorter ? oa->partners : ob->partners;
    if (list.size() > kShortList) return false;
    return std::find(list.begin(), list.end(), a_shorter ? b : a) != list.end();
}

void PairCache::unlink(btBroadphasePair& pair) {
    for (int side = 0; side < 2; ++side) {
        btBroadphaseProxy* self = side == 0 ? pair.m_pProxy0 : pair.m_pProxy1;
        Owner& o = *owner(self);
        forget_partner(o, side == 0 ? pair.m_pProxy1 : pair.m_pProxy0);
        auto& list = o.partners;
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

void Broadphase::unlink_stage(btDbvtProxy* proxy, btDbvtProxy*& list) {
    if (proxy->links[0])
        proxy->links[0]->links[1] = proxy->links[1];
    else
        list = proxy->links[1];
    if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
}

void Broadphase::link_stage(btDbvtProxy* proxy, btDbvtProxy*& list) {
    proxy->links[0] = nullptr;
    proxy->links[1] = list;
    if (list) list->links[0] = proxy;
    list = proxy;
}

void Broadphase::hold(btBroadphaseProxy* absproxy) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (proxy->stage == STAGECOUNT || proxy->stage == kHeld) return;
    unlink_stage(proxy, m_stageRoots[proxy->stage]);
    proxy->links[0] = proxy->links[1] = nullptr;
    proxy->stage = kHeld;
}

void Broadphase::release(btBroadphaseProxy* absproxy) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (proxy->stage != kHeld) return;
    link_stage(proxy, m_stageRoots[m_stageCurrent]);
    proxy->stage = m_stageCurrent;
}

void Broadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi, btDispatcher* d) {
    release(proxy);
    // A proxy with an empty mask meets nothing (a kinematic body without solids: an aircraft's root
    // under its trigger, an aiming box's body), and queries find nothing in its empty shape: its box
    // is never read, so its leaf stays where it was made instead of being taken out of the tree,
    // put back and looked up against both trees every time the body moves. Left alone, it goes into
    // the tree of resting ones as any proxy does.
    if (proxy->m_collisionFilterMask == 0) return;
    if (static_cast<btDbvtProxy*>(proxy)->stage == STAGECOUNT) ++resting_changes;  // Bullet takes it out
    auto* cache = static_cast<PairCache*>(m_paircache);
    cache->moving = proxy;
    if (lead <= 0.0f || !move_ahead(static_cast<btDbvtProxy*>(proxy), lo, hi)) btDbvtBroadphase::setAabb(proxy, lo, hi, d);
    cache->moving = nullptr;
}

void Broadphase::calculateOverlappingPairs(btDispatcher* d) {
    // Proxies join the tree of resting ones here (none leave it), and Bullet tidies that tree while
    // it has leaves left to reinsert since the last joined.
    const int before = m_sets[FIXED_SET].m_leaves;
    const bool tidying = m_fixedleft != 0;
    btDbvtBroadphase::calculateOverlappingPairs(d);
    if (tidying || m_sets[FIXED_SET].m_leaves != before) ++resting_changes;
}

bool Broadphase::move_ahead(btDbvtProxy* proxy, const btVector3& lo, const btVector3& hi) {
    if (proxy->stage == STAGECOUNT) return false;  // in the tree of resting ones: Bullet moves it over
    btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    if (!Intersect(proxy->leaf->volume, box)) return false;  // a jump: Bullet's own update
    ++m_updates_call;
    const bool leaves = !proxy->leaf->volume.Contain(box);
    if (leaves) {
        box.Expand(btVector3(gDbvtMargin, gDbvtMargin, gDbvtMargin));
        box.SignedExpand((lo - proxy->m_aabbMin) * lead);
        m_sets[DYNAMIC_SET].update(proxy->leaf, box);
        ++m_updates_done;
    }
    // The rest as Bullet does it: onto the current stage with its new box, then its pairs looked for.
    unlink_stage(proxy, m_stageRoots[proxy->stage]);
    proxy->m_aabbMin = lo;
    proxy->m_aabbMax = hi;
    proxy->stage = m_stageCurrent;
    link_stage(proxy, m_stageRoots[m_stageCurrent]);
    if (!leaves) return true;
    m_needcleanup = true;
    if (m_deferedcollide) return true;
    // Bullet's tree collider: each leaf the proxy's leaf meets makes a pair, the lower id first.
    struct Collider : btDbvt::ICollide {
        using btDbvt::ICollide::Process;
        Broadphase* bp;
        btDbvtProxy* proxy;
        void Process(const btDbvtNode* na, const btDbvtNode* nb) override {
            if (na == nb) return;
            auto* pa = static_cast<btDbvtProxy*>(na->data);
            auto* pb = static_cast<btDbvtProxy*>(nb->data);
            if (pa->m_uniqueId > pb->m_uniqueId) std::swap(pa, pb);
            bp->m_paircache->addOverlappingPair(pa, pb);
            ++bp->m_newpairs;
        }
        void Process(const btDbvtNode* n) override { Process(n, proxy->leaf); }
    } collider;
    collider.bp = this;
    collider.proxy = proxy;
    m_sets[FIXED_SET].collideTTpersistentStack(m_sets[FIXED_SET].m_root, proxy->leaf, collider);
    m_sets[DYNAMIC_SET].collideTTpersistentStack(m_sets[DYNAMIC_SET].m_root, proxy->leaf, collider);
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
    if (resting) {
        ++unlinked;
        ++resting_changes;
    }
    // The rest as Bullet does it: off the stage list, its pairs dropped, the proxy freed.
    release(proxy);
    unlink_stage(proxy, m_stageRoots[proxy->stage]);
    m_paircache->removeOverlappingPairsContainingProxy(proxy, d);
    btAlignedFree(proxy);
    m_needcleanup = true;
}

template <class T>
void StepList<T>::add(T* x, btAlignedObjectArray<T*>& bullet, bool rests) {
    all.push_back(x);
    at.push_back(rests ? -1 : bullet.size());
    if (!rests) bullet.push_back(x);  // the last of `all` is the last of Bullet's list: in order
}

template <class T>
template <class Place>
void StepList<T>::remove(int i, btAlignedObjectArray<T*>& bullet, Place place) {
    const int r = at[static_cast<std::size_t>(i)];
    const int last = static_cast<int>(all.size()) - 1;
    // Bullet's list stays in order when the one that takes the freed place there is the one that
    // takes it in `all`, or when neither list sees a move.
    const bool last_works = at[static_cast<std::size_t>(last)] >= 0;
    if (!(i == last || (r >= 0) == last_works)) stale = true;
    if (r >= 0) {
        const int bullet_last = bullet.size() - 1;
        if (r != bullet_last) {
            T* moved = bullet[bullet_last];
            bullet[r] = moved;
            at[static_cast<std::size_t>(place(moved))] = r;
        }
        bullet.pop_back();
    }
    if (i != last) {
        T* moved = all[static_cast<std::size_t>(last)];
        all[static_cast<std::size_t>(i)] = moved;
        at[static_cast<std::size_t>(i)] = at[static_cast<std::size_t>(last)];
        place(moved, i);
    }
    all.pop_back();
    at.pop_back();
}

template <class T>
template <class Place>
void StepList<T>::rest(int i, btAlignedObjectArray<T*>& bullet, Place place) {
    const int r = at[static_cast<std::size_t>(i)];
    if (r < 0) return;
    const int bullet_last = bullet.size() - 1;
    if (r != bullet_last) {
        T* moved = bullet[bullet_last];
        bullet[r] = moved;
        at[static_cast<std::size_t>(place(moved))] = r;
        stale = true;
    }
    bullet.pop_back();
    at[static_cast<std::size_t>(i)] = -1;
}

template <class T>
void StepList<T>::wake(int i, btAlignedObjectArray<T*>& bullet) {
    if (at[static_cast<std::size_t>(i)] >= 0) return;
    at[static_cast<std::size_t>(i)] = bullet.size();
    bullet.push_back(all[static_cast<std::size_t>(i)]);
    if (i != static_cast<int>(all.size()) - 1) stale = true;
}

template <class T>
void StepList<T>::reorder(btAlignedObjectArray<T*>& bullet) {
    if (!stale) return;
    stale = false;
    bullet.resize(0);
    for (std::size_t i = 0; i < all.size(); ++i)
        if (at[i] >= 0) {
            at[i] = bullet.size();
            bullet.push_back(all[i]);
        }
}

namespace {
// An entry's index in StepList::all: a collision object's world index, a body's `moving`.
struct ObjectPlace {
    int operator()(btCollisionObject* co) const { return co->getWorldArrayIndex(); }
    void operator()(btCollisionObject* co, int i) const { co->setWorldArrayIndex(i); }
};
struct BodyPlace {
    static BodyRec* rec(btRigidBody* body) {
        return static_cast<BodyRec*>(static_cast<Owner*>(body->getUserPointer()));
    }
    int operator()(btRigidBody* body) const { return rec(body)->moving; }
    void operator()(btRigidBody* body, int i) const { rec(body)->moving = i; }
};
// A collider without a body never takes part in a step: it rests from the start (sync.cpp puts it
// to sleep), and nothing wakes a static object.
bool rests_for_good(const btCollisionObject* co) {
    const auto* o = static_cast<const Owner*>(co->getUserPointer());
    return o && (o->group == kStaticSolid || o->group == kStaticTrigger);
}
}  // namespace

void DynamicsWorld::addCollisionObject(btCollisionObject* co, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(co, group, mask);  // Bullet puts it last in its list
    m_collisionObjects.pop_back();
    objects_.add(co, m_collisionObjects, rests_for_good(co));
    co->setWorldArrayIndex(static_cast<int>(objects_.all.size()) - 1);
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* co) {
    if (btRigidBody* body = btRigidBody::upcast(co)) {
        removeRigidBody(body);
        return;
    }
    drop(co);
}

void DynamicsWorld::drop(btCollisionObject* co) {
    // As Bullet removes one, from the lists by the place it keeps.
    if (btBroadphaseProxy* bp = co->getBroadphaseHandle()) {
        getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(bp, m_dispatcher1);
        getBroadphase()->destroyProxy(bp, m_dispatcher1);
        co->setBroadphaseHandle(nullptr);
    }
    const int i = co->getWorldArrayIndex();
    if (i >= 0 && i < static_cast<int>(objects_.all.size()) && objects_.all[static_cast<std::size_t>(i)] == co)
        objects_.remove(i, m_collisionObjects, ObjectPlace{});
    co->setWorldArrayIndex(-1);
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
    const int n = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body);
    note(body, n);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    const int n = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    note(body, n);
}

void DynamicsWorld::keep_room(std::size_t objects, std::size_t bodies) {
    const auto room = [](auto& list, std::size_t n) {
        if (list.capacity() < n) list.reserve(std::max(n, 2 * list.capacity()));
    };
    room(objects_.all, objects);
    room(objects_.at, objects);
    room(moving_.all, bodies);
    room(moving_.at, bodies);
    if (m_collisionObjects.capacity() < static_cast<int>(objects)) m_collisionObjects.reserve(static_cast<int>(objects));
    if (m_nonStaticRigidBodies.capacity() < static_cast<int>(bodies))
        m_nonStaticRigidBodies.reserve(static_cast<int>(bodies));
}

void DynamicsWorld::note(btRigidBody* body, int moving_before) {
    if (m_nonStaticRigidBodies.size() == moving_before) return;  // a static body: not a moving one
    m_nonStaticRigidBodies.pop_back();
    moving_.add(body, m_nonStaticRigidBodies, false);
    if (BodyRec* rec = record(body)) rec->moving = static_cast<int>(moving_.all.size()) - 1;
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    BodyRec* rec = record(body);
    if (rec && rec->moving >= 0) {
        moving_.remove(rec->moving, m_nonStaticRigidBodies, BodyPlace{});
        rec->moving = -1;
    } else {
        m_nonStaticRigidBodies.remove(body);
    }
    drop(body);
}

int DynamicsWorld::stepSimulation(btScalar dt, int max_sub_steps, btScalar fixed_dt) {
    objects_.reorder(m_collisionObjects);
    moving_.reorder(m_nonStaticRigidBodies);
    return btDiscreteDynamicsWorld::stepSimulation(dt, max_sub_steps, fixed_dt);
}

void DynamicsWorld::updateActivationState(btScalar dt) {
    btDiscreteDynamicsWorld::updateActivationState(dt);
    // Kinematic bodies that fell asleep in this step leave the lists (from the end down, so that a
    // body moved into a freed place has been looked at).
    for (int i = m_nonStaticRigidBodies.size() - 1; i >= 0; --i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isKinematicObject() && body->getActivationState() == ISLAND_SLEEPING) rest_now(body);
    }
}

namespace {
// The same numbers, bit for bit (a rotation's basis and the origin; -0 and 0 differ).
bool same_bits(const btTransform& a, const btTransform& b) {
    const auto row = [](const btVector3& x, const btVector3& y) { return std::memcmp(x.m_floats, y.m_floats, 3 * sizeof(float)) == 0; };
    return row(a.getOrigin(), b.getOrigin()) && row(a.getBasis()[0], b.getBasis()[0]) &&
           row(a.getBasis()[1], b.getBasis()[1]) && row(a.getBasis()[2], b.getBasis()[2]);
}
bool no_motion(const btVector3& v) {
    const btVector3 zero(0, 0, 0);
    return std::memcmp(v.m_floats, zero.m_floats, 3 * sizeof(float)) == 0;
}
}  // namespace

void DynamicsWorld::predictUnconstraintMotion(btScalar dt) {
    // As Bullet does it: damping, then the transform the velocities would carry the body to, into its
    // interpolation transform. For a body at rest (velocities +0, as Bullet leaves a sleeping one)
    // damping keeps them 0, and the prediction is a function of its pose alone: when the pose and the
    // last prediction from it are still there, both would come out the same again.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        BodyRec* rec = record(body);
        const bool at_rest = body->getActivationState() == ISLAND_SLEEPING && no_motion(body->getLinearVelocity()) &&
                             no_motion(body->getAngularVelocity());
        if (rec && at_rest && rec->rest_predicted && same_bits(body->getWorldTransform(), rec->rest_pose) &&
            same_bits(body->getInterpolationWorldTransform(), rec->rest_prediction))
            continue;
        body->applyDamping(dt);
        body->predictIntegratedTransform(dt, body->getInterpolationWorldTransform());
        if (!rec) continue;
        rec->rest_predicted = at_rest;
        if (at_rest) {
            rec->rest_pose = body->getWorldTransform();
            rec->rest_prediction = body->getInterpolationWorldTransform();
        }
    }
}

bool DynamicsWorld::resting(btRigidBody* body) const {
    const BodyRec* rec = record(body);
    return rec && rec->moving >= 0 && moving_.at[static_cast<std::size_t>(rec->moving)] < 0;
}

void DynamicsWorld::rest_now(btRigidBody* body) {
    BodyRec* rec = record(body);
    if (!rec || rec->moving < 0) return;
    moving_.rest(rec->moving, m_nonStaticRigidBodies, BodyPlace{});
    objects_.rest(body->getWorldArrayIndex(), m_collisionObjects, ObjectPlace{});
    if (btBroadphaseProxy* bp = body->getBroadphaseHandle()) static_cast<Broadphase*>(getBroadphase())->hold(bp);
}

void DynamicsWorld::rest(btRigidBody* body) {
    if (body->isKinematicObject() && body->getActivationState() == ISLAND_SLEEPING) rest_now(body);
}

void DynamicsWorld::wake(btRigidBody* body) {
    body->activate(true);
    if (!resting(body)) return;
    moving_.wake(record(body)->moving, m_nonStaticRigidBodies);
    objects_.wake(body->getWorldArrayIndex(), m_collisionObjects);
    if (btBroadphaseProxy* bp = body->getBroadphaseHandle()) static_cast<Broadphase*>(getBroadphase())->release(bp);
}

BodyRec* DynamicsWorld::record(btRigidBody* body) {
    auto* o = static_cast<Owner*>(body->getUserPointer());
    return o && o->is_body ? static_cast<BodyRec*>(o) : nullptr;
}

}  // namespace pf::detail
