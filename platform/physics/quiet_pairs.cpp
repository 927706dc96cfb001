// Trigger pairs that need no contacts: an overlap test of two boxes and a distance test of a sphere and
// a box for every trigger pair of the two (see Dispatcher in bullet_glue.hpp).
#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

#include <algorithm>

#include <new>

#include "platform/physics/bullet_glue.hpp"
#include "platform/physics/bullet_world.hpp"
#include "platform/physics/box_overlap.hpp"

namespace pf::detail {

namespace {

// The collider a wrapper stands for: a standalone collider's own record, a body's lone solid, or the
// solid of the compound child it wraps.
ColliderRec* collider_of(const btCollisionObjectWrapper* w) {
    auto* o = static_cast<Owner*>(w->getCollisionObject()->getUserPointer());
    if (!o) return nullptr;
    if (!o->is_body) return static_cast<ColliderRec*>(o);
    auto* b = static_cast<BodyRec*>(o);
    if (!b->compound) return b->only;
    const int i = w->m_index;
    return i >= 0 && i < static_cast<int>(b->solids.size()) ? b->solids[static_cast<std::size_t>(i)] : nullptr;
}

bool overlap(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
    auto axes = [](const btMatrix3x3& m) {
        return glm::mat3(to_vec(m.getColumn(0)), to_vec(m.getColumn(1)), to_vec(m.getColumn(2)));
    };
    auto half = [](const btCollisionObjectWrapper* w) {
        return to_vec(static_cast<const btBoxShape*>(w->getCollisionShape())->getHalfExtentsWithMargin());
    };
    const btTransform& ta = a->getWorldTransform();
    const btTransform& tb = b->getWorldTransform();
    return boxes_overlap(half(a), to_vec(ta.getOrigin()), axes(ta.getBasis()), half(b), to_vec(tb.getOrigin()),
                         axes(tb.getBasis()));
}

// The two colliders of a pair when one of them is a trigger.
bool trigger_pair(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, ColliderRec*& c0,
                  ColliderRec*& c1) {
    c0 = collider_of(a);
    c1 = c0 ? collider_of(b) : nullptr;
    return c0 && c1 && (c0->trigger || c1->trigger);
}

void clear_contacts(btManifoldArray& manifolds) {
    for (int i = 0; i < manifolds.size(); ++i)
        if (manifolds[i]->getNumContacts() > 0) manifolds[i]->clearManifold();
}

// Bullet's box-box algorithm, made, kept and dropped exactly as Bullet does (so every manifold comes
// and goes as before), that answers a trigger pair by whether the two boxes overlap instead of with
// contacts: a trigger only needs to know that they touch (enter, stay, exit), which a new contact of
// Bullet's box test tells exactly when the boxes (with their margins) overlap.
class BoxBox : public btBoxBoxCollisionAlgorithm {
public:
    using btBoxBoxCollisionAlgorithm::btBoxBoxCollisionAlgorithm;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* out) override {
        ColliderRec *c0, *c1;
        if (!trigger_pair(a, b, c0, c1)) {
            btBoxBoxCollisionAlgorithm::processCollision(a, b, info, out);
            return;
        }
        const bool heard = c0->hears_triggers || c1->hears_triggers;
        if (!heard && !c0->body && !c1->body) return;  // a trigger between two unmoving colliders tells nothing
        if (overlap(a, b)) static_cast<Dispatcher*>(m_dispatcher)->trigger_touching.push_back({c0, c1, heard});
    }

    struct Create : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override {
            void* at = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxBox));
            return new (at) BoxBox(nullptr, ci, a, b);
        }
    };
};

BoxBox::Create box_box_create;

// A trigger pair of a sphere and a box only needs to know whether they touch: Bullet's contacts for
// it come from the general convex test (with a penetration search while one lies inside the other,
// which a trigger mostly does), though the answer is a distance between a point and a box. This is
// Bullet's convex algorithm, made, kept and dropped as Bullet does, and its manifold made at the pair's
// first pass as Bullet makes it, so every manifold comes and goes as before. After that the pair
// touches when the sphere and the box (its edges rounded by its margin, as Bullet's test sees it) are
// within the distance at which a contact of theirs would count as touching and Bullet would keep it.
class SphereBox : public btConvexConvexAlgorithm {
public:
    using btConvexConvexAlgorithm::btConvexConvexAlgorithm;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* out) override {
        ColliderRec *c0, *c1;
        if (!trigger_pair(a, b, c0, c1)) {
            empty_ = false;
            btConvexConvexAlgorithm::processCollision(a, b, info, out);
            return;
        }
        auto& d = *static_cast<Dispatcher*>(m_dispatcher);
        if (!empty_) {
            d.manifolds.resize(0);
            getAllContactManifolds(d.manifolds);
            if (d.manifolds.size() == 0) {
                // Bullet makes the pair's own manifold at its first pass.
                btConvexConvexAlgorithm::processCollision(a, b, info, out);
                getAllContactManifolds(d.manifolds);
                if (d.manifolds.size() == 0) return;  // a manifold shared with others: its contacts tell
            }
            clear_contacts(d.manifolds);
            // Its own manifold, emptied: only Bullet's own pass above fills it again.
            empty_ = true;
            breaking_ = d.manifolds[0]->getContactBreakingThreshold();
        }
        if (!c0->body && !c1->body) return;  // a trigger between two unmoving colliders tells nothing
        const bool sphere_first = a->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
        const btCollisionObjectWrapper* sw = sphere_first ? a : b;
        const btCollisionObjectWrapper* bw = sphere_first ? b : a;
        const auto* sphere = static_cast<const btSphereShape*>(sw->getCollisionShape());
        const auto* box = static_cast<const btBoxShape*>(bw->getCollisionShape());
        const btTransform& bt = bw->getWorldTransform();
        const btMatrix3x3& m = bt.getBasis();
        const glm::mat3 axes(to_vec(m.getColumn(0)), to_vec(m.getColumn(1)), to_vec(m.getColumn(2)));
        const float gap = sphere_rounded_box_gap(to_vec(sw->getWorldTransform().getOrigin()), sphere->getRadius(),
                                                 to_vec(box->getHalfExtentsWithoutMargin()), to_vec(bt.getOrigin()),
                                                 axes, box->getMargin());
        if (gap <= std::min(kTouchDistance, breaking_))
            d.trigger_touching.push_back({c0, c1, c0->hears_triggers || c1->hears_triggers});
    }

private:
    // The pair's own manifold holds no contacts (it was emptied after Bullet's last pass), and the
    // distance at which that manifold would keep a contact (fixed when it was made).
    bool empty_ = false;
    float breaking_ = 0.0f;

public:

    // Made as Bullet's convex create function makes its algorithm, with its settings.
    struct Create : btCollisionAlgorithmCreateFunc {
        const btConvexConvexAlgorithm::CreateFunc* bullet = nullptr;
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override {
            void* at = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereBox));
            return new (at) SphereBox(ci.m_manifold, ci, a, b, bullet->m_pdSolver, bullet->m_numPerturbationIterations,
                                      bullet->m_minimumPointsPerturbationThreshold);
        }
    };
};
// The dispatcher's pool holds blocks of the largest of Bullet's algorithms (a compound one or larger).
static_assert(sizeof(SphereBox) <= sizeof(btCompoundCollisionAlgorithm), "fits the dispatcher's pool");

SphereBox::Create sphere_box_create;

}  // namespace

Dispatcher::Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    setNearCallback(&Dispatcher::near_pair);
    registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &box_box_create);
    // Bullet's own choice for a sphere and a box is its convex algorithm; keep its settings.
    if (auto* convex = dynamic_cast<btConvexConvexAlgorithm::CreateFunc*>(
            config->getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE))) {
        sphere_box_create.bullet = convex;
        registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphere_box_create);
        registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &sphere_box_create);
    }
}

namespace {
// What Bullet's near callback reads of a collision object: its pose, its shape, flags and activation
// state, and what its filter and our algorithms read (the user pointer).
void prefetch_object(const btCollisionObject* co) {
    const char* p = reinterpret_cast<const char*>(co);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
    __builtin_prefetch(p + 200);
    __builtin_prefetch(p + 256);
    __builtin_prefetch(p + 312);
}
}  // namespace

// Bullet's near callback, with the proxies of the pair eight ahead and the objects and algorithm of
// the pair four ahead asked for first. The pairs are processed exactly as before.
void Dispatcher::near_pair(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
    constexpr int kProxiesAhead = 8, kObjectsAhead = 4;
    if (const PairCache* cache = static_cast<Dispatcher&>(d).pairs) {
        const btBroadphasePair* base = cache->btHashedOverlappingPairCache::getOverlappingPairArrayPtr();
        const std::ptrdiff_t i = &pair - base;
        const int n = cache->btHashedOverlappingPairCache::getNumOverlappingPairs();
        if (i >= 0 && i + kProxiesAhead < n) {
            __builtin_prefetch(base[i + kProxiesAhead].m_pProxy0);
            __builtin_prefetch(base[i + kProxiesAhead].m_pProxy1);
        }
        if (i >= 0 && i + kObjectsAhead < n) {
            const btBroadphasePair& ahead = base[i + kObjectsAhead];
            prefetch_object(static_cast<const btCollisionObject*>(ahead.m_pProxy0->m_clientObject));
            prefetch_object(static_cast<const btCollisionObject*>(ahead.m_pProxy1->m_clientObject));
            if (ahead.m_algorithm) __builtin_prefetch(ahead.m_algorithm);
        }
    }
    btCollisionDispatcher::defaultNearCallback(pair, d, info);
}

}  // namespace pf::detail
