// The level's object pool: initial sizes by scene, hand-outs in list order, growth when everything
// is in use, freeing by DestroyObjectTimer, and entries that other components destroyed.
#include "destruction/ObjectPool.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "destruction/DestroyObjectTimer.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "support/temp_dir.hpp"

namespace {

// A scene with "LevelControl" carrying the pool and a spawn point; pooled kinds are plain templates,
// the blood splat frees itself after `splat_life` seconds when that is positive.
struct PoolScene : ::testing::Test {
    // Must stay above game, whose initializer already uses it. Members are destroyed in reverse
    // order, so the directory also outlives the game.
    testsupport::TempDir dir;
    pf::Game game{dir.file("prefs.sqlite")};
    // Read through the captured this whenever a template is built, so a test has to set it before
    // load(); objects already in the pool keep what they were built with.
    float splat_life = 0.0f;

    void SetUp() override {
        for (const char* name : {"NBSplat", "Splat", "RoofBit", "Glass"}) {
            game.register_template(name, [this, name](pf::Game& g, pf::Object* parent) {
                pf::Object* o = g.create_object(name, parent);
                if (splat_life > 0.0f) o->add_component<DestroyObjectTimer>()->DeleteTime = splat_life;
                return o;
            });
        }
        // Both scenes get the same setup, so a difference in pool size can only come from the
        // scene's name.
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
    // Loads the scene and returns its pool once it is filled. ASSERT_TRUE works only in functions
    // that return void, so this helper uses EXPECT_TRUE.
    ObjectPool& load(const char* scene) {
        EXPECT_TRUE(game.load_scene_now(scene));
        game.step_frame();  // the pool fills before its first frame
        return *game.find("LevelControl")->get_component<ObjectPool>();
    }
    // Handles whose object is gone test false and are skipped, so the count covers living objects
    // in use.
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
    // AREA7 raises only the two splat lists, the nuclear one from 20 to 80 and the blood one from
    // 20 to 40; roof and window pieces stay at 20.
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
    // The templates name each object after its kind, so the name shows which list a getter drew
    // from.
    for (const Case& c : {Case{&ObjectPool::GetObjectFromPool, "NBSplat"}, Case{&ObjectPool::GetBSFromPool, "Splat"},
                          Case{&ObjectPool::GetObjPoolwroof, "RoofBit"}, Case{&ObjectPool::GetObjPoolWindow, "Glass"}}) {
        pf::Object* o = (pool.*c.get)();
        ASSERT_NE(o, nullptr) << c.kind;
        EXPECT_EQ(o->name(), c.kind);
        EXPECT_TRUE(o->active());
        // The templates set no position, so this one must have come from SpawnTrans.
        EXPECT_EQ(o->position(), pf::Vec3(3.0f, 0.0f, 7.0f));
    }
}

TEST_F(PoolScene, GrowsByOneWhenAllAreInUseAndReusesFreedObjectsInListOrder) {
    ObjectPool& pool = load("AREA3");
    std::vector<pf::Object*> out;
    // Twenty hand-outs use up the AREA3 list exactly. Nothing frees them, as splat_life is 0 here
    // and the splats carry no timer.
    for (int i = 0; i < 20; ++i) out.push_back(pool.GetBSFromPool());
    EXPECT_EQ(pool.objectPoolbs.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(out[i], pool.objectPoolbs[i].get()) << "in list order";

    // Moving the spawn point first shows that its position is read at the hand-out, for a newly
    // grown object as well.
    pool.SpawnTrans->set_position({-1.0f, 2.0f, 0.0f});
    pf::Object* extra = pool.GetBSFromPool();  // the 21st
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(pool.objectPoolbs.size(), 21u);
    EXPECT_EQ(extra->position(), pf::Vec3(-1.0f, 2.0f, 0.0f));

    // Free two; the earlier one in the list comes back first, before any newer object.
    out[12]->set_active(false);
    // Number 12 was freed before number 5. A pool that reused objects in the order of their
    // release would return 12 first; a search from the front of the list returns 5. Switching an
    // object off is all it takes to free it.
    out[5]->set_active(false);
    EXPECT_EQ(pool.GetBSFromPool(), out[5]);
    EXPECT_EQ(pool.GetBSFromPool(), out[12]);
    EXPECT_EQ(pool.objectPoolbs.size(), 21u) << "pools only grow when nothing is free";
}

TEST_F(PoolScene, DestroyObjectTimerFreesEachHandOutAfterItsLifetime) {
    // Set before load(), because the timers are added while the pool is being filled.
    splat_life = 0.5f;
    ObjectPool& pool = load("AREA3");
    pf::Object* a = pool.GetBSFromPool();
    game.step_seconds(0.3);
    pf::Object* b = pool.GetBSFromPool();
    EXPECT_NE(a, b);
    // Now 0.54 s have passed: the first splat is past its 0.5 s, while the second, handed out at
    // 0.3 s, is only 0.24 s old.
    game.step_seconds(0.24);
    EXPECT_FALSE(a->active()) << "0.5 s after its hand-out";
    EXPECT_TRUE(b->active());
    EXPECT_EQ(pool.GetBSFromPool(), a) << "freed, so handed out again";
    // At 0.84 s the second splat is 0.54 s old and gone. The first was handed out again at 0.54 s,
    // so it has been out for 0.3 s; a timer still counting from its first use would have ended it.
    game.step_seconds(0.3);
    EXPECT_FALSE(b->active());
    EXPECT_TRUE(a->active()) << "the second hand-out restarted its timer";
    game.step_seconds(0.24);
    EXPECT_FALSE(a->active());
    // The reuse took the freed splat, so the list did not grow.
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
    // The hand-out itself removed the two entries, 20 - 2 = 18, before the frame ended.
    EXPECT_EQ(pool.objectPoolwindow.size(), 18u);
    game.step_frame();
    // The third object is already out, so 17 more calls put all 18 in use and the next one has to
    // grow the list to 19.
    for (int i = 0; i < 17; ++i) ASSERT_NE(pool.GetObjPoolWindow(), nullptr);
    EXPECT_EQ(pool.objectPoolwindow.size(), 18u);
    pf::Object* grown = pool.GetObjPoolWindow();
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(pool.objectPoolwindow.size(), 19u);
    for (auto& h : pool.objectPoolwindow) EXPECT_TRUE(h) << "no empty handle stays in the pool";
}

TEST_F(PoolScene, WithoutTemplateOrSpawnPointNothingIsHandedOut) {
    ObjectPool& pool = load("AREA3");
    // The pool was filled before the template is taken away, so twenty inactive pieces are still
    // in the list. The null below comes from the missing template, not from an empty pool.
    pool.Windowpfb = {};
    EXPECT_EQ(pool.GetObjPoolWindow(), nullptr);
    pool.SpawnTrans = nullptr;
    pf::LogCapture cap;
    EXPECT_EQ(pool.GetBSFromPool(), nullptr);
    EXPECT_TRUE(cap.contains("SpawnTrans"));
    // A refused hand-out must not leave a splat switched on: it would count as in use although no
    // caller received it.
    EXPECT_EQ(active_count(pool.objectPoolbs), 0);
}

TEST_F(PoolScene, SizesOfZeroOrLessCreateNoneAndUnknownTemplatesAreLogged) {
    // The name begins with AREA7 but is a different scene, so the larger AREA7 sizes must not
    // apply; the scene's name has to match as a whole.
    game.register_scene("AREA7b", [](pf::Game& g) {
        auto* pool = g.create_object("LevelControl")->add_component<ObjectPool>();
        pool->BloodSplatspfb = {"Splat"};
        pool->NBSplatprefab = {"NoSuchSplat"};
        // For blood splats the scene rule wins over this field: it is set to 0, yet 20 are
        // expected below. The roof size of -4 does take effect and leaves that list empty, while
        // the nuclear list is empty because its template is unknown.
        pool->poolSizebs = 0;
        pool->poolSizewr = -4;
        pool->WhiteRoofTpfb = {"RoofBit"};
    });
    // Created before the load, since the unknown template is reported while the pool fills.
    pf::LogCapture cap;
    ObjectPool& pool = load("AREA7b");
    EXPECT_TRUE(pool.objectPool.empty());
    EXPECT_TRUE(pool.objectPoolwrof.empty());
    EXPECT_EQ(pool.objectPoolbs.size(), 20u) << "outside AREA7 the blood splats start at 20";
    EXPECT_TRUE(cap.contains("NoSuchSplat"));
}

}  // namespace
