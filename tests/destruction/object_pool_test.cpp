// The level's object pool: initial sizes by scene, hand-outs in list order, growth when everything
// is in use, freeing by DestroyObjectTimer, and entries that other components destroyed.
#include "destruction/ObjectPool.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "destruction/DestroyObjectTimer.hpp"
#include "destruction/RoofControl.hpp"
#include "destruction/WindowDoor.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "support/temp_dir.hpp"
#include "world/Crowdcontrol.hpp"
#include "world/NPCcontrol.hpp"

namespace {

// A scene with "LevelControl" carrying the pool and a spawn point; pooled kinds are plain templates,
// the blood splat frees itself after `splat_life` seconds when that is positive.
struct PoolScene : ::testing::Test {
    testsupport::TempDir dir;
    pf::Game game{dir.file("prefs.sqlite")};
    float splat_life = 0.0f;

    void SetUp() override {
        for (const char* name : {"NBSplat", "Splat", "RoofBit", "Glass"}) {
            game.register_template(name, [this, name](pf::Game& g, pf::Object* parent) {
                pf::Object* o = g.create_object(name, parent);
                if (splat_life > 0.0f) o->add_component<DestroyObjectTimer>()->DeleteTime = splat_life;
                return o;
            });
        }
        for (const char* scene : {"AREA3", "AREA7"}) {
            game.register_scene(scene, [](pf::Game& g) {
                pf::Object* lc = g.create_object("LevelControl");
                auto* pool = lc->add_component<ObjectPool>();
                pool->NBSplatprefab = {"NBSplat"};
                pool->BloodSplatspfb = {"Splat"};
                pool->WhiteRoofTpfb = {"RoofBit"};
                pool->Windowpfb = {"Glass"};
                pf::Object* at = g.create_object("SpawnHere");
                at->set_position({3.0f, 0.0f, 7.0f});
                pool->SpawnTrans = at;
            });
        }
    }
    ObjectPool& load(const char* scene) {
        EXPECT_TRUE(game.load_scene_now(scene));
        game.step_frame();  // the pool fills before its first frame
        return *game.find("LevelControl")->get_component<ObjectPool>();
    }
    static int active_count(const std::vector<pf::Handle<pf::Object>>& pool) {
        int n = 0;
        for (auto& h : pool)
            if (h && h->active()) ++n;
        return n;
    }
};

TEST_F(PoolScene, InitialSizesDependOnTheScene) {
    struct Case {
        const char* scene;
        std::size_t nuclear, blood, roof, window;
    };
    for (const Case& c : {Case{"AREA3", 20, 20, 20, 20}, Case{"AREA7", 80, 40, 20, 20}}) {
        SCOPED_TRACE(c.scene);
        ObjectPool& pool = load(c.scene);
        EXPECT_EQ(pool.objectPool.size(), c.nuclear);
        EXPECT_EQ(pool.objectPoolbs.size(), c.blood);
        EXPECT_EQ(pool.objectPoolwrof.size(), c.roof);
        EXPECT_EQ(pool.objectPoolwindow.size(), c.window);
        for (auto* list : {&pool.objectPool, &pool.objectPoolbs, &pool.objectPoolwrof, &pool.objectPoolwindow})
            EXPECT_EQ(active_count(*list), 0) << "pooled objects start inactive";
    }
}

TEST_F(PoolScene, EachOperationHandsOutItsOwnKindAtSpawnTrans) {
    ObjectPool& pool = load("AREA3");
    struct Case {
        pf::Object* (ObjectPool::*get)();
        const char* kind;
    };
    for (const Case& c : {Case{&ObjectPool::GetObjectFromPool, "NBSplat"}, Case{&ObjectPool::GetBSFromPool, "Splat"},
                          Case{&ObjectPool::GetObjPoolwroof, "RoofBit"}, Case{&ObjectPool::GetObjPoolWindow, "Glass"}}) {
        pf::Object* o = (pool.*c.get)();
        ASSERT_NE(o, nullptr) << c.kind;
        EXPECT_EQ(o->name(), c.kind);
        EXPECT_TRUE(o->active());
        EXPECT_EQ(o->position(), pf::Vec3(3.0f, 0.0f, 7.0f));
    }
}

TEST_F(PoolScene, GrowsByOneWhenAllAreInUseAndReusesFreedObjectsInListOrder) {
    ObjectPool& pool = load("AREA3");
    std::vector<pf::Object*> out;
    for (int i = 0; i < 20; ++i) out.push_back(pool.GetBSFromPool());
    EXPECT_EQ(pool.objectPoolbs.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(out[i], pool.objectPoolbs[i].get()) << "in list order";

    pool.SpawnTrans->set_position({-1.0f, 2.0f, 0.0f});
    pf::Object* extra = pool.GetBSFromPool();  // the 21st
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(pool.objectPoolbs.size(), 21u);
    EXPECT_EQ(extra->position(), pf::Vec3(-1.0f, 2.0f, 0.0f));

    // Free two; the earlier one in the list comes back first, before any newer object.
    out[12]->set_active(false);
    out[5]->set_active(false);
    EXPECT_EQ(pool.GetBSFromPool(), out[5]);
    EXPECT_EQ(pool.GetBSFromPool(), out[12]);
    EXPECT_EQ(pool.objectPoolbs.size(), 21u) << "pools only grow when nothing is free";
}

TEST_F(PoolScene, DestroyObjectTimerFreesEachHandOutAfterItsLifetime) {
    splat_life = 0.5f;
    ObjectPool& pool = load("AREA3");
    pf::Object* a = pool.GetBSFromPool();
    game.step_seconds(0.3);
    pf::Object* b = pool.GetBSFromPool();
    EXPECT_NE(a, b);
    game.step_seconds(0.24);
    EXPECT_FALSE(a->active()) << "0.5 s after its hand-out";
    EXPECT_TRUE(b->active());
    EXPECT_EQ(pool.GetBSFromPool(), a) << "freed, so handed out again";
    game.step_seconds(0.3);
    EXPECT_FALSE(b->active());
    EXPECT_TRUE(a->active()) << "the second hand-out restarted its timer";
    game.step_seconds(0.24);
    EXPECT_FALSE(a->active());
    EXPECT_EQ(pool.objectPoolbs.size(), 20u);
}

TEST_F(PoolScene, EntriesDestroyedElsewhereAreDroppedAndHandOutsGoOn) {
    ObjectPool& pool = load("AREA3");
    pf::Object* first = pool.objectPoolwindow[0].get();
    pf::Object* second = pool.objectPoolwindow[1].get();
    pf::Object* third = pool.objectPoolwindow[2].get();
    game.destroy(first);   // removed at the end of the frame
    game.destroy(second);  // still readable this frame, but on its way out
    EXPECT_EQ(pool.GetObjPoolWindow(), third) << "objects being destroyed are not handed out";
    EXPECT_EQ(pool.objectPoolwindow.size(), 18u);
    game.step_frame();
    for (int i = 0; i < 17; ++i) ASSERT_NE(pool.GetObjPoolWindow(), nullptr);
    EXPECT_EQ(pool.objectPoolwindow.size(), 18u);
    pf::Object* grown = pool.GetObjPoolWindow();
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(pool.objectPoolwindow.size(), 19u);
    for (auto& h : pool.objectPoolwindow) EXPECT_TRUE(h) << "no empty handle stays in the pool";
}

// Hand-outs against the rule itself (the first object of the list that is not active, or a new one
// at the end), over a long mix of hand-outs, frees in scrambled order, objects switched on and off
// by other components and entries destroyed while free or in use.
TEST_F(PoolScene, EveryHandOutIsTheFirstFreeObjectInListOrder) {
    ObjectPool& pool = load("AREA3");
    auto& list = pool.objectPoolbs;
    auto first_free = [&]() -> pf::Object* {
        for (auto& h : list)
            if (h && !h->destroy_requested() && !h->active()) return h.get();
        return nullptr;
    };
    std::uint32_t seed = 12345;
    auto draw = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int step = 0; step < 3000; ++step) {
        const std::uint32_t what = draw(10);
        if (what < 5) {
            pf::Object* expected = first_free();
            const std::size_t size = list.size();
            pf::Object* got = pool.GetBSFromPool();
            ASSERT_NE(got, nullptr);
            ASSERT_TRUE(got->active());
            if (expected) {
                ASSERT_EQ(got, expected) << "step " << step;
            } else {
                ASSERT_EQ(list.back().get(), got) << "step " << step << ": a new object joins at the end";
                ASSERT_GE(list.size(), 1u);
                ASSERT_LE(list.size(), size + 1);
            }
        } else if (!list.empty()) {
            pf::Object* o = list[draw(static_cast<std::uint32_t>(list.size()))].get();
            if (!o || o->destroy_requested()) continue;
            if (what < 8) {
                o->set_active(false);  // freed, as its timer would
            } else if (what == 8) {
                o->set_active(true);  // taken by another component, without the pool
            } else if (draw(4) == 0) {
                game.destroy(o);
            }
        }
        if (step % 50 == 49) game.step_frame();  // destroyed entries go at the end of the frame
    }
    game.step_frame();
    ASSERT_NE(pool.GetBSFromPool(), nullptr);
    for (auto& h : list) EXPECT_TRUE(h) << "destroyed entries leave the pool";
}

TEST_F(PoolScene, EntriesDestroyedInUseLeaveAndTheRestKeepTheirOrder) {
    ObjectPool& pool = load("AREA3");
    auto& list = pool.objectPoolwrof;
    std::vector<pf::Object*> out;
    for (int i = 0; i < 20; ++i) out.push_back(pool.GetObjPoolwroof());
    game.destroy(out[3]);   // in use
    game.destroy(out[15]);  // in use
    game.step_frame();
    out[9]->set_active(false);
    out[2]->set_active(false);
    out[17]->set_active(false);
    EXPECT_EQ(pool.GetObjPoolwroof(), out[2]);
    EXPECT_EQ(list.size(), 18u);
    EXPECT_EQ(pool.GetObjPoolwroof(), out[9]);
    EXPECT_EQ(pool.GetObjPoolwroof(), out[17]);
    pf::Object* grown = pool.GetObjPoolwroof();
    EXPECT_EQ(list.size(), 19u);
    EXPECT_EQ(list.back().get(), grown);
    // The remaining entries in their old order, the new one last.
    std::vector<pf::Object*> expected;
    for (int i = 0; i < 20; ++i)
        if (i != 3 && i != 15) expected.push_back(out[i]);
    expected.push_back(grown);
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(list[i].get(), expected[i]) << i;
    // Freed again later, the earlier ones still come first.
    grown->set_active(false);
    out[19]->set_active(false);
    out[0]->set_active(false);
    EXPECT_EQ(pool.GetObjPoolwroof(), out[0]);
    EXPECT_EQ(pool.GetObjPoolwroof(), out[19]);
    EXPECT_EQ(pool.GetObjPoolwroof(), grown);
}

TEST_F(PoolScene, WithoutTemplateOrSpawnPointNothingIsHandedOut) {
    ObjectPool& pool = load("AREA3");
    pool.Windowpfb = {};
    EXPECT_EQ(pool.GetObjPoolWindow(), nullptr);
    pool.SpawnTrans = nullptr;
    pf::LogCapture cap;
    EXPECT_EQ(pool.GetBSFromPool(), nullptr);
    EXPECT_TRUE(cap.contains("SpawnTrans"));
    EXPECT_EQ(active_count(pool.objectPoolbs), 0);
}

TEST_F(PoolScene, SizesOfZeroOrLessCreateNoneAndUnknownTemplatesAreLogged) {
    game.register_scene("AREA7b", [](pf::Game& g) {
        auto* pool = g.create_object("LevelControl")->add_component<ObjectPool>();
        pool->BloodSplatspfb = {"Splat"};
        pool->NBSplatprefab = {"NoSuchSplat"};
        pool->poolSizebs = 0;
        pool->poolSizewr = -4;
        pool->WhiteRoofTpfb = {"RoofBit"};
    });
    pf::LogCapture cap;
    ObjectPool& pool = load("AREA7b");
    EXPECT_TRUE(pool.objectPool.empty());
    EXPECT_TRUE(pool.objectPoolwrof.empty());
    EXPECT_EQ(pool.objectPoolbs.size(), 20u) << "outside AREA7 the blood splats start at 20";
    EXPECT_TRUE(cap.contains("NoSuchSplat"));
}

// At level load each list also holds what the largest blast could take from it at once over the map
// as it stands, objects held back included: a window debris per pane (not per door), two roof debris per breakable roof and one
// per roof that only dents (tile roofs leave their own particles), a blood splat per person and a
// nuclear splat per person or crowd; never fewer than the first sizes. Content added later is
// warmed for by calling again, and a second call without new content adds nothing.
TEST_F(PoolScene, AtLevelLoadEachListHoldsWhatTheLargestBlastTakesFromTheMap) {
    game.register_scene("AREA4", [](pf::Game& g) {
        auto* pool = g.create_object("LevelControl")->add_component<ObjectPool>();
        pool->NBSplatprefab = {"NBSplat"};
        pool->BloodSplatspfb = {"Splat"};
        pool->WhiteRoofTpfb = {"RoofBit"};
        pool->Windowpfb = {"Glass"};
        // Crowds first: their thinning draws are the scene's first, forced so that every crowd stays.
        for (int i = 0; i < 6; ++i) {
            for (int k = 0; k < 3; ++k) g.random().force_int(1);
            g.create_object("Crowd")->add_component<Crowdcontrol>();
        }
        for (int i = 0; i < 35; ++i) g.create_object("Pane")->add_component<WindowDoor>()->Door = i >= 30;
        for (int i = 0; i < 4; ++i) {  // held back until the map shows them: theirs too
            pf::Object* o = g.create_object("HiddenPane");
            o->add_component<WindowDoor>();
            o->set_active(false);
        }
        for (int i = 0; i < 19; ++i) {
            auto* roof = g.create_object("Roof")->add_component<RoofControl>();
            roof->Roof = i < 12 || i >= 16;
            roof->DentActive = i >= 12;
            roof->TileRoof = i >= 16;  // its own particles
        }
        for (int i = 0; i < 25; ++i) g.create_object("Person")->add_component<NPCcontrol>();
    });
    ObjectPool& pool = load("AREA4");
    EXPECT_EQ(pool.objectPoolwindow.size(), 34u);
    EXPECT_EQ(pool.objectPoolwrof.size(), 12u * 2 + 4);
    EXPECT_EQ(pool.objectPoolbs.size(), 25u);
    EXPECT_EQ(pool.objectPool.size(), 31u);
    for (auto* list : {&pool.objectPool, &pool.objectPoolbs, &pool.objectPoolwrof, &pool.objectPoolwindow})
        EXPECT_EQ(active_count(*list), 0) << "pooled objects wait inactive";
    // Ten more panes come into the level.
    for (int i = 0; i < 10; ++i) game.create_object("Pane")->add_component<WindowDoor>();
    pool.warm_for_largest_blast();
    EXPECT_EQ(pool.objectPoolwindow.size(), 44u);
    pool.warm_for_largest_blast();
    EXPECT_EQ(pool.objectPoolwindow.size(), 44u);
    EXPECT_EQ(pool.objectPoolbs.size(), 25u);
    EXPECT_EQ(active_count(pool.objectPoolwindow), 0);
}

}  // namespace
