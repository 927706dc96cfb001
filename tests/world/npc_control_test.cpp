// People: thinning, death counts and the run towards "RunPoints", in a level with the real level state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/air_defence_objects.hpp"
#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "level/LEVELtargets.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "support/test_game.hpp"
#include "world/NPCcontrol.hpp"

namespace {

// Builds and loads a level around the objects a test places. The callback is kept as a member
// because the scene builder calls it through this.
struct People : testsupport::TestGame {
    std::function<void(pf::Game&)> place;
    explicit People(std::function<void(pf::Game&)> p, const char* units = "MAXUNITSON") : place(std::move(p)) {
        // Stored before load(), so that people find the population setting when the level starts.
        store().set_string(keys::MAXUNITS.name, units);
        build_level_scenes_with([this](pf::Game& g) {
            // The bomber's own "RunPoints" trigger (for missile sites) stays out of these runs.
            if (pf::Object* bomber_point = g.find(content::air_defence_names::RunPoint)) bomber_point->set_active(false);
            place(g);
        });
        load();
    }
};

// Steps `seconds` of game time (the level may start slowed down).
void run_for(pf::Game& g, double seconds) {
    // Counts on the game clock and not in frames, so a slowed level takes more steps for the same
    // time. A failed ASSERT here leaves just this helper, and the calling test goes on.
    const double end = g.time().time + seconds;
    ASSERT_TRUE(testsupport::step_until(g, [&] { return g.time().time >= end; }, seconds));
}

// Creates an upright, tagged person with a collider and a body. The setup callback runs last, so
// it can override the defaults, Human included, before the person's first frame.
pf::Object* person(pf::Game& g, const pf::Vec3& at, const std::function<void(NPCcontrol&)>& setup = {}) {
    pf::Object* o = g.create_object("Person");
    o->set_tag(tag::NPC);
    o->set_position(at);
    o->add_component<pf::BoxCollider>(pf::Vec3(0.6f, 1.8f, 0.6f));
    o->add_component<pf::RigidBody>()->set_freeze_rotation(true);  // people stay upright
    auto* n = o->add_component<NPCcontrol>();
    n->Human = true;
    if (setup) setup(*n);
    return o;
}

// Someone who is both civilian and military counts once under each kind, so one death gives 2
// casualties. Promotion points are one per kind, twice that when doubled (2 x 2 = 4), and none
// with NoSpecialCount even when doubled.
TEST(People, DeathCountsByKindOnceWithPromotionPoints) {
    struct Case {
        bool civ, mil, doubled, no_points;
        float civs, mils, all;
        int points;
    } cases[] = {
        {true, false, false, false, 1, 0, 1, 1},  {false, true, false, false, 0, 1, 1, 1},
        {true, true, false, false, 1, 1, 2, 2},   {true, true, true, false, 1, 1, 2, 4},
        {true, false, true, true, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        NPCcontrol* n = nullptr;
        People t([&](pf::Game& g) {
            person(g, {0, 1, 0}, [&](NPCcontrol& p) {
                p.Civl = c.civ;
                p.Milit = c.mil;
                p.NoSpecialCount = c.no_points;
                // Keeps the component for the test body; the person is created during the load,
                // inside the constructor of People.
                n = &p;
            });
        });
        ASSERT_NE(n, nullptr);
        n->DoubleSCount = c.doubled;
        // Points are compared with their value before the death, so whatever the level starts with
        // does not matter.
        const int points0 = t.level().SPECIALcount;
        EXPECT_TRUE(n->DEADman());
        EXPECT_FALSE(n->DEADman()) << "a second death changes no count";
        EXPECT_FLOAT_EQ(t.level().CasultiescounterCIV, c.civs);
        EXPECT_FLOAT_EQ(t.level().CasultiescounterMIL, c.mils);
        EXPECT_FLOAT_EQ(t.level().Casulties, c.all);
        EXPECT_EQ(t.level().SPECIALcount - points0, c.points);
        // Death also sets both movement locks and clears the flag that lets a death count.
        EXPECT_TRUE(n->DontMove && n->NeverMove && !n->OnlyOnce2);
    }
}

// The livestock counter is shared: the chicken adds 2, and the pig brings it to 3. The chicken's
// object is switched off at death while the pig's stays in the scene.
TEST(People, LivestockCountChickenTwicePigOnceAndTheChickenIsGone) {
    NPCcontrol *chicken = nullptr, *pig = nullptr;
    People t([&](pf::Game& g) {
        chicken = person(g, {0, 1, 0}, [](NPCcontrol& p) { p.Chicken = true; })->get_component<NPCcontrol>();
        pig = person(g, {5, 1, 0}, [](NPCcontrol& p) { p.Pig = true; })->get_component<NPCcontrol>();
    });
    EXPECT_TRUE(chicken->DEADman());
    EXPECT_FLOAT_EQ(t.level().CasultiesLiveStock, 2.0f);
    EXPECT_FALSE(chicken->object().active_self());
    EXPECT_TRUE(pig->DEADman());
    EXPECT_FLOAT_EQ(t.level().CasultiesLiveStock, 3.0f);
    EXPECT_TRUE(pig->object().active_self());
    EXPECT_FLOAT_EQ(t.level().Casulties, 0.0f) << "livestock are no casualties";
}

// Thinning is random here, with no forced draws, so the test checks a range. For 200 people at one
// in two, 100 are expected with a standard deviation of about 7, and the limits of 70 and 130 lie
// more than four deviations away.
TEST(People, ReducedPopulationKeepsAboutHalfEachCountingDoubleButNeverAMissionTarget) {
    std::vector<pf::Handle<pf::Object>> all;
    pf::Handle<pf::Object> target;
    People t(
        [&](pf::Game& g) {
            for (int i = 0; i < 200; ++i) all.emplace_back(person(g, {float(i), 1, 0}));
            pf::Object* o = g.create_object("TargetPerson");
            // This component marks the person as a mission target, which exempts it from the
            // thinning that the other 200 go through.
            o->add_component<LEVELtargets>();
            o->add_component<NPCcontrol>();
            target = o;
        },
        "MAXUNITSOFF");
    t.game.step_frame();
    int kept = 0;
    for (const auto& h : all) {
        // An empty handle means the person was thinned. Those left must count double to make up
        // for the missing ones.
        if (!h) continue;
        ++kept;
        EXPECT_TRUE(h->get_component<NPCcontrol>()->DoubleSCount);
    }
    EXPECT_GT(kept, 70);
    EXPECT_LT(kept, 130);
    EXPECT_TRUE(target) << "a mission target is never thinned";
}

// The two points lie in opposite directions along z, 400 and 2000 away, so the sign of the
// movement shows which one was chosen. A second person with DontMove serves as the comparison.
TEST(People, RunTowardsTheNearestRunPointAndStopWhenDead) {
    pf::Handle<pf::Object> runner, gone, still;
    People t([&](pf::Game& g) {
        pf::Object* near = g.create_object("Near");
        near->set_tag(tag::RunPoints);
        near->set_position({0, 0, 400});
        pf::Object* far = g.create_object("Far");
        far->set_tag(tag::RunPoints);
        far->set_position({0, 0, -2000});
        // Held by handle because this point is destroyed halfway through the test.
        gone = near;
        runner = person(g, {0, 1, 0});
        still = person(g, {20, 1, 0}, [](NPCcontrol& p) { p.DontMove = true; });
    });
    t.game.step_frame();
    auto* n = runner->get_component<NPCcontrol>();
    EXPECT_EQ(n->myTargetgo.get(), gone.get()) << "the nearest one";
    const pf::Vec3 start = runner->position(), still_start = still->position();
    run_for(t.game, 5.0);
    const pf::Vec3 moved = runner->position() - start;
    // Height is left out, so falling or settling on the ground does not pass for running.
    EXPECT_GT(pf::length(pf::Vec3(moved.x, 0, moved.z)), 10.0f);
    EXPECT_GT(moved.z, 0.0f) << "towards the near point (the offset spreads at most 155 sideways)";
    EXPECT_LT(pf::distance(still->position(), still_start), 0.5f);
    // The point goes: the next pick takes the one still there.
    t.game.destroy(gone.get());
    // Gives the runner time for its next pick, which must replace the destroyed target with the
    // one still there.
    run_for(t.game, 3.0);
    EXPECT_NE(n->myTargetgo.get(), nullptr);
    EXPECT_EQ(n->myTargetgo->name(), "Far");
    n->DEADman();
    // One frame passes before the position is taken, so the death has taken effect when the
    // measurement starts.
    t.game.step_frame();
    const pf::Vec3 dead_at = runner->position();
    run_for(t.game, 1.0);
    EXPECT_LT(pf::length(pf::Vec3(runner->position().x - dead_at.x, 0, runner->position().z - dead_at.z)), 0.5f);
}

}  // namespace
