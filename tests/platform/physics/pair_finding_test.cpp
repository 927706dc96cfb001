// Our broadphase and pair cache find, keep and drop pairs exactly as Bullet's own: side by side with
// Bullet's btDbvtBroadphase and hashed pair cache, the same proxies made, moved and destroyed give the
// same pair array, in the same order, after every step. Large boxes moving among many small ones (a
// gun's range carried about: hundreds of partners), small ones going far off and coming back, and new
// ones joining are the cases where a moving proxy answers from its own partners whether a pair is
// known already. (Proxies are not destroyed here: ours leaves the tree's boxes above a removed leaf
// loose, by design, so later insertions may go elsewhere in the tree than Bullet's would.)
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/bullet_glue.hpp"
#include "platform/physics/bullet_world.hpp"

namespace {

struct Side {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    std::unique_ptr<btOverlappingPairCache> cache;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<pf::detail::Owner>> owners;
    std::vector<btBroadphaseProxy*> proxies;  // null while out

    explicit Side(bool ours) {
        if (ours) {
            cache = std::make_unique<pf::detail::PairCache>();
            broadphase = std::make_unique<pf::detail::Broadphase>(cache.get());
        } else {
            cache = std::make_unique<btHashedOverlappingPairCache>();
            broadphase = std::make_unique<btDbvtBroadphase>(cache.get());
        }
    }
    ~Side() {
        for (std::size_t i = 0; i < proxies.size(); ++i) leave(i);
    }
    void add(bool ours) {
        objects.push_back(std::make_unique<btCollisionObject>());
        owners.push_back(std::make_unique<pf::detail::Owner>());
        if (ours) objects.back()->setUserPointer(owners.back().get());
        proxies.push_back(nullptr);
    }
    void join(std::size_t i, const btVector3& lo, const btVector3& hi) {
        proxies[i] = broadphase->createProxy(lo, hi, 0, objects[i].get(), 1, -1, &dispatcher);
        objects[i]->setBroadphaseHandle(proxies[i]);
    }
    void leave(std::size_t i) {
        if (!proxies[i]) return;
        broadphase->destroyProxy(proxies[i], &dispatcher);
        proxies[i] = nullptr;
    }
    void move(std::size_t i, const btVector3& lo, const btVector3& hi) {
        if (proxies[i]) broadphase->setAabb(proxies[i], lo, hi, &dispatcher);
    }
    // The pairs in the cache's order, as the indices of their objects.
    std::vector<std::pair<int, int>> pairs() const {
        std::vector<std::pair<int, int>> out;
        const btBroadphasePairArray& a = cache->getOverlappingPairArray();
        for (int k = 0; k < a.size(); ++k) out.emplace_back(index_of(a[k].m_pProxy0), index_of(a[k].m_pProxy1));
        return out;
    }
    int index_of(const btBroadphaseProxy* p) const {
        for (std::size_t i = 0; i < proxies.size(); ++i)
            if (proxies[i] == p) return static_cast<int>(i);
        return -1;
    }
};

TEST(PairFinding, MovingRangesAmongManyPartsFindThePairsOfBulletsOwnBroadphase) {
    Side bullet(false), ours(true);
    constexpr int kParts = 400, kRanges = 4;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> spot(0.0f, 200.0f), step(-2.0f, 2.0f), nudge(-0.04f, 0.04f);
    std::vector<btVector3> at, half;
    std::vector<bool> away;
    for (int i = 0; i < kParts + kRanges; ++i) {
        const bool range = i >= kParts;
        at.emplace_back(spot(rng), range ? 5.0f : 0.5f, spot(rng));
        half.emplace_back(range ? btVector3(55, 55, 55) : btVector3(0.5f, 0.5f, 0.5f));
        away.push_back(false);
        for (Side* s : {&bullet, &ours}) {
            s->add(s == &ours);
            s->join(static_cast<std::size_t>(i), at.back() - half.back(), at.back() + half.back());
        }
    }
    std::size_t most_pairs = 0;
    for (int frame = 0; frame < 120; ++frame) {
        // The ranges travel; a few parts move by less than the tree's margin or more; some go far off
        // and come back; now and then new parts join.
        if (frame % 40 == 39) {
            for (int n = 0; n < 20; ++n) {
                at.emplace_back(spot(rng), 0.5f, spot(rng));
                half.emplace_back(0.5f, 0.5f, 0.5f);
                away.push_back(false);
                for (Side* s : {&bullet, &ours}) {
                    s->add(s == &ours);
                    s->join(at.size() - 1, at.back() - half.back(), at.back() + half.back());
                }
            }
        }
        const int count = static_cast<int>(at.size());
        for (int i = 0; i < count; ++i) {
            const bool range = i >= kParts;
            const std::uint32_t roll = rng() % 100;
            btVector3 to = at[static_cast<std::size_t>(i)];
            if (range)
                to += btVector3(step(rng), 0.0f, step(rng));
            else if (roll < 5)
                to += btVector3(nudge(rng), 0.0f, nudge(rng));
            else if (roll < 8)
                to += btVector3(step(rng), 0.0f, step(rng));
            const auto k = static_cast<std::size_t>(i);
            if (!range && roll >= 97) away[k] = !away[k];
            at[k] = to;
            const btVector3 where = away[k] ? to + btVector3(0, 500, 0) : to;
            for (Side* s : {&bullet, &ours})
                if (where != s->proxies[k]->m_aabbMin + half[k]) s->move(k, where - half[k], where + half[k]);
        }
        for (Side* s : {&bullet, &ours}) s->broadphase->calculateOverlappingPairs(&s->dispatcher);
        const auto expected = bullet.pairs();
        ASSERT_EQ(ours.pairs(), expected) << "frame " << frame;
        most_pairs = std::max(most_pairs, expected.size());
    }
    EXPECT_GT(most_pairs, 4u * 16u);  // the ranges had long partner lists
}

}  // namespace
