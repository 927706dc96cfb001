#pragma once
// A packed copy of the broadphase's tree of resting colliders, for the queries. Bullet's nodes lie
// scattered in memory, and a query reaching a leaf reads its proxy and then the collider's record for
// the layer and trigger tests; a town's ray or sphere is mostly those reads. The copy keeps the same
// tree (every node's box, the children in the same order) in one array in depth-first order, each
// leaf with what the filters read, so a query walks it in the same order as the tree, testing the
// same boxes, and finds the same colliders, with a fraction of the reads.
//
// It is made once the tree has stood unchanged for a few steps (a level at rest) and stands for the
// tree only while Broadphase::resting_changes is what it was then; any change to the tree (a leaf
// joining or leaving it, a rebuild) makes the queries walk Bullet's tree again until a new copy is
// made. Only the physics .cpp files include this.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <cstdint>
#include <vector>

namespace pf {
class Collider;
class Object;
}  // namespace pf

namespace pf::detail {

class Broadphase;

struct RestingIndex {
    struct alignas(32) Node {
        float lo[3];
        std::int32_t second;  // an inner node's second child (its first follows it)
        float hi[3];
        std::int32_t leaf;  // a leaf's entry in `leaves`, or -1 for an inner node
    };
    // What the queries read of a leaf: its collision object, and for a collider without a body (its
    // own collision object) the fields its filters and results read, which stay as they are while it
    // is in the world.
    struct Leaf {
        const btCollisionObject* co = nullptr;
        Collider* comp = nullptr;
        const Object* obj = nullptr;
        std::uint64_t serial = 0;
        int layer = 0;
        bool body = false;
        bool trigger = false;
    };
    std::vector<Node> nodes;  // nodes[0] is the root
    std::vector<Leaf> leaves;

    // The same tree two levels to a node, for the rays, which wait for each node they read before
    // they know where to go next: a quad holds the boxes of a node's two children and of their
    // children, so a ray descends two levels of the tree for each read it waits for.
    struct Box {
        float lo[3];
        std::int32_t ref;  // see Quad
        float hi[3];
        std::int32_t unused;
    };
    struct alignas(64) Quad {
        // 0 and 1: the node's children; 2 and 3: the first one's children, 4 and 5: the second's.
        // A child's ref is kInner when it has children (in the boxes for them), else ~its leaf; a
        // grandchild's ref is its own quad when it has children, else ~its leaf.
        Box box[6];
    };
    static constexpr std::int32_t kInner = 0x7fffffff;
    std::vector<Quad> quads;  // quads[0] is the root's (whose own box is nodes[0]'s)

    // Whether the copy stands for the broadphase's tree of resting colliders now.
    bool current(const Broadphase& bp) const;
    // After each step: counts the steps the tree has stood unchanged and makes the copy once they
    // reach a few (and the tree is large enough for it to pay). Returns whether it made one.
    bool after_step(const Broadphase& bp);

private:
    bool build(const Broadphase& bp);
    void build_quads();
    bool made_ = false;
    bool tried_ = false;
    std::uint64_t tried_at_ = 0;  // Broadphase::resting_changes when last made (or tried)
    std::uint64_t seen_ = 0;     // Broadphase::resting_changes after the last step
    int quiet_ = 0;              // steps since it last changed
    std::vector<std::pair<const btDbvtNode*, std::int32_t>> stack_;
    std::vector<std::pair<std::int32_t, std::int32_t>> quad_stack_;  // (inner node, its quad)
};

}  // namespace pf::detail
