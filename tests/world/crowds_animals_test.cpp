// Crowds (thinning, looks, the two deaths) and animals (death, idle, ground splat, birds' flight), from
// the real templates in a level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "destruction/BlastRotation.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/random.hpp"
#include "platform/render/renderer.hpp"
#include "world/BirdFly.hpp"
#include "world/Crowdcontrol.hpp"
#include "world/FlamingoDie.hpp"
#include "world/PlayRandomAnim.hpp"
#include "world_game.hpp"

namespace {

using worldtest::WorldGame;

// Places a template with no rotation. A failed lookup is recorded by EXPECT, since gtest's ASSERT
// macros cannot be used in a function that returns a value, and the null pointer still goes back
// to the caller.
pf::Object* place(pf::Game& g, std::string_view name, const pf::Vec3& at) {
    pf::Object* o = g.instantiate(name, at, pf::kIdentity);
    EXPECT_NE(o, nullptr) << name;
    return o;
}

// Counts the active root objects that carry the one-shot audio name, adding each comparison as 0
// or 1. Callers take the difference between two counts, so sounds already in the scene do not
// matter.
int one_shots(pf::Game& g) {
    std::vector<pf::Object*> roots;
    g.roots(roots);
    int n = 0;
    for (const pf::Object* o : roots) n += o->name() == pf::kOneShotAudioName && o->active();
    return n;
}

// Forces the crowd's draws in order and checks which combinations remove it. A first draw of 2
// costs step 1 a second draw, which is why those rows hold four values and the others three. For
// example, {2, 1, 1, 1} spends 2 and 1 on step 1 and one value on each later step, and the crowd
// stays.
TEST(Crowds, ThinningDrawsAllThreeStepsAndRemovesByTheTable) {
    struct Case {
        std::vector<int> draws;
        const char* units;
        bool stays;
    } cases[] = {
        {{2, 2, 1, 1}, "MAXUNITSON", false},   // step 1: 2 then 2
        {{2, 1, 1, 1}, "MAXUNITSON", true},    // step 1: 2 then 1
        {{1, 2, 1}, "MAXUNITSON", false},      // step 2
        {{1, 1, 2}, "MAXUNITSON", true},       // step 3 only with the reduced population
        {{1, 1, 2}, "MAXUNITSOFF", false},
        {{1, 1, 3}, "MAXUNITSOFF", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.draws) + " " + c.units);
        // The level is built with an empty setup and the crowd placed afterwards, so loading
        // cannot use up the forced values queued below.
        WorldGame t([](pf::Game&) {}, c.units);
        pf::Game& g = t.game;
        for (int v : c.draws) g.random().force_int(v);
        g.random().force_int(77);  // the first draw after the crowd's own
        const pf::Handle<pf::Object> crowd = place(g, content::Crowd, {0, 0, 0});
        // Reads the marker back. Had a step skipped its draw, a leftover 1 or 2 from the table
        // would come out here instead of 77; had a step drawn once too often, 77 would already be
        // spent.
        const int after = g.random().range(0, 100);
        EXPECT_EQ(after, 77) << "every step draws, also after the crowd is gone";
        ASSERT_TRUE(crowd);
        // A thinned crowd is switched off while its object still exists at this point, so the
        // result is read from active() and not from the handle.
        EXPECT_EQ(crowd->active(), c.stays);
    }
}

// Forces the look number and checks what follows from it. Looks 1 and 3 use the first material and
// the rest of the table the second; of these looks, 6 and 8 are military.
TEST(Crowds, EachLookHasItsMeshMaterialAndKind) {
    struct Case {
        int look;
        bool second_material, military;
    } cases[] = {{1, false, false}, {3, false, false}, {4, true, false}, {6, true, true}, {7, true, false},
                 {8, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        WorldGame t([](pf::Game&) {});
        // Three draws of 1 carry the crowd through the three thinning steps, one draw per step, so
        // it survives to pick a look.
        for (int i = 0; i < 3; ++i) t.game.random().force_int(1);
        auto* crowd = place(t.game, content::Crowd, {0, 0, 0})->get_component<Crowdcontrol>();
        // The look is drawn before the crowd's first frame.
        ASSERT_FALSE(crowd->started());
        // Must be queued between placing the crowd and its first frame: any earlier and thinning
        // would take the value, any later and the look would already be chosen.
        t.game.random().force_int(c.look);
        t.game.step_frame();
        EXPECT_EQ(crowd->ps, float(c.look));
        auto* r = crowd->object().get_component<pf::MeshRenderer>();
        EXPECT_EQ(r->mesh()->name(), "CrowdMesh" + std::to_string(c.look));
        EXPECT_EQ(r->shared_material()->name, c.second_material ? "CrowdPeople2" : "CrowdPeople1");
        EXPECT_EQ(crowd->Mill, c.military);
        // The two kinds exclude each other, so a crowd counts as either military or civilian.
        EXPECT_EQ(crowd->Civl, !c.military);
    }
}

// Kills a crowd once through AAkill or DeathKill and compares the effects left behind. Gunfire
// gives the burst and a cry whatever PlaySound says; a blast cries when PlaySound is set and
// lights a fire when its draw is 1.
TEST(Crowds, GunfireAndBlastKillTheCrowdOnceWithTheirOwnEffects) {
    struct Case {
        const char* what;
        bool by_gun, sound;
        int fire_draw;
        int cries;
        bool pop, fire;
    } cases[] = {
        {"gunfire: burst and a cry even without the flag", true, false, 2, 1, true, false},
        {"blast, silent without the flag, fire 1 in 4", false, false, 1, 0, false, true},
        {"blast, first crowd of the blast: a cry, no fire", false, true, 2, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorldGame t([](pf::Game&) {});
        for (int i = 0; i < 3; ++i) t.game.random().force_int(1);
        // Held by handle because the object is destroyed during the test; a plain pointer would
        // dangle at the check after the kill.
        const pf::Handle<pf::Object> crowd = place(t.game, content::Crowd, {0, 0, 30});
        t.game.step_frame();
        auto* cc = crowd->get_component<Crowdcontrol>();
        cc->PlaySound = c.sound;
        const int cries0 = one_shots(t.game);
        // The order of the queue matters. With sound on, DeathKill draws the cry first and the
        // fire second, so the third case queues 1 and then 2. With sound off the first draw is
        // already the fire's, so the second case queues a single 1.
        if (!c.by_gun) t.game.random().force_int(c.sound ? 1 : c.fire_draw);  // the cry's pick first
        if (!c.by_gun && c.sound) t.game.random().force_int(c.fire_draw);
        EXPECT_TRUE(c.by_gun ? cc->AAkill() : cc->DeathKill());
        // Both ways of dying share one guard: after either has succeeded, both return false and
        // add no further cry or effect.
        EXPECT_FALSE(cc->AAkill()) << "a crowd dies once";
        EXPECT_FALSE(cc->DeathKill());
        EXPECT_EQ(one_shots(t.game) - cries0, c.cries);
        t.game.step_frame();
        EXPECT_FALSE(crowd) << "the crowd leaves the scene";
        EXPECT_EQ(t.count(res::CrowdPop), c.pop ? 1 : 0);
        EXPECT_EQ(t.count(res::CatchFire), c.fire ? 1 : 0) << "the fire stays after the crowd";
    }
}

// Kills a flamingo in the air and follows it down to the splat and its removal.
TEST(Animals, AFlamingoDiesOnceFallsTumblesAndGoesSixSecondsLater) {
    pf::Handle<pf::Object> bird;
    WorldGame t([&](pf::Game& g) { worldtest::ground(g); });
    bird = place(t.game, content::Flamingo, {0, 3, 20});
    t.game.step_frame();
    auto* die = bird->get_component<FlamingoDie>();
    EXPECT_TRUE(die->NatureDie());
    EXPECT_FALSE(die->NatureDie()) << "a second round changes nothing";
    int eaten = 0;
    // The second NatureDie call must not attach another of these children, so the exact count
    // matters and not just their presence.
    for (const pf::Object* c : bird->children()) eaten += c->name() == res::EATEN;
    EXPECT_EQ(eaten, 1);
    EXPECT_TRUE(bird->get_component<pf::Animator>()->get_bool("FlamingoDie"));
    // While kinematic the body ignores gravity; the death has to release it or the bird would hang
    // in the air.
    EXPECT_FALSE(bird->get_component<pf::RigidBody>()->is_kinematic());
    EXPECT_TRUE(bird->get_component<BlastRotation>()->enabled());
    EXPECT_EQ(bird->get_component<BlastRotation>()->bird_tumbles, 1);
    const float y0 = bird->position().y;
    t.run_for(1.5);
    EXPECT_LT(bird->position().y, y0 - 1.0f) << "it falls";
    EXPECT_EQ(t.count(res::BloodSplatHTS), 1) << "its first touch of the ground leaves the splat";
    // The waits add up to 4.5 s here, with the bird still present, and to 6.1 s after the next
    // one, just past the 6 s limit.
    t.run_for(3.0);
    EXPECT_TRUE(bird->active());
    t.run_for(1.6);
    EXPECT_FALSE(bird->active()) << "gone 6 s after its death";
    EXPECT_EQ(t.count(res::BloodSplatHTS), 1) << "one splat only";
}

// Without SellectAnimation the clip draw picks the state: 1 is Feed, 2 is Preen, 3 is Stand. With
// it set the clip is not drawn, so that row's 3 is never queued and the state is Feed.
TEST(Animals, TheIdlePlaysADrawnStateAtADrawnSpeedAndARoundInItsTriggerKills) {
    struct Case {
        bool select, custom;
        int clip;
        const char* state;
    } cases[] = {{false, false, 2, "Preen"}, {false, false, 3, "Stand"}, {true, false, 3, "Feed"}, {false, true, 1, "Feed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        WorldGame t([](pf::Game&) {});
        pf::Object* bird = place(t.game, content::Flamingo, {0, 0, 20});
        auto* idle = bird->get_component<PlayRandomAnim>();
        // The options have to be set before the first frame, because that is when state and speed
        // are chosen.
        idle->SellectAnimation = c.select;
        idle->CustomSpeed = c.custom;
        // Equal limits leave one possible custom speed, 2.5. Without CustomSpeed the forced 0.8 is
        // expected instead.
        idle->speedmin = idle->speedmax = 2.5f;
        if (!c.select) t.game.random().force_int(c.clip);
        t.game.random().force_float(0.8f);
        t.game.step_frame();
        EXPECT_EQ(idle->ChosenClip, c.state);
        auto* anim = bird->get_component<pf::Animator>();
        EXPECT_FLOAT_EQ(anim->speed, c.custom ? 2.5f : 0.8f);
        EXPECT_TRUE(anim->is_in_state(c.state));
    }
    // A round of the player's guns passing through the trigger.
    WorldGame t([](pf::Game&) {});
    const pf::Handle<pf::Object> bird = place(t.game, content::Flamingo, {0, 0, 20});
    t.game.step_frame();
    pf::Object* round = t.game.create_object("Round");
    round->set_tag(tag::AAmedium);
    round->set_position({0, 0.8f, 20});
    round->add_component<pf::SphereCollider>(0.2f);
    // Kinematic, so the round stays inside the bird's trigger instead of falling out of it while
    // the physics runs.
    round->add_component<pf::RigidBody>()->set_kinematic(true);
    t.run_for(0.2);
    // The flag is read rather than NatureDie called, since that call would itself kill a living
    // bird.
    EXPECT_FALSE(bird->get_component<FlamingoDie>()->Once) << "the round killed it";
}

// Runs the same bird with and without exit points. The points are made in the level setup, so they
// exist before the bird looks for one in its first frame.
TEST(Animals, BirdsTurnForTheNearestExitPointOrFlyStraightWithoutOne) {
    for (bool exits : {true, false}) {
        SCOPED_TRACE(exits ? "with exit points" : "without");
        WorldGame t([&](pf::Game& g) {
            if (exits) {
                // From the bird at x = 0 these are 300 and 900 away, on opposite sides, so a wrong
                // choice would show in both the target and the direction of the turn.
                for (float x : {300.0f, -900.0f}) {
                    pf::Object* p = g.create_object("Exit");
                    p->set_tag(tag::PlaneDelete);
                    p->set_position({x, 30, 0});
                }
            }
        });
        const pf::Handle<pf::Object> bird = place(t.game, content::Bird, {0, 30, 0});  // heading +z
        t.game.random().force_int(0);  // a: no sideways offset
        t.game.random().force_int(0);  // b
        t.game.step_frame();
        auto* fly = bird->get_component<BirdFly>();
        if (exits) {
            ASSERT_TRUE(fly->myTarget);
            EXPECT_EQ(fly->myTarget->position().x, 300.0f) << "the nearest";
        } else {
            EXPECT_FALSE(fly->myTarget);
        }
        t.run_for(6.0);
        const pf::Vec3 at = bird->position();
        EXPECT_NEAR(at.y, 30.0f, 0.5f);
        if (exits) {
            EXPECT_GT(at.x, 5.0f) << "turned toward the exit";
        } else {
            EXPECT_NEAR(at.x, 0.0f, 0.01f);
            // Six seconds at a speed of 7 gives z = 42, with 1 unit of tolerance for the steps at
            // either end.
            EXPECT_NEAR(at.z, 6.0f * 7.0f, 1.0f) << "straight on at its speed";
        }
    }
}

}  // namespace
