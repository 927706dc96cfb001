// Trigger pairs nobody hears: an overlap test of two boxes instead of their contacts (see Dispatcher in
// bullet_glue.hpp).
#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>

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

// Bullet's box-box algorithm, made, kept and dropped exactly as Bullet does (so every manifold comes
// and goes as before), that skips the contacts of a quiet pair.
class BoxBox : public btBoxBoxCollisionAlgorithm {
public:
    using btBoxBoxCollisionAlgorithm::btBoxBoxCollisionAlgorithm;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* out) override {
        ColliderRec* c0 = collider_of(a);
        ColliderRec* c1 = c0 ? collider_of(b) : nullptr;
        if (!c0 || !c1 || !(c0->trigger || c1->trigger) || c0->hears_triggers || c1->hears_triggers) {
            btBoxBoxCollisionAlgorithm::processCollision(a, b, info, out);
            return;
        }
        // Contacts from a time when the pair was heard would say it touches for as long as it lasts.
        auto& d = *static_cast<Dispatcher*>(m_dispatcher);
        d.manifolds.resize(0);
        getAllContactManifolds(d.manifolds);
        for (int i = 0; i < d.manifolds.size(); ++i)
            if (d.manifolds[i]->getNumContacts() > 0) d.manifolds[i]->clearManifold();
        if (!c0->body && !c1->body) return;  // a trigger between two unmoving colliders tells nothing
        if (overlap(a, b)) d.quiet_touching.emplace_back(c0, c1);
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

}  // namespace

Dispatcher::Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &box_box_create);
}

}  // namespace pf::detail
