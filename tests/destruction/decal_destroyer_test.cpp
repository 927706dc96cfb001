// Decals charge 20 to the level's economy cost 1 in 5 when created and are removed after lifeTime.
#include "destruction/DecalDestroyer.hpp"

#include <gtest/gtest.h>

#include "support/test_game.hpp"

namespace {

struct Decals : ::testing::Test, testsupport::TestGame {
    LevelPointControl* lpc = nullptr;

    void SetUp() override {
        load(scene::AREA2);
        skip_slow_start();
        game.step_seconds(0.2);  // past the level's first display pass
        // Kept as a pointer because a test below deactivates the level control and still reads its
        // cost.
        lpc = &level();
    }
    pf::Object* decal(int draw, float life = 5.0f) {
        pf::Object* o = game.create_object("Decal");
        // Inactive while it is set up, so that the lifetime and the forced draw are in place
        // before activation uses them.
        o->set_active(false);
        o->add_component<DecalDestroyer>()->lifeTime = life;
        game.random().force_int(draw);
        o->set_active(true);
        return o;
    }
};

TEST_F(Decals, OneDrawInFiveChargesTwentyAndRefreshesTheStatistics) {
    struct Case {
        int draw;
        float cost;
    };
    float total = 0;
    // Only a draw of 2 charges, so the running total goes 0, 20, 20, 20, 40. No frame is stepped,
    // so the charge must happen on activation.
    for (const Case& c : {Case{1, 0}, Case{2, 20}, Case{3, 0}, Case{5, 0}, Case{2, 20}}) {
        SCOPED_TRACE(c.draw);
        decal(c.draw);
        total += c.cost;
        EXPECT_EQ(lpc->EconomyCost, total);
    }
    EXPECT_TRUE(lpc->counting()) << "the statistics pass started the economy counter";
}

TEST_F(Decals, RemovedAfterItsLifetime) {
    // A handle becomes empty when its object is destroyed, where a raw pointer would dangle.
    pf::Handle<pf::Object> d = decal(1, 1.0f);
    game.step_seconds(0.96);
    EXPECT_TRUE(d);
    game.step_seconds(0.1);
    EXPECT_FALSE(d);
}

TEST_F(Decals, WithoutLevelControlTheCostIsSkipped) {
    game.find(obj::LevelControl)->set_active(false);
    // This draw would normally charge 20.
    pf::Object* d = decal(2);
    EXPECT_TRUE(d->active());
    EXPECT_EQ(lpc->EconomyCost, 0.0f);
}

}  // namespace
