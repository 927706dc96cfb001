#pragma once
// Rebuilding a broadphase tree for fast queries. Bullet grows its tree of resting colliders one
// insertion at a time, which leaves a loose tree after a scene load: a ray across a town visits about
// three times the nodes it needs to. A top-down rebuild of the same nodes fixes that (a few
// milliseconds for ten thousand colliders, once, when a scene's colliders first come to rest).
// Only the physics .cpp files include this.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <vector>

namespace pf::detail {

struct TreeRebuilder {
    // Rebuilds `tree` in place: the leaves (and the proxies that point at them) stay, the internal
    // nodes are reused, so nothing is allocated once the scratch lists are large enough.
    void rebuild(btDbvt& tree);

    // After each step: rebuilds the broadphase's tree of resting colliders once the leaves that
    // joined it (net, step by step) or were unlinked from it (`unlinked` since the last call) since
    // the last rebuild reach half of those it holds. Returns whether it did.
    bool after_step(btDbvtBroadphase& broadphase, int unlinked);

private:
    btDbvtNode* build(std::size_t first, std::size_t last, btDbvtNode* parent);

    struct Item {  // a leaf's box, read once from the scattered nodes into one array
        btVector3 lo, hi, centre2;  // centre2: twice the centre
        btDbvtNode* leaf;
    };
    std::vector<Item> items_;
    std::vector<btDbvtNode*> internals_;
    std::vector<btDbvtNode*> stack_;
    std::size_t next_internal_ = 0;
    int grown_ = 0;        // leaves joined or unlinked since the last rebuild
    int last_leaves_ = 0;  // leaves after the last step
};

}  // namespace pf::detail
