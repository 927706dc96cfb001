// Ray casts and sphere overlaps: Bullet's broadphase finds the candidates, exact tests against each
// collider's shape decide, and the filters read the live state of the objects.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/log.hpp"
#include "platform/physics/bullet_world.hpp"

namespace pf {

using namespace detail;

namespace detail {

namespace {
constexpr float kMaxRay = 1e6f;

// Ray against a capsule whose segment runs from -h to +h along `axis`.
bool ray_capsule(const btVector3& ro, const btVector3& rd, float r, float h, int axis, float& t) {
    btVector3 pa(0, 0, 0), pb(0, 0, 0);
    pa[axis] = -h;
    pb[axis] = h;
    // Inside already: no hit.
    {
        btVector3 ba = pb - pa;
        float len2 = ba.length2();
        float s = len2 > 0 ? std::clamp((ro - pa).dot(ba) / len2, 0.0f, 1.0f) : 0.0f;
        if ((ro - (pa + ba * s)).length2() <= r * r) return false;
    }
    float best = std::numeric_limits<float>::infinity();
    btVector3 ba = pb - pa;
    btVector3 oa = ro - pa;
    float baba = ba.dot(ba);
    if (baba > 1e-12f) {
        float bard = ba.dot(rd);
        float baoa = ba.dot(oa);
        float rdoa = rd.dot(oa);
        float oaoa = oa.dot(oa);
        float a = baba - bard * bard;
        float b = baba * rdoa - baoa * bard;
        float c = baba * oaoa - baoa * baoa - r * r * baba;
        float disc = b * b - a * c;
        if (a > 1e-9f && disc >= 0.0f) {
            float tt = (-b - std::sqrt(disc)) / a;
            float y = baoa + tt * bard;
            if (tt >= 0.0f && y > 0.0f && y < baba) best = tt;
        }
    }
    for (const btVector3& centre : {pa, pb}) {
        btVector3 oc = ro - centre;
        float b = oc.dot(rd);
        float c = oc.dot(oc) - r * r;
        float disc = b * b - c;
        if (disc < 0.0f) continue;
        float tt = -b - std::sqrt(disc);
        if (tt >= 0.0f && tt < best) best = tt;
    }
    if (!std::isfinite(best)) return false;
    t = best;
    return true;
}

btVector3 closest_on_segment(const btVector3& p, float h, int axis) {
    btVector3 q(0, 0, 0);
    q[axis] = std::clamp(p[axis], -h, h);
    return q;
}

// Closest point of triangle abc to p (real-time collision detection, Ericson 5.1.5).
btVector3 closest_on_triangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    btVector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    btVector3 bp = p - b;
    float d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    btVector3 cp = p - c;
    float d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

struct SphereTriangles : btTriangleCallback {
    btVector3 centre;
    float r2 = 0;
    bool hit = false;
    void processTriangle(btVector3* tri, int, int) override {
        if (hit) return;
        if ((closest_on_triangle(centre, tri[0], tri[1], tri[2]) - centre).length2() <= r2) hit = true;
    }
};
}  // namespace

bool ray_shape(const ShapeDims& s, const btCollisionObject* co, const btTransform& xf, const btVector3& from,
               const btVector3& dir, float max_t, float& t, btVector3& normal) {
    if (s.kind == Collider::Kind::Mesh) {
        btVector3 to = from + dir * max_t;
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to),
                                        const_cast<btCollisionObject*>(co), s.shape, xf, cb);
        if (!cb.hasHit()) return false;
        t = cb.m_closestHitFraction * max_t;
        normal = cb.m_hitNormalWorld.normalized();
        return true;
    }
    const btTransform inv = xf.inverse();
    const btVector3 lo = inv * from;
    const btVector3 ld = inv.getBasis() * dir;
    btVector3 ln(0, 0, 0);
    switch (s.kind) {
        case Collider::Kind::Box: {
            float t0 = 0.0f, t1 = max_t;
            int axis = -1;
            float sign = 0.0f;
            bool inside = true;
            for (int i = 0; i < 3; ++i) {
                float h = s.half[i];
                if (lo[i] < -h || lo[i] > h) inside = false;
                if (std::fabs(ld[i]) < 1e-12f) {
                    if (lo[i] < -h || lo[i] > h) return false;
                    continue;
                }
                float inv_d = 1.0f / ld[i];
                float ta = (-h - lo[i]) * inv_d;
                float tb = (h - lo[i]) * inv_d;
                float sg = -1.0f;
                if (ta > tb) {
                    std::swap(ta, tb);
                    sg = 1.0f;
                }
                if (ta > t0) {
                    t0 = ta;
                    axis = i;
                    sign = sg;
                }
                t1 = std::min(t1, tb);
                if (t0 > t1) return false;
            }
            if (inside || axis < 0) return false;  // starting inside a shape is no hit
            t = t0;
            ln[axis] = sign;
            break;
        }
        case Collider::Kind::Sphere: {
            float r = s.radius;
            float b = lo.dot(ld);
            float c = lo.length2() - r * r;
            if (c <= 0.0f) return false;
            float disc = b * b - c;
            if (disc < 0.0f) return false;
            float tt = -b - std::sqrt(disc);
            if (tt < 0.0f || tt > max_t) return false;
            t = tt;
            ln = (lo + ld * tt) / r;
            break;
        }
        case Collider::Kind::Capsule: {
            float tt;
            if (!ray_capsule(lo, ld, s.radius, s.half_segment, s.axis, tt) || tt > max_t) return false;
            t = tt;
            btVector3 p = lo + ld * tt;
            ln = (p - closest_on_segment(p, s.half_segment, s.axis)).normalized();
            break;
        }
        case Collider::Kind::Mesh: break;
    }
    normal = xf.getBasis() * ln;
    return true;
}

bool sphere_shape(const ShapeDims& s, const btTransform& xf, const btVector3& centre, float radius) {
    const btVector3 lc = xf.inverse() * centre;
    switch (s.kind) {
        case Collider::Kind::Box: {
            btVector3 q(std::clamp(lc.x(), -s.half.x, s.half.x), std::clamp(lc.y(), -s.half.y, s.half.y),
                        std::clamp(lc.z(), -s.half.z, s.half.z));
            return (lc - q).length2() <= radius * radius;
        }
        case Collider::Kind::Sphere: {
            float r = s.radius + radius;
            return lc.length2() <= r * r;
        }
        case Collider::Kind::Capsule: {
            float r = s.radius + radius;
            return (lc - closest_on_segment(lc, s.half_segment, s.axis)).length2() <= r * r;
        }
        case Collider::Kind::Mesh: {
            if (s.triangles) {
                SphereTriangles cb;
                cb.centre = lc;
                cb.r2 = radius * radius;
                btVector3 ext(radius, radius, radius);
                static_cast<const btConcaveShape*>(s.shape)->processAllTriangles(&cb, lc - ext, lc + ext);
                return cb.hit;
            }
            btSphereShape sphere(std::max(radius, 1e-4f));
            btVoronoiSimplexSolver simplex;
            btGjkEpaPenetrationDepthSolver epa;
            btGjkPairDetector gjk(&sphere, static_cast<const btConvexShape*>(s.shape), &simplex, &epa);
            btGjkPairDetector::ClosestPointInput in;
            in.m_transformA = btTransform(btQuaternion::getIdentity(), centre);
            in.m_transformB = xf;
            btPointCollector out;
            gjk.getClosestPoints(in, out, nullptr);
            return out.m_hasResult && out.m_distance <= 0.0f;
        }
    }
    return false;
}

}  // namespace detail

namespace {

// The pose of a collider's shape, also when it is a part of a body's compound.
btTransform shape_pose(const ColliderRec& r, const btCollisionObject& co) {
    if (r.role == Role::Child && r.child >= 0) return co.getWorldTransform() * r.local;
    return co.getWorldTransform();
}

// Filters on the records alone (Physics::sync has brought layers and trigger flags up to date;
// inactive and disabled colliders are out of the world), so a candidate costs few memory reads.
struct QueryFilter {
    LayerMask mask;
    bool triggers;
    const Object* caster;
    bool pass(int layer, bool trigger, const Object* obj) const {
        if (!(mask & layer_bit(layer))) return false;
        if (!triggers && trigger) return false;
        if (caster && (obj == caster || obj->is_descendant_of(caster))) return false;
        return true;
    }
    bool pass(const ColliderRec& r) const { return pass(r.layer, r.trigger, r.obj); }
};

bool is_body_group(int group) { return (group & (kDynamic | kKinematic)) != 0; }

// The memory a candidate's test reads, asked for ahead so the reads of all candidates overlap.
void prefetch(const btCollisionObject* co, bool body) {
    const char* p = reinterpret_cast<const char*>(co);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
    if (body) {
        return;
    }
    const char* r = reinterpret_cast<const char*>(static_cast<const ColliderRec*>(co));
    __builtin_prefetch(r + sizeof(btCollisionObject));
    __builtin_prefetch(r + sizeof(btCollisionObject) + 64);
}

// A body's colliders as the queries test them: the lone one without a walk of the list.
template <class Fn>
void body_colliders(const BodyRec& b, Fn&& fn) {
    if (b.only) {
        fn(*b.only);
        return;
    }
    for (ColliderRec* r : b.solids)
        if (r->shape) fn(*r);
}

template <class Fn>
void each_collider(const Candidate& c, Fn&& fn) {
    if (!c.body) {
        fn(*static_cast<const ColliderRec*>(c.co));
        return;
    }
    auto* o = static_cast<Owner*>(c.co->getUserPointer());
    if (!o || !o->is_body) return;
    body_colliders(*static_cast<BodyRec*>(o), fn);
}

// Where a ray enters a box (0 when it starts inside), or a value beyond max_t when it misses. The box's
// corners are three floats each, followed by a fourth that is never read.
[[gnu::always_inline]] inline float ray_enters(const btVector3& from, const btVector3& inv, const float* lo,
                                               const float* hi, float max_t) {
#if defined(__SSE2__)
    // The three axes' slab distances at once. Each min and max takes its operands in the order the
    // one-axis-at-a-time form below uses (std::min(a, b) is b < a ? b : a, which minps(b, a) is), so
    // the result is the same number, bit for bit, also for zeros and NaNs; only lanes 0 to 2 are read.
    const __m128 f = _mm_loadu_ps(from.m_floats);
    const __m128 r = _mm_loadu_ps(inv.m_floats);
    const __m128 a = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(lo), f), r);
    const __m128 b = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(hi), f), r);
    const __m128 nearer = _mm_min_ps(b, a);   // std::min(a, b)
    const __m128 farther = _mm_max_ps(b, a);  // std::max(a, b)
    __m128 t0 = _mm_max_ss(nearer, _mm_setzero_ps());  // std::max(t0, near): near > t0 ? near : t0
    __m128 t1 = _mm_min_ss(farther, _mm_set_ss(max_t));  // std::min(t1, far): far < t1 ? far : t1
    t0 = _mm_max_ss(_mm_shuffle_ps(nearer, nearer, 1), t0);
    t1 = _mm_min_ss(_mm_shuffle_ps(farther, farther, 1), t1);
    t0 = _mm_max_ss(_mm_movehl_ps(nearer, nearer), t0);
    t1 = _mm_min_ss(_mm_movehl_ps(farther, farther), t1);
    const float enter = _mm_cvtss_f32(t0);
    return enter <= _mm_cvtss_f32(t1) ? enter : max_t * 2.0f + 1.0f;
#else
    float t0 = 0.0f, t1 = max_t;
    for (int i = 0; i < 3; ++i) {
        const float a = (lo[i] - from[i]) * inv[i];
        const float b = (hi[i] - from[i]) * inv[i];
        t0 = std::max(t0, std::min(a, b));
        t1 = std::min(t1, std::max(a, b));
    }
    return t0 <= t1 ? t0 : max_t * 2.0f + 1.0f;
#endif
}
[[gnu::always_inline]] inline float ray_enters(const btVector3& from, const btVector3& inv, const btVector3& lo,
                                               const btVector3& hi, float max_t) {
    return ray_enters(from, inv, lo.m_floats, hi.m_floats, max_t);
}

// Collects the candidates' entry distances first, so the nearest-hit cast tests exact shapes in order
// and stops once the next box starts beyond the best hit.
struct RayCandidates : btBroadphaseRayCallback {
    btVector3 from;
    float max_t = 0;
    std::vector<Candidate>* list = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        float t = ray_enters(from, m_rayDirectionInverse, proxy->m_aabbMin, proxy->m_aabbMax, max_t);
        if (t > max_t) return true;
        Candidate c{t, static_cast<const btCollisionObject*>(proxy->m_clientObject),
                    is_body_group(proxy->m_collisionFilterGroup)};
        prefetch(c.co, c.body);
        list->push_back(c);
        return true;
    }
};

struct RayTester {
    btVector3 from, dir;
    float max_t = 0;
    QueryFilter filter{};
    RaycastHit best;
    float best_t = 0;
    std::uint64_t best_serial = 0;
    std::vector<RaycastHit>* all = nullptr;

    void test(const Candidate& c) {
        const btCollisionObject* co = c.co;
        if (c.body) {
            // A body with no collider on the mask's layers is passed over without reading them.
            const auto* o = static_cast<const Owner*>(co->getUserPointer());
            if (!o || !o->is_body || !(o->layers & filter.mask)) return;
        }
        each_collider(c, [&](const ColliderRec& r) {
            if (!filter.pass(r)) return;
            float limit = all ? max_t : best_t;
            float t;
            btVector3 n;
            if (!ray_shape(r.dims, co, shape_pose(r, *co), from, dir, limit, t, n) || t > limit) return;
            RaycastHit h;
            h.collider = r.comp;
            h.distance = t;
            h.point = to_vec(from + dir * t);
            h.normal = to_vec(n);
            if (all) {
                all->push_back(h);
            } else if (!best.collider || t < best_t || (t == best_t && r.serial < best_serial)) {
                best = h;
                best_t = t;
                best_serial = r.serial;
            }
        });
    }
};

// Where a ray starts, its unit direction and how far it goes; false for a ray that goes nowhere.
bool ray_start(const Vec3& origin, const Vec3& direction, float max_distance, btVector3& from, btVector3& dir,
               float& max_t) {
    if (!finite(origin) || !finite(direction)) return false;
    float len = length(direction);
    if (!(len > 1e-12f) || !(max_distance > 0.0f)) return false;
    from = bt(origin);
    dir = bt(direction / len);
    max_t = std::min(max_distance, kMaxRay);
    return true;
}

bool ray_setup(RayCandidates& cb, RayTester& tester, const Vec3& origin, const Vec3& direction, float max_distance) {
    if (!ray_start(origin, direction, max_distance, tester.from, tester.dir, tester.max_t)) return false;
    cb.from = tester.from;
    cb.max_t = tester.max_t;
    tester.best_t = tester.max_t;
    tester.best = RaycastHit{};  // a kept tester may hold an earlier ray's hit
    tester.best_serial = 0;
    for (int i = 0; i < 3; ++i) {
        cb.m_rayDirectionInverse[i] = tester.dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / tester.dir[i];
        cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0.0f;
    }
    cb.m_lambda_max = cb.max_t;
    return true;
}
}  // namespace

Object* RaycastHit::object() const { return collider ? &collider->object() : nullptr; }
RigidBody* RaycastHit::rigidbody() const { return collider ? collider->attached_rigidbody() : nullptr; }

namespace {
// The nearest hit through both of the broadphase's trees, nearer boxes first, dropping whatever starts
// beyond the best hit so far (whose boxes must be up to date).
// The same walk through the packed copy of the tree of resting colliders, two levels a step: the same
// boxes are met in the same order and dropped by the same tests. A node's children are ordered and
// tested as the walk above orders and tests them; the nearer child's children are put on the stack
// right away, as that walk would put them when it takes the nearer child next; the farther child's
// children go on the stack under them, each with its own entry, where that walk would put the child:
// a box inside another is entered no sooner, so a child the walk would drop by the time it came back
// to it (or miss) leaves children that are dropped then too. A leaf's entry, kept from its box's
// test, is what that test gives again while the best hit is no nearer than it. A leaf's record is
// asked for when it goes on the stack, ahead of its test.
void walk_nearest_resting(World& w, const RayCandidates& cb, RayTester& tester) {
    const btVector3& inv = cb.m_rayDirectionInverse;
    const RestingIndex& index = w.resting_index;
    const RestingIndex::Quad* quads = index.quads.data();
    const RestingIndex::Leaf* leaves = index.leaves.data();
    auto& stack = w.index_stack;
    stack.clear();
    const float t = ray_enters(cb.from, inv, index.nodes[0].lo, index.nodes[0].hi, tester.best_t);
    if (t <= tester.best_t) stack.emplace_back(0, t);
    auto enters = [&](const RestingIndex::Box& b) { return ray_enters(cb.from, inv, b.lo, b.hi, tester.best_t); };
    auto push = [&](std::int32_t ref, float entry) {
        if (ref < 0) {
            const RestingIndex::Leaf& leaf = leaves[~ref];
            prefetch(leaf.co, leaf.body);
        } else {
            const char* q = reinterpret_cast<const char*>(&quads[ref]);
            __builtin_prefetch(q);
            __builtin_prefetch(q + 64);
            __builtin_prefetch(q + 128);
        }
        stack.emplace_back(ref, entry);
    };
    // A child entered at `entry`: a leaf goes on the stack; a node's children, the nearer on top.
    auto push_child = [&](const RestingIndex::Quad& q, int side, float entry) {
        const std::int32_t ref = q.box[side].ref;
        if (ref != RestingIndex::kInner) {
            push(ref, entry);
            return;
        }
        const RestingIndex::Box* a = &q.box[2 + 2 * side];
        const RestingIndex::Box* b = a + 1;
        float ta = enters(*a), tb = enters(*b);
        if (ta > tb) {
            std::swap(a, b);
            std::swap(ta, tb);
        }
        if (tb <= tester.best_t) push(b->ref, tb);
        if (ta <= tester.best_t) push(a->ref, ta);
    };
    while (!stack.empty()) {
        auto [ref, entry] = stack.back();
        stack.pop_back();
        if (entry > tester.best_t) continue;
        if (ref < 0) {
            const RestingIndex::Leaf& leaf = leaves[~ref];
            tester.test({entry, leaf.co, leaf.body});
            continue;
        }
        const RestingIndex::Quad& q = quads[ref];
        int a = 0, b = 1;
        float ta = enters(q.box[0]), tb = enters(q.box[1]);
        if (ta > tb) {
            std::swap(a, b);
            std::swap(ta, tb);
        }
        if (tb <= tester.best_t) push_child(q, b, tb);
        if (ta <= tester.best_t) push_child(q, a, ta);
    }
}

void walk_nearest(World& w, const RayCandidates& cb, RayTester& tester) {
    const btVector3& inv = cb.m_rayDirectionInverse;
    auto& stack = w.ray_stack;
    const bool packed = w.resting_index.current(w.broadphase);
    for (const btDbvt& tree : w.broadphase.m_sets) {
        if (packed && &tree == &w.broadphase.m_sets[btDbvtBroadphase::FIXED_SET]) {
            walk_nearest_resting(w, cb, tester);
            continue;
        }
        if (!tree.m_root) continue;
        stack.clear();
        float t = ray_enters(cb.from, inv, tree.m_root->volume.Mins(), tree.m_root->volume.Maxs(), tester.best_t);
        if (t <= tester.best_t) stack.emplace_back(tree.m_root, t);
        while (!stack.empty()) {
            auto [node, entry] = stack.back();
            stack.pop_back();
            if (entry > tester.best_t) continue;
            if (node->isleaf()) {
                const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
                float tp = ray_enters(cb.from, inv, proxy->m_aabbMin, proxy->m_aabbMax, tester.best_t);
                if (tp > tester.best_t) continue;
                tester.test({tp, static_cast<const btCollisionObject*>(proxy->m_clientObject),
                             is_body_group(proxy->m_collisionFilterGroup)});
                continue;
            }
            const btDbvtNode* a = node->childs[0];
            const btDbvtNode* b = node->childs[1];
            float ta = ray_enters(cb.from, inv, a->volume.Mins(), a->volume.Maxs(), tester.best_t);
            float tb = ray_enters(cb.from, inv, b->volume.Mins(), b->volume.Maxs(), tester.best_t);
            if (ta > tb) {
                std::swap(a, b);
                std::swap(ta, tb);
            }
            if (tb <= tester.best_t) stack.emplace_back(b, tb);
            if (ta <= tester.best_t) stack.emplace_back(a, ta);
        }
    }
}
}  // namespace

bool Physics::raycast(const Vec3& origin, const Vec3& direction, float max_distance, LayerMask mask, RaycastHit& hit,
                      QueryTriggers triggers, const Object* caster) {
    hit = RaycastHit{};
    RayCandidates cb;
    RayTester tester;
    if (!ray_setup(cb, tester, origin, direction, max_distance)) return false;
    sync();
    refresh_moved_boxes();
    tester.filter = {mask, triggers == QueryTriggers::Collide, caster};
    walk_nearest(*world_, cb, tester);
    if (!tester.best.collider) return false;
    hit = tester.best;
    return true;
}

namespace {
// Many rays go through one walk of the trees only while the box around them holds few leaves: past
// this many per ray (plus a few), each ray walks the trees on its own.
constexpr std::size_t kNearLeavesPerRay = 8, kNearLeavesExtra = 16;

// One ray of raycast_each, set up once. The storage is kept between calls (the queries run on one
// thread, and none of them calls raycast_each again).
struct RaySetUp {
    RayCandidates cb;
    RayTester tester;
    bool goes = false;  // a ray with a finite start, a direction and a length
};
std::vector<RaySetUp>& rays_set_up() {
    static std::vector<RaySetUp> kept;
    return kept;
}

// Whether a candidate has a mesh collider: a mesh's exact test depends on how far the ray may still
// go when it is reached, which differs with the order of the tests, so rays meeting one are cast one
// by one, as raycast would, to find the same number.
bool has_mesh(const Candidate& c) {
    bool mesh = false;
    each_collider(c, [&](const ColliderRec& r) { mesh = mesh || r.dims.kind == Collider::Kind::Mesh; });
    return mesh;
}

// Every leaf of both trees whose box meets the rays' box (`meets`), into World::near_rays; false once
// more than `most` do.
template <class Meets>
bool gather_near_leaves(World& w, const Meets& meets, std::size_t most) {
    auto& near = w.near_rays;
    // The packed copy of the tree of resting colliders, while it stands for that tree: the same
    // boxes (a leaf's is its proxy's), so the same leaves meet the rays' box.
    const bool packed = w.resting_index.current(w.broadphase);
    if (packed) {
        const RestingIndex& index = w.resting_index;
        const RestingIndex::Node* nodes = index.nodes.data();
        auto& stack = w.index_stack;
        stack.clear();
        stack.emplace_back(0, 0.0f);
        while (!stack.empty()) {
            const std::int32_t at = stack.back().first;
            stack.pop_back();
            const RestingIndex::Node& node = nodes[at];
            if (!meets(node.lo, node.hi)) continue;
            if (node.leaf < 0) {
                stack.emplace_back(at + 1, 0.0f);
                stack.emplace_back(node.second, 0.0f);
                continue;
            }
            if (near.size() == most) return false;
            const RestingIndex::Leaf& leaf = index.leaves[static_cast<std::size_t>(node.leaf)];
            near.push_back({node.lo, node.hi, leaf.co, leaf.body, nullptr});
        }
    }
    // Bullet's trees: a node's children are read together (both boxes tested before they go on the
    // stack), so the walk waits for one read where it would wait for two; a leaf whose node meets the
    // box is kept by its proxy, whose memory is asked for then and whose own box is tested a few
    // leaves later. The leaves found are the same, in the same order.
    std::size_t kept = near.size();
    auto settle = [&] {
        for (std::size_t k = kept; k < near.size(); ++k) {
            const btBroadphaseProxy* proxy = near[k].proxy;
            if (!meets(proxy->m_aabbMin.m_floats, proxy->m_aabbMax.m_floats)) continue;
            if (kept == most) return false;
            near[kept++] = {proxy->m_aabbMin.m_floats, proxy->m_aabbMax.m_floats,
                            static_cast<const btCollisionObject*>(proxy->m_clientObject),
                            is_body_group(proxy->m_collisionFilterGroup), proxy};
        }
        near.resize(kept);
        return true;
    };
    constexpr std::size_t kUnsettled = 16;  // leaves kept by their proxies before their boxes are read
    auto& stack = w.near_stack;
    for (const btDbvt& tree : w.broadphase.m_sets) {
        if (packed && &tree == &w.broadphase.m_sets[btDbvtBroadphase::FIXED_SET]) continue;
        if (!tree.m_root || !meets(tree.m_root->volume.Mins().m_floats, tree.m_root->volume.Maxs().m_floats))
            continue;
        stack.clear();
        stack.push_back(tree.m_root);
        while (!stack.empty()) {
            const btDbvtNode* node = stack.back();
            stack.pop_back();
            if (node->isleaf()) {
                const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
                const char* p = reinterpret_cast<const char*>(proxy);
                __builtin_prefetch(p);
                __builtin_prefetch(p + sizeof(btBroadphaseProxy) - 1);
                near.push_back({nullptr, nullptr, nullptr, false, proxy});
                if (near.size() - kept >= kUnsettled && !settle()) return false;
                continue;
            }
            const btDbvtNode* a = node->childs[0];
            const btDbvtNode* b = node->childs[1];
            const bool ma = meets(a->volume.Mins().m_floats, a->volume.Maxs().m_floats);
            const bool mb = meets(b->volume.Mins().m_floats, b->volume.Maxs().m_floats);
            if (ma) stack.push_back(a);
            if (mb) stack.push_back(b);
        }
        if (!settle()) return false;
    }
    return true;
}
}  // namespace

std::size_t Physics::raycast_each(std::span<const RayCast> rays, LayerMask mask, std::span<RaycastHit> hits,
                                  QueryTriggers triggers, const Object* caster) {
    const std::size_t n = std::min(rays.size(), hits.size());
    std::size_t found = 0;
    auto one_by_one = [&] {
        for (std::size_t i = 0; i < n; ++i)
            if (raycast(rays[i].origin, rays[i].direction, rays[i].max_distance, mask, hits[i], triggers, caster))
                ++found;
        return found;
    };
    if (n < 2) return one_by_one();
    // The box around every ray from its start to its end (each end worked out as the ray's set-up
    // works it out), a little larger than the rounding of the ends could make a box the ray enters
    // look apart from it. The rays are set up in full only when some leaf lies by them: most batches
    // (a puff of sparks in the air) have none.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (std::size_t i = 0; i < n; ++i) {
        hits[i] = RaycastHit{};
        btVector3 from, dir;
        float max_t;
        if (!ray_start(rays[i].origin, rays[i].direction, rays[i].max_distance, from, dir, max_t)) continue;
        const btVector3 end = from + dir * max_t;
        lo.setMin(from);
        lo.setMin(end);
        hi.setMax(from);
        hi.setMax(end);
    }
    if (!(lo.x() <= hi.x())) return 0;  // no ray goes anywhere
    const float reach = std::max({std::fabs(lo.x()), std::fabs(lo.y()), std::fabs(lo.z()), std::fabs(hi.x()),
                                  std::fabs(hi.y()), std::fabs(hi.z())});
    const float pad = 1e-4f * (1.0f + reach);
    lo -= btVector3(pad, pad, pad);
    hi += btVector3(pad, pad, pad);
    sync();
    refresh_moved_boxes();
    // Every leaf of both trees whose box meets the rays' box: a ray can enter no other.
    auto& near = world_->near_rays;
    near.clear();
    const std::size_t most = kNearLeavesPerRay * n + kNearLeavesExtra;
    auto meets = [&](const float* a, const float* b) {
        return a[0] <= hi.x() && b[0] >= lo.x() && a[1] <= hi.y() && b[1] >= lo.y() && a[2] <= hi.z() &&
               b[2] >= lo.z();
    };
    if (!gather_near_leaves(*world_, meets, most)) return one_by_one();  // spread too wide to share a walk
    if (near.empty()) return 0;
    for (const World::NearLeaf& leaf : near)
        if (has_mesh({0.0f, leaf.co, leaf.body})) return one_by_one();
    std::vector<RaySetUp>& set_up = rays_set_up();
    set_up.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        set_up[i].goes = ray_setup(set_up[i].cb, set_up[i].tester, rays[i].origin, rays[i].direction,
                                   rays[i].max_distance);
    const QueryFilter filter{mask, triggers == QueryTriggers::Collide, caster};
    auto& all = world_->near_hits;
    auto& entries = world_->near_entries;
    for (std::size_t i = 0; i < n; ++i) {
        if (!set_up[i].goes) continue;
        const RayCandidates& cb = set_up[i].cb;
        RayTester& tester = set_up[i].tester;
        tester.filter = filter;
        // Every hit among the leaves, with the entry of its leaf's box. A box, sphere or capsule gives
        // the same distance whatever the limit, so the nearest of them (ties to the lower serial) is
        // what the walk of the trees finds, unless the walk passes over the winner's box: it can only
        // when the box's entry lies beyond the hit itself (the box and the exact test rounding apart,
        // as where ground tiles meet under a resting particle) and another hit lies nearer than that
        // entry. Such a ray walks the trees as raycast does.
        all.clear();
        entries.clear();
        tester.all = &all;
        for (const World::NearLeaf& leaf : near) {
            const float tp = ray_enters(cb.from, cb.m_rayDirectionInverse, leaf.lo, leaf.hi, cb.max_t);
            if (tp > cb.max_t) continue;
            tester.test({tp, leaf.co, leaf.body});
            entries.resize(all.size(), tp);
        }
        tester.all = nullptr;
        std::size_t best = all.size();
        for (std::size_t k = 0; k < all.size(); ++k)
            if (best == all.size() || all[k].distance < all[best].distance ||
                (all[k].distance == all[best].distance && all[k].collider->serial() < all[best].collider->serial()))
                best = k;
        if (best == all.size()) continue;
        bool walk = false;
        if (entries[best] > all[best].distance)
            for (std::size_t k = 0; k < all.size() && !walk; ++k) walk = k != best && all[k].distance < entries[best];
        if (walk) {
            walk_nearest(*world_, cb, tester);
            if (!tester.best.collider) continue;
            hits[i] = tester.best;
        } else {
            hits[i] = all[best];
        }
        ++found;
    }
    return found;
}

void Physics::raycast_all(const Vec3& origin, const Vec3& direction, float max_distance, LayerMask mask,
                          std::vector<RaycastHit>& out, QueryTriggers triggers, const Object* caster) {
    out.clear();
    RayCandidates cb;
    RayTester tester;
    if (!ray_setup(cb, tester, origin, direction, max_distance)) return;
    sync();
    refresh_moved_boxes();
    tester.filter = {mask, triggers == QueryTriggers::Collide, caster};
    tester.all = &out;
    auto& list = world_->candidates;
    list.clear();
    cb.list = &list;
    world_->broadphase.rayTest(cb.from, cb.from + tester.dir * cb.max_t, cb);
    for (const Candidate& c : list) tester.test(c);
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->serial() < b.collider->serial();
    });
}

namespace {
// Orders the found colliders by serial. Large results (a nuclear blast finds a whole town) are sorted
// by their keys' digits, which costs a few passes instead of a comparison sort's many; they often
// come in order already when the tree was built in creation order.
void sort_by_serial(std::vector<std::pair<std::uint64_t, Collider*>>& found,
                    std::vector<std::pair<std::uint64_t, Collider*>>& scratch) {
    auto less = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (std::is_sorted(found.begin(), found.end(), less)) return;
    if (found.size() < 256) {
        std::sort(found.begin(), found.end(), less);
        return;
    }
    std::uint64_t top = 0;
    for (const auto& f : found) top |= f.first;
    constexpr int kBits = 11;
    constexpr std::size_t kBuckets = std::size_t{1} << kBits;
    scratch.resize(found.size());
    std::size_t counts[kBuckets];
    for (int shift = 0; shift < 64 && (top >> shift) != 0; shift += kBits) {
        std::fill(std::begin(counts), std::end(counts), 0);
        for (const auto& f : found) ++counts[(f.first >> shift) & (kBuckets - 1)];
        std::size_t sum = 0;
        for (std::size_t& c : counts) {
            const std::size_t n = c;
            c = sum;
            sum += n;
        }
        for (const auto& f : found) scratch[counts[(f.first >> shift) & (kBuckets - 1)]++] = f;
        found.swap(scratch);
    }
}

constexpr std::size_t kUserPointerLine = 256;  // btCollisionObject keeps its user pointer here

// Whether a sphere takes in enough of the world's colliders that reading every record once is cheaper
// than descending the broadphase's trees, which visit every collider inside the sphere whatever its
// layer. Spheres whose box is a small share of the box around both trees go through the trees; for
// larger ones, 32 records spread over the list are looked at, and a quarter of them inside decides.
// Only the cost depends on this: both ways find the same colliders.
bool sphere_takes_much(const World& w, const btVector3& c, float radius) {
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (const btDbvt& tree : w.broadphase.m_sets) {
        if (!tree.m_root) continue;
        lo.setMin(tree.m_root->volume.Mins());
        hi.setMax(tree.m_root->volume.Maxs());
    }
    if (!(lo.x() <= hi.x())) return false;  // an empty world
    const btVector3 r(radius, radius, radius);
    btVector3 a = c - r, b = c + r;
    a.setMax(lo);
    b.setMin(hi);
    double world = 1.0, taken = 1.0;
    for (int i = 0; i < 3; ++i) {
        const double extent = std::max(static_cast<double>(hi[i] - lo[i]), 1e-3);
        world *= extent;
        taken *= std::clamp(static_cast<double>(b[i] - a[i]), 0.0, extent);
    }
    if (taken < 0.01 * world) return false;
    const std::vector<ColliderRec*>& list = w.colliders;
    constexpr std::size_t kSamples = 32;
    const std::size_t stride = std::max<std::size_t>(1, list.size() / kSamples);
    int looked = 0, inside = 0;
    for (std::size_t i = 0; i < list.size(); i += stride) {
        const btCollisionObject* co = pose_object(*list[i]);
        if (!co) continue;
        ++looked;
        if ((co->getWorldTransform().getOrigin() - c).length2() <= radius * radius) ++inside;
    }
    return looked > 0 && 4 * inside >= looked;
}

// Every collider of the world tested against the sphere in the order of the world's list, with each
// record (and a body's pose) asked for a few records ahead, so the reads overlap.
void overlap_all_records(const World& w, const QueryFilter& filter, const btVector3& c, float radius,
                         std::vector<std::pair<std::uint64_t, Collider*>>& found) {
    const std::vector<ColliderRec*>& list = w.colliders;
    const std::size_t n = list.size();
    constexpr std::size_t kRecordAhead = 16, kBodyAhead = 8, kPoseAhead = 4;
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kRecordAhead < n) {
            const char* p = reinterpret_cast<const char*>(list[i + kRecordAhead]);
            __builtin_prefetch(p + sizeof(btCollisionObject));
            __builtin_prefetch(p + sizeof(btCollisionObject) + 64);
        }
        if (i + kBodyAhead < n) {
            const ColliderRec& a = *list[i + kBodyAhead];
            if (a.role == Role::Child && a.body)
                __builtin_prefetch(&a.body->rb);
            else
                prefetch(&a, true);  // its own pose
        }
        if (i + kPoseAhead < n) {
            const ColliderRec& a = *list[i + kPoseAhead];
            if (a.role == Role::Child && a.body && a.body->rb) prefetch(a.body->rb.get(), true);  // the body's pose
        }
        const ColliderRec& r = *list[i];
        if (!filter.pass(r)) continue;
        const btCollisionObject* co = pose_object(r);
        if (co && sphere_shape(r.dims, shape_pose(r, *co), c, radius)) found.emplace_back(r.serial, r.comp);
    }
}
// Whether the sphere reaches a box, and whether it holds it whole (its farthest corner is inside).
bool sphere_touches(const btVector3& c, float r2, const btVector3& lo, const btVector3& hi) {
    btVector3 q = c;
    q.setMax(lo);
    q.setMin(hi);
    return (q - c).length2() <= r2;
}
bool sphere_holds(const btVector3& c, float r2, const btVector3& lo, const btVector3& hi) {
    const btVector3 a = (lo - c).absolute();
    const btVector3 b = (hi - c).absolute();
    btVector3 far = a;
    far.setMax(b);
    return far.length2() <= r2;
}

// A candidate of a sphere, with what its test reads asked for: a body's user pointer (and its pose when
// the sphere does not hold it whole), or a collider's pose and record.
void add_sphere_candidate(std::vector<Candidate>& list, const Candidate& cand) {
    const char* p = reinterpret_cast<const char*>(cand.co);
    if (cand.body) {
        __builtin_prefetch(p + kUserPointerLine);
        if (cand.t == 0.0f) __builtin_prefetch(p);
    } else {
        prefetch(cand.co, false);
    }
    list.push_back(cand);
}

// The sphere through the packed copy of the tree of resting colliders, visiting the boxes the walk
// of that tree would: a collider the sphere holds whole is found from the copy alone; the others and
// the bodies are left in the candidates for their exact tests, their records asked for.
void overlap_resting(World& w, const QueryFilter& filter, const btVector3& c, float r2,
                     std::vector<std::pair<std::uint64_t, Collider*>>& found) {
    const RestingIndex::Node* nodes = w.resting_index.nodes.data();
    const RestingIndex::Leaf* leaves = w.resting_index.leaves.data();
    auto& list = w.candidates;
    auto& stack = w.index_stack;
    stack.clear();
    stack.emplace_back(0, 0.0f);
    while (!stack.empty()) {
        auto [i, held] = stack.back();
        stack.pop_back();
        const RestingIndex::Node& node = nodes[i];
        if (held == 0.0f) {
            const btVector3 lo(node.lo[0], node.lo[1], node.lo[2]), hi(node.hi[0], node.hi[1], node.hi[2]);
            if (!sphere_touches(c, r2, lo, hi)) continue;
            if (sphere_holds(c, r2, lo, hi)) held = 1.0f;
        }
        if (node.leaf < 0) {
            stack.emplace_back(i + 1, held);
            stack.emplace_back(node.second, held);
            continue;
        }
        const RestingIndex::Leaf& leaf = leaves[node.leaf];
        if (!leaf.body && held != 0.0f) {
            if (filter.pass(leaf.layer, leaf.trigger, leaf.obj)) found.emplace_back(leaf.serial, leaf.comp);
            continue;
        }
        add_sphere_candidate(list, {held, leaf.co, leaf.body});
    }
}

// The sphere through both of the broadphase's trees (whose boxes must be up to date), then the exact
// tests of the candidates found.
void overlap_through_trees(World& w, const QueryFilter& filter, const btVector3& c, float radius,
                           std::vector<std::pair<std::uint64_t, Collider*>>& found) {
    auto& list = w.candidates;
    list.clear();
    const float r2 = radius * radius;
    auto touches = [&](const btVector3& lo, const btVector3& hi) { return sphere_touches(c, r2, lo, hi); };
    auto inside = [&](const btVector3& lo, const btVector3& hi) { return sphere_holds(c, r2, lo, hi); };
    // Through both of the broadphase's trees, keeping only boxes the sphere reaches. Below a node the
    // sphere holds whole, every leaf is taken without more tests, and marked as held whole (its
    // shape needs no exact test either). The leaves' proxies are asked for as the walk finds them
    // and read once it is done, so their reads overlap with the walk's instead of each holding it up.
    auto& stack = w.ray_stack;
    auto& leaves = w.overlap_leaves;
    leaves.clear();
    const bool packed = w.resting_index.current(w.broadphase);
    for (const btDbvt& tree : w.broadphase.m_sets) {
        if (packed && &tree == &w.broadphase.m_sets[btDbvtBroadphase::FIXED_SET]) {
            overlap_resting(w, filter, c, r2, found);
            continue;
        }
        if (!tree.m_root) continue;
        stack.clear();
        stack.emplace_back(tree.m_root, 0.0f);
        while (!stack.empty()) {
            const btDbvtNode* node = stack.back().first;
            float held = stack.back().second;
            stack.pop_back();
            if (held == 0.0f) {
                if (!touches(node->volume.Mins(), node->volume.Maxs())) continue;
                if (inside(node->volume.Mins(), node->volume.Maxs())) held = 1.0f;
            }
            if (node->isinternal()) {
                stack.emplace_back(node->childs[0], held);
                stack.emplace_back(node->childs[1], held);
                continue;
            }
            const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
            const char* p = reinterpret_cast<const char*>(proxy);
            __builtin_prefetch(p);
            __builtin_prefetch(p + sizeof(btBroadphaseProxy) - 1);
            leaves.emplace_back(proxy, held);
        }
    }
    for (auto [proxy, held] : leaves) {
        if (held == 0.0f) {
            if (!touches(proxy->m_aabbMin, proxy->m_aabbMax)) continue;
            if (inside(proxy->m_aabbMin, proxy->m_aabbMax)) held = 1.0f;
        }
        add_sphere_candidate(list, {held, static_cast<const btCollisionObject*>(proxy->m_clientObject),
                                    is_body_group(proxy->m_collisionFilterGroup)});
    }
    auto test = [&](const ColliderRec& r, const btCollisionObject& co, bool held) {
        if (filter.pass(r) && (held || sphere_shape(r.dims, shape_pose(r, co), c, radius)))
            found.emplace_back(r.serial, r.comp);
    };
    // A body's record and then its collider's are asked for a few candidates ahead.
    constexpr std::size_t kAhead = 8;
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n && list[i + kAhead].body)
            __builtin_prefetch(list[i + kAhead].co->getUserPointer());
        if (i + kAhead / 2 < n && list[i + kAhead / 2].body) {
            const auto* o = static_cast<const Owner*>(list[i + kAhead / 2].co->getUserPointer());
            if (o && o->is_body)
                if (const ColliderRec* only = static_cast<const BodyRec*>(o)->only) {
                    const char* r = reinterpret_cast<const char*>(only);
                    __builtin_prefetch(r + sizeof(btCollisionObject));
                    __builtin_prefetch(r + sizeof(btCollisionObject) + 64);
                }
        }
        const Candidate& cand = list[i];
        const bool held = cand.t != 0.0f;
        if (!cand.body) {
            test(*static_cast<const ColliderRec*>(cand.co), *cand.co, held);
            continue;
        }
        auto* o = static_cast<const Owner*>(cand.co->getUserPointer());
        if (!o || !o->is_body || !(o->layers & filter.mask)) continue;
        body_colliders(*static_cast<const BodyRec*>(o), [&](const ColliderRec& r) { test(r, *cand.co, held); });
    }
}

}  // namespace

std::size_t Physics::overlap_sphere(const Vec3& center, float radius, LayerMask mask, std::vector<Collider*>& out) {
    out.clear();
    if (!finite(center) || !std::isfinite(radius) || radius < 0.0f) return 0;
    sync();
    const btVector3 c = bt(center);
    auto& found = world_->overlap_found;
    found.clear();
    const QueryFilter filter{mask, true, nullptr};
    if (sphere_takes_much(*world_, c, radius)) {
        overlap_all_records(*world_, filter, c, radius, found);
    } else {
        refresh_moved_boxes();
        overlap_through_trees(*world_, filter, c, radius, found);
    }
    sort_by_serial(found, world_->overlap_sorted);
    out.reserve(found.size());
    for (const auto& f : found) out.push_back(f.second);
    return out.size();
}

}  // namespace pf
