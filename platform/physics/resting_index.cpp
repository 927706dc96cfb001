#include "platform/physics/resting_index.hpp"

#include "platform/physics/bullet_world.hpp"

namespace pf::detail {

namespace {
// Steps the tree must stand unchanged before a copy is made: things coming to rest join it over a
// few steps, and a copy made between those joins would only be dropped again.
constexpr int kQuietSteps = 8;
// Below this many leaves the tree's own walk costs little.
constexpr int kMinLeaves = 256;

bool same_box(const btDbvtVolume& v, const btBroadphaseProxy& p) {
    const btVector3 &lo = v.Mins(), &hi = v.Maxs();
    return lo.x() == p.m_aabbMin.x() && lo.y() == p.m_aabbMin.y() && lo.z() == p.m_aabbMin.z() &&
           hi.x() == p.m_aabbMax.x() && hi.y() == p.m_aabbMax.y() && hi.z() == p.m_aabbMax.z();
}
}  // namespace

bool RestingIndex::current(const Broadphase& bp) const { return made_ && tried_at_ == bp.resting_changes; }

bool RestingIndex::after_step(const Broadphase& bp) {
    if (bp.resting_changes != seen_) {
        seen_ = bp.resting_changes;
        quiet_ = 0;
        return false;
    }
    if (quiet_ < kQuietSteps) ++quiet_;
    if (quiet_ < kQuietSteps || (tried_ && tried_at_ == seen_)) return false;
    return build(bp);
}

// Depth first from the root: a node, its first child's subtree, then its second child's. A leaf's box
// is its proxy's in this tree (Bullet puts a proxy there with its own box, and moves it out before
// giving it another); should one differ, no copy is made until the tree changes again.
bool RestingIndex::build(const Broadphase& bp) {
    made_ = false;
    tried_ = true;
    tried_at_ = bp.resting_changes;
    nodes.clear();
    leaves.clear();
    const btDbvt& tree = bp.m_sets[btDbvtBroadphase::FIXED_SET];
    if (!tree.m_root || tree.m_leaves < kMinLeaves) return false;
    nodes.reserve(static_cast<std::size_t>(2 * tree.m_leaves));
    leaves.reserve(static_cast<std::size_t>(tree.m_leaves));
    stack_.clear();
    stack_.emplace_back(tree.m_root, -1);
    while (!stack_.empty()) {
        auto [n, parent] = stack_.back();
        stack_.pop_back();
        const auto at = static_cast<std::int32_t>(nodes.size());
        if (parent >= 0) nodes[static_cast<std::size_t>(parent)].second = at;
        Node& node = nodes.emplace_back();
        const btVector3 &lo = n->volume.Mins(), &hi = n->volume.Maxs();
        for (int i = 0; i < 3; ++i) {
            node.lo[i] = lo[i];
            node.hi[i] = hi[i];
        }
        node.second = -1;
        node.leaf = -1;
        if (n->isinternal()) {
            stack_.emplace_back(n->childs[1], at);
            stack_.emplace_back(n->childs[0], -1);
            continue;
        }
        const auto* proxy = static_cast<const btBroadphaseProxy*>(n->data);
        if (!same_box(n->volume, *proxy)) {
            nodes.clear();
            leaves.clear();
            return false;
        }
        node.leaf = static_cast<std::int32_t>(leaves.size());
        Leaf& leaf = leaves.emplace_back();
        leaf.co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        leaf.body = (proxy->m_collisionFilterGroup & (kDynamic | kKinematic)) != 0;
        if (!leaf.body) {
            const auto& r = *static_cast<const ColliderRec*>(leaf.co);
            leaf.comp = r.comp;
            leaf.obj = r.obj;
            leaf.serial = r.serial;
            leaf.layer = r.layer;
            leaf.trigger = r.trigger;
        }
    }
    build_quads();
    made_ = true;
    return true;
}

// Quads in the order they are first reached from their parents' (siblings' quads side by side).
void RestingIndex::build_quads() {
    quads.clear();
    quads.reserve(nodes.size() / 2);
    auto copy = [this](std::int32_t from, Box& to) {
        const Node& n = nodes[static_cast<std::size_t>(from)];
        for (int i = 0; i < 3; ++i) {
            to.lo[i] = n.lo[i];
            to.hi[i] = n.hi[i];
        }
        to.unused = 0;
        return n.leaf;
    };
    auto children = [this](std::int32_t i) {
        return std::pair<std::int32_t, std::int32_t>(i + 1, nodes[static_cast<std::size_t>(i)].second);
    };
    quads.emplace_back();
    quad_stack_.clear();
    quad_stack_.emplace_back(0, 0);
    while (!quad_stack_.empty()) {
        const auto [node, q] = quad_stack_.back();
        quad_stack_.pop_back();
        const auto [a, b] = children(node);
        const std::int32_t child[2] = {a, b};
        for (int s = 0; s < 2; ++s) {
            Box box[3];
            const std::int32_t leaf = copy(child[s], box[0]);
            box[0].ref = leaf >= 0 ? ~leaf : kInner;
            if (leaf < 0) {
                const auto [g0, g1] = children(child[s]);
                const std::int32_t grand[2] = {g0, g1};
                for (int t = 0; t < 2; ++t) {
                    const std::int32_t gleaf = copy(grand[t], box[1 + t]);
                    if (gleaf >= 0) {
                        box[1 + t].ref = ~gleaf;
                    } else {
                        box[1 + t].ref = static_cast<std::int32_t>(quads.size());
                        quads.emplace_back();
                        quad_stack_.emplace_back(grand[t], box[1 + t].ref);
                    }
                }
            }
            Quad& quad = quads[static_cast<std::size_t>(q)];
            quad.box[s] = box[0];
            if (leaf < 0) {
                quad.box[2 + 2 * s] = box[1];
                quad.box[3 + 2 * s] = box[2];
            }
        }
    }
}

}  // namespace pf::detail
