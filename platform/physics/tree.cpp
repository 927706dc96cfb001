#include "platform/physics/tree.hpp"

#include <algorithm>
#include <functional>

namespace pf::detail {

namespace {
// Below this many leaves a loose tree costs little; rebuilding it would cost more than it saves.
constexpr int kMinLeaves = 256;
constexpr int kBins = 16;

float half_area(const btVector3& lo, const btVector3& hi) {
    const btVector3 d = hi - lo;
    return d.x() * d.y() + d.y() * d.z() + d.z() * d.x();
}
}  // namespace

bool TreeRebuilder::after_step(btDbvtBroadphase& broadphase, int unlinked) {
    // Bullet would reinsert a share of the resting leaves on each of the next steps to tidy the tree
    // after leaves came to rest; the rebuild below does that better, and reinsertions only loosen it.
    broadphase.m_fixedleft = 0;
    btDbvt& tree = broadphase.m_sets[btDbvtBroadphase::FIXED_SET];
    const int leaves = tree.m_leaves;
    // Leaves that join are inserted one by one, and leaves unlinked without tightening the boxes above
    // them (a collider leaving the world) leave those boxes loose: either way the tree loosens. Leaves
    // that start moving are taken out by Bullet, which tightens the boxes.
    grown_ += std::max(0, leaves - last_leaves_) + unlinked;
    last_leaves_ = leaves;
    if (leaves < kMinLeaves || grown_ * 2 <= leaves) return false;
    rebuild(tree);
    return true;
}

void TreeRebuilder::rebuild(btDbvt& tree) {
    grown_ = 0;
    last_leaves_ = tree.m_leaves;
    items_.clear();
    internals_.clear();
    if (!tree.m_root) return;
    stack_.clear();
    stack_.push_back(tree.m_root);
    while (!stack_.empty()) {
        btDbvtNode* n = stack_.back();
        stack_.pop_back();
        if (n->isleaf()) {
            items_.push_back({n->volume.Mins(), n->volume.Maxs(), n->volume.Mins() + n->volume.Maxs(), n});
        } else {
            internals_.push_back(n);
            stack_.push_back(n->childs[1]);
            stack_.push_back(n->childs[0]);
        }
    }
    if (items_.size() < 2) return;
    // Handed out in address order while building depth first, so a query walking down the tree
    // mostly reads forward through memory.
    std::sort(internals_.begin(), internals_.end(), std::less<btDbvtNode*>());
    next_internal_ = 0;
    tree.m_root = build(0, items_.size(), nullptr);
}

// Splits the leaves where the surface areas of the two halves, each weighted by its leaf count, sum
// to the least (a ray's cost through a subtree grows with its surface), trying the borders of 16
// equal bins of the centres along the axis where the centres spread widest; at the median when that
// finds no split. The leaves come in the old tree's order, so the same world gets the same tree.
btDbvtNode* TreeRebuilder::build(std::size_t first, std::size_t last, btDbvtNode* parent) {
    if (last - first == 1) {
        btDbvtNode* leaf = items_[first].leaf;
        leaf->parent = parent;
        return leaf;
    }
    btDbvtNode* node = internals_[next_internal_++];
    node->parent = parent;
    const auto begin = items_.begin();
    btVector3 lo = items_[first].centre2, hi = lo;
    for (std::size_t i = first + 1; i < last; ++i) {
        lo.setMin(items_[i].centre2);
        hi.setMax(items_[i].centre2);
    }
    const int axis = (hi - lo).maxAxis();
    const float extent = hi[axis] - lo[axis];
    std::size_t mid = first;
    if (extent > 0.0f) {
        struct Bin {
            btVector3 lo, hi;
            int count = 0;
        };
        Bin bins[kBins];
        const float scale = static_cast<float>(kBins) / extent;
        const float origin = lo[axis];
        auto bin_of = [&](const Item& it) {
            return std::min(kBins - 1, static_cast<int>((it.centre2[axis] - origin) * scale));
        };
        // Grows a box (empty while its count is 0) by another box.
        auto grow = [](btVector3& glo, btVector3& ghi, int count, const btVector3& lo2, const btVector3& hi2) {
            if (count == 0) {
                glo = lo2;
                ghi = hi2;
            } else {
                glo.setMin(lo2);
                ghi.setMax(hi2);
            }
        };
        for (std::size_t i = first; i < last; ++i) {
            Bin& b = bins[bin_of(items_[i])];
            grow(b.lo, b.hi, b.count++, items_[i].lo, items_[i].hi);
        }
        // The cost of splitting after bin i: left side swept from the left, right side from the right.
        float left_cost[kBins];
        btVector3 alo(0, 0, 0), ahi(0, 0, 0);
        int n = 0;
        for (int i = 0; i < kBins; ++i) {
            if (bins[i].count) {
                grow(alo, ahi, n, bins[i].lo, bins[i].hi);
                n += bins[i].count;
            }
            left_cost[i] = n ? half_area(alo, ahi) * static_cast<float>(n) : 0.0f;
        }
        const int total = n;
        float best = 0.0f;
        int best_bin = -1;  // the first bin of the right side
        n = 0;
        for (int i = kBins - 1; i > 0; --i) {
            if (bins[i].count) {
                grow(alo, ahi, n, bins[i].lo, bins[i].hi);
                n += bins[i].count;
            }
            if (n == 0 || n == total) continue;
            const float cost = left_cost[i - 1] + half_area(alo, ahi) * static_cast<float>(n);
            if (best_bin < 0 || cost < best) {
                best = cost;
                best_bin = i;
            }
        }
        if (best_bin > 0) {
            const auto it = std::partition(begin + static_cast<std::ptrdiff_t>(first),
                                           begin + static_cast<std::ptrdiff_t>(last),
                                           [&](const Item& x) { return bin_of(x) < best_bin; });
            mid = static_cast<std::size_t>(it - begin);
        }
    }
    if (mid <= first || mid >= last) {
        mid = first + (last - first) / 2;
        std::nth_element(begin + static_cast<std::ptrdiff_t>(first), begin + static_cast<std::ptrdiff_t>(mid),
                         begin + static_cast<std::ptrdiff_t>(last),
                         [axis](const Item& a, const Item& b) { return a.centre2[axis] < b.centre2[axis]; });
    }
    node->childs[0] = build(first, mid, node);
    node->childs[1] = build(mid, last, node);
    Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
    return node;
}

}  // namespace pf::detail
