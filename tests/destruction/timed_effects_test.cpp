// The small timer components of explosion and debris templates: when they act, what they create and
// how the effects setting switches them off.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "contract/PrefKeys.hpp"
#include "destruction/BombAddons.hpp"
#include "destruction/ClearDelete.hpp"
#include "destruction/Decalstartrotation.hpp"
#include "destruction/DestroyObjectTimer.hpp"
#include "destruction/EFFECTSon.hpp"
#include "destruction/EnableDelay.hpp"
#include "destruction/ScorchADD.hpp"
#include "destruction/SplashDelay.hpp"
#include "destruction/TimerExplode.hpp"
#include "destruction/WaitSpawnPrefab.hpp"
#include "platform/core/game.hpp"
#include "support/temp_dir.hpp"

namespace {

// Records every object created from the templates "Boom", "Scorch1", "Scorch2" and "Addon".
struct Effects : ::testing::Test {
    // Members are built in order and destroyed in reverse, so the directory exists before the game
    // opens its preferences file there, and the game is gone before the directory is.
    testsupport::TempDir dir;
    pf::Game game{dir.file("prefs.sqlite")};
    // Names in creation order. An entry is added each time a template is built, so destroying the
    // object later does not lower the count.
    std::vector<std::string> made;
    std::vector<pf::Vec3> where;

    void SetUp() override {
        for (const char* name : {"Boom", "Scorch1", "Scorch2", "Addon"}) {
            // The name is captured by value: it points at a string literal, which outlives the
            // loop, while the loop variable is gone by the time a component asks for the template.
            game.register_template(name, [this, name](pf::Game& g, pf::Object* parent) {
                made.push_back(name);
                return g.create_object(name, parent);
            });
        }
    }
    // Writes the setting through the typed key. The tests call it before they add or enable the
    // component that depends on it.
    void effects(bool on) {
        prefs::write(game.prefs(), keys::ALLEFFECTS, on ? flag::EFFECTSON : flag::EFFECTSOFF);
    }
    pf::Object* at(const pf::Vec3& p) {
        pf::Object* o = game.create_object("Holder");
        o->set_position(p);
        return o;
    }
};

// Both components run through the same steps. The quiet time ends just short of the delay: 0.48 of
// 0.5 s for SplashDelay, 1.24 of 1.25 s for WaitSpawnPrefab, so one more frame has to bring the
// creation.
TEST_F(Effects, DelayedCreationsHappenOnceAfterTheirDelayAtTheObject) {
    struct Case {
        const char* what;
        std::function<void(pf::Object*)> add;
        double quiet;  // seconds after the first frame with nothing created; the next frame creates
    };
    std::vector<Case> cases{
        {"SplashDelay", [](pf::Object* o) {
             auto* c = o->add_component<SplashDelay>();
             c->DelayTimer = 0.5f;
             c->Explosion = {"Boom"};
         }, 0.48},
        {"WaitSpawnPrefab", [](pf::Object* o) {
             auto* c = o->add_component<WaitSpawnPrefab>();
             c->SpawnTime = 1.25f;
             c->Prefab = {"Boom"};
         }, 1.24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        made.clear();
        pf::Object* o = at({1.0f, 2.0f, 3.0f});
        // The holder is turned by 45 degrees so that a copied rotation would show up in the check
        // below, which expects 0.
        o->set_euler({0.0f, 45.0f, 0.0f});
        c.add(o);
        game.step_frame();  // first frame: the delay starts
        game.step_seconds(c.quiet);
        EXPECT_TRUE(made.empty());
        game.step_frame();
        ASSERT_EQ(made.size(), 1u);
        pf::Object* boom = game.find("Boom");
        ASSERT_NE(boom, nullptr);
        EXPECT_EQ(boom->position(), pf::Vec3(1.0f, 2.0f, 3.0f));
        EXPECT_NEAR(boom->euler().y, 0.0f, 1e-3) << "created with no rotation";
        // Longer than either delay, so a timer that started over would add a second entry.
        game.step_seconds(2.0);
        EXPECT_EQ(made.size(), 1u);
        game.destroy(boom);
        game.destroy(o);
        // The frame lets the requested removals finish; otherwise find("Boom") in the next case
        // could return this case's object.
        game.step_frame();
    }
}

// The delay is 20 s even though Timer is set to 0.5 before the first frame: nothing has happened
// after 19.9 s, and by 20.1 s the explosion exists and the object is inactive.
TEST_F(Effects, TimerExplodesTwentySecondsAfterItsFirstFrameWhateverItWasSetTo) {
    pf::Object* o = at({0.0f, 5.0f, 0.0f});
    o->set_euler({0.0f, 90.0f, 0.0f});
    auto* t = o->add_component<TimerExplode>();
    t->Explosion = {"Boom"};
    t->Timer = 0.5f;
    game.step_frame();
    game.step_seconds(19.9);
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(o->active());
    game.step_seconds(0.2);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FALSE(o->active());
    EXPECT_NEAR(game.find("Boom")->euler().y, 90.0f, 1e-3) << "its own rotation";
    // The object was only deactivated, not destroyed, so the pointer is still valid and the object
    // can be switched on again to look for a second explosion.
    o->set_active(true);
    game.step_seconds(1.0);
    EXPECT_EQ(made.size(), 1u) << "explodes once";
}

// Explosion keeps its default here, so the object's deactivation must not depend on a template
// being set.
TEST_F(Effects, TimerWithoutExplosionTemplateStillDeactivates) {
    pf::Object* o = at({0.0f, 0.0f, 0.0f});
    o->add_component<TimerExplode>();
    game.step_frame();
    game.step_seconds(20.1);
    EXPECT_FALSE(o->active());
    EXPECT_TRUE(made.empty());
}

TEST_F(Effects, EnableDelayShowsItsObjectAndClearDeleteHidesAfterHideUnit) {
    pf::Object* hidden = game.create_object("Later");
    hidden->set_active(false);
    auto* e = at({0.0f, 0.0f, 0.0f})->add_component<EnableDelay>();
    e->OBJenable1 = hidden;
    e->EnableTime = 0.4f;
    // Its 0.1 s runs out during the first 0.36 s step, so the missing link is really exercised.
    auto* none = at({0.0f, 0.0f, 0.0f})->add_component<EnableDelay>();  // no link: nothing to show
    none->EnableTime = 0.1f;
    pf::Object* unit = at({0.0f, 0.0f, 0.0f});
    auto* cd = unit->add_component<ClearDelete>();
    cd->ClearDeleteTime = 0.6f;
    game.step_frame();
    // The two steps bracket EnableTime: at 0.36 s the 0.4 s are not over, at 0.42 s they are.
    game.step_seconds(0.36);
    EXPECT_FALSE(hidden->active_self());
    game.step_seconds(0.06);
    EXPECT_TRUE(hidden->active());

    // ClearDelete counts from this call, not from its first frame. At the next check about 0.98 s
    // have passed since that frame, more than ClearDeleteTime, yet the unit is still active
    // because only 0.56 s have passed since the call.
    EXPECT_TRUE(cd->call_method("HideUnit"));
    game.step_seconds(0.56);
    EXPECT_TRUE(unit->active());
    game.step_seconds(0.06);
    EXPECT_FALSE(unit->active());
}

TEST_F(Effects, EffectsOnlyObjectsStayOnlyWithEffectsOn) {
    struct Case {
        const char* stored;  // nullptr: key absent
        bool stays;
    };
    // Only the exact stored text keeps the object: an absent key counts as off, and so does the
    // same word in lower case.
    for (const Case& c : {Case{nullptr, false}, Case{"EFFECTSOFF", false}, Case{"effectson", false},
                          Case{"EFFECTSON", true}}) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        game.prefs().delete_all();
        // Stores the raw string under the key's name, which allows values other than the two
        // flags.
        if (c.stored) game.prefs().set_string(keys::ALLEFFECTS.name, c.stored);
        pf::Object* o = at({0.0f, 0.0f, 0.0f});
        o->add_component<EFFECTSon>();
        // No frame is stepped in between: the component decides while it is being added.
        EXPECT_EQ(o->active_self(), c.stays);
    }
}

TEST_F(Effects, DecalSpinsToAWholeDegreeAboutTheVerticalAxisOnly) {
    for (int forced : {-360, 0, 359}) {
        SCOPED_TRACE(forced);
        pf::Object* o = at({0.0f, 0.0f, 0.0f});
        o->set_euler({30.0f, 10.0f, 20.0f});
        o->add_component<Decalstartrotation>();
        game.step_frame();
        // Forced after the first frame and before the 0.05 s are over, so it is there when the
        // component draws its angle. That angle replaces the 10 degrees about y, while 30 and 20
        // about x and z stay.
        game.random().force_int(forced);
        game.step_seconds(0.04);
        EXPECT_NEAR(o->euler().y, 10.0f, 1e-3) << "not before 0.05 s";
        game.step_seconds(0.02);
        pf::Quat want = pf::quat_from_euler({30.0f, static_cast<float>(forced), 20.0f});
        // Rotations are compared as quaternions because -360 and 0 degrees are the same turn. The
        // absolute value is needed since q and -q are one rotation. An error of one degree gives
        // cos(0.5 degrees), about 0.99996, and fails.
        EXPECT_GT(std::abs(glm::dot(o->rotation(), want)), 0.99999f);
    }
}

TEST_F(Effects, ScorchMarkComesAfterPointThreeSecondsWithEffectsOnOnly) {
    struct Case {
        bool effects;
        std::vector<pf::TemplateRef> list;
        std::size_t made;
    };
    // With effects on, the forced draw 1 picks the second of two templates. An empty list or
    // effects off creates nothing.
    for (const Case& c : {Case{true, {{"Scorch1"}, {"Scorch2"}}, 1}, Case{true, {}, 0}, Case{false, {{"Scorch1"}}, 0}}) {
        made.clear();
        effects(c.effects);
        auto* s = at({4.0f, 0.0f, 4.0f})->add_component<ScorchADD>();
        s->ExplosionScorch = c.list;
        game.random().force_int(1);
        // 0.28 s and then 0.32 s in total bracket the 0.3 s delay.
        game.step_seconds(0.28);
        EXPECT_TRUE(made.empty());
        game.step_seconds(0.04);
        EXPECT_EQ(made.size(), c.made);
        // Guards the access to made[0], since the other rows leave the list empty.
        if (c.made) {
            EXPECT_EQ(made[0], "Scorch2") << "the drawn template";
        }
        EXPECT_EQ(s->SpawnScorch, c.effects);
        // ExpOnce ends up false in every row, including those where no mark was created.
        EXPECT_FALSE(s->ExpOnce);
    }
}

TEST_F(Effects, BombAddonsCreateOneAddOnPerEnableUntilTheEffectsDrawSwitchesThemOff) {
    // Each row: effects setting, the draw of that enable (effects off only), add-ons created so far.
    struct Step {
        bool effects;
        int draw;
        std::size_t total;
        bool on_after;
    };
    // The rows are one sequence on a single object, not separate cases: each total includes the
    // add-ons of the rows before it, and the flag cleared in the fourth row still holds in the
    // fifth.
    const std::vector<Step> steps{
        {true, 0, 1, true},   // created: effects on, one add-on
        {true, 0, 2, true},   // re-enabled: another
        {false, 2, 3, true},  // effects off, the draw misses: still one per enable
        {false, 1, 3, false}, // the draw hits: off for good
        {true, 0, 3, false},  // and stays off with effects back on
    };
    pf::Object* o = nullptr;
    BombAddons* b = nullptr;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        const Step& s = steps[i];
        effects(s.effects);
        // Forced only with effects off, because no draw is made with effects on.
        if (!s.effects) game.random().force_int(s.draw);
        if (!o) {
            o = game.create_object("Bomb");
            // Deactivated before the component is added, so that the template list is filled
            // before the first enable uses it.
            o->set_active(false);
            b = o->add_component<BombAddons>();
            b->ExplosionADDons = {pf::TemplateRef{"Addon"}};
        }
        o->set_active(true);
        // Checked without stepping a frame: the add-on is created during the enable itself.
        EXPECT_EQ(made.size(), s.total);
        EXPECT_EQ(b->EFFECTSon, s.on_after);
        o->set_active(false);
    }
}

}  // namespace
