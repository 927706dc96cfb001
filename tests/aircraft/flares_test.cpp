// The flare launcher: a charge's six waves of two flares along "Bombdrop"'s right and left axes, the
// lock from the first wave to the fourth, overlapping charges, and the 20 charges of a level.
#include <gtest/gtest.h>

#include <vector>

#include "aircraft/FlareDefence.hpp"
#include "aircraft_game.hpp"
#include "content/flare_templates.hpp"
#include "contract/SceneContract.hpp"
#include "platform/physics/rigidbody.hpp"

namespace {

struct FlareGame : aircrafttest::AircraftGame {
    FlareGame() {
        load();
        skip_slow_start();
        game.step_seconds(0.3);
    }
    FlareDefence& flares() { return component<FlareDefence>(obj::Bombdrop); }
    std::vector<pf::Object*> burning() {
        std::vector<pf::Object*> out;
        game.find_all_with_tag(tag::Flares, out);
        return out;
    }
};

TEST(Flares, AChargeThrowsSixWavesOfTwoAlongBombdropsSidesAtDrawnSpeeds) {
    FlareGame g;
    FlareDefence& f = g.flares();
    const double wave = f.DeployIntervel;
    ASSERT_GT(wave, 0.0);
    pf::Object& bombdrop = f.object();
    for (int draw : {0, 33, 0, 40}) g.game.random().force_int(draw);  // template and speed, right then left
    f.FireFlares();
    EXPECT_FALSE(f.Armed);
    std::vector<pf::Object*> first = g.burning();
    ASSERT_EQ(first.size(), 2u);
    // The right-hand flare first, at "Bombdrop", along its right axis; no bomber speed is added.
    const pf::Vec3 right = bombdrop.right();
    EXPECT_NEAR(pf::distance(first[0]->position(), bombdrop.position()), 0.0f, 1e-3f);
    EXPECT_NEAR(pf::distance(first[0]->get_component<pf::RigidBody>()->velocity(), right * 33.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(pf::distance(first[1]->get_component<pf::RigidBody>()->velocity(), right * -40.0f), 0.0f, 1e-3f);
    // Wave 1's turns.
    EXPECT_NEAR(pf::dot(first[0]->forward(), pf::quat_from_euler({0, 33, 0}) * pf::kForward), 1.0f, 1e-4f);
    EXPECT_NEAR(pf::dot(first[1]->up(), pf::quat_from_euler({33, 0, 0}) * pf::kUp), 1.0f, 1e-4f);
    const struct {
        int wave;
        int thrown;
        bool armed;
    } timeline[] = {{2, 4, false}, {3, 6, false}, {4, 8, true}, {5, 10, true}, {6, 12, true}};
    for (const auto& t : timeline) {
        g.step_until([&] { return f.flares_thrown() >= t.thrown; }, wave * 1.5);
        EXPECT_EQ(f.flares_thrown(), t.thrown) << "wave " << t.wave;
        EXPECT_EQ(f.Armed, t.armed) << "wave " << t.wave;
    }
    g.game.step_seconds(wave * 2);
    EXPECT_EQ(f.flares_thrown(), 12);
    EXPECT_FLOAT_EQ(f.NoFlares, FlareDefence::kCharges - 1.0f);
}

TEST(Flares, APressInsideTheLockDoesNothingAndChargesOverlapAfterIt) {
    FlareGame g;
    FlareDefence& f = g.flares();
    f.FireFlares();
    g.game.step_seconds(f.DeployIntervel * 2.5);  // inside waves 3 and 4
    f.FireFlares();
    EXPECT_FLOAT_EQ(f.NoFlares, FlareDefence::kCharges - 1.0f);
    g.step_until([&] { return f.Armed; }, 2.0);
    f.FireFlares();  // while the first charge still throws waves 5 and 6
    EXPECT_FLOAT_EQ(f.NoFlares, FlareDefence::kCharges - 2.0f);
    g.game.step_seconds(f.DeployIntervel * 7);
    EXPECT_EQ(f.flares_thrown(), 24);
}

TEST(Flares, TwentyChargesALevelAndBurntOutFlaresAreThrownAgain) {
    FlareGame g;
    FlareDefence& f = g.flares();
    for (int i = 0; i < 25; ++i) {
        f.FireFlares();
        g.game.step_seconds(content::kFlareBurn + 0.5);
    }
    EXPECT_FLOAT_EQ(f.NoFlares, 0.0f);
    EXPECT_EQ(f.flares_thrown(), 20 * 12);
    EXPECT_TRUE(g.burning().empty());  // each ended itself
    // One charge's dozen is reused every time.
    std::vector<pf::Object*> roots;
    g.game.roots(roots);
    int flare_objects = 0;
    for (pf::Object* r : roots) flare_objects += r->compare_tag(tag::Flares) ? 1 : 0;
    EXPECT_EQ(flare_objects, 12);
}

TEST(Flares, WithoutTemplatesNoFlareIsMadeButTheChargeRuns) {
    FlareGame g;
    FlareDefence& f = g.flares();
    f.FlareDeploy.clear();
    f.FireFlares();
    EXPECT_FALSE(f.Armed);
    g.game.step_seconds(f.DeployIntervel * 6);
    EXPECT_TRUE(f.Armed);
    EXPECT_EQ(f.flares_thrown(), 0);
    EXPECT_TRUE(g.burning().empty());
}

}  // namespace
